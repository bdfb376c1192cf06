#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The engine's key-value preference store: ints, floats and strings under text keys, kept in
// one file (".playerprefs", format in PrefsFile.h) directly under the persistent data path.
// Loaded on first use; written atomically by Save and when the application quits, so a crash
// leaves the previous file whole. Each kind stays apart: GetInt of a key that holds a float or
// string returns the default, and setting a key replaces whatever kind it held.
class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // False when the file could not be written (the error is on the engine log).
  static bool Save();

  static std::filesystem::path filePath();
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Preference strings for secrets (tokens, passwords). Each value is sealed with AES-256-GCM
// under a random per-install key, with the entry's key as associated data, and kept in
// ".protectedprefs" under the persistent data path; the install key lives beside it in
// ".install.key" (mode 0600), standing in for a device key store. A value that does not open
// (edited file, value copied from another key or another install) reads as absent. Every change
// is written at once, atomically. Values are never logged.
class ProtectedPrefs {
 public:
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  static std::filesystem::path filePath();
  static std::filesystem::path keyFilePath();
};

}  // namespace engine

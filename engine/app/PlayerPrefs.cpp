/*
 * Serves typed preferences from one process-wide PrefsStore. Setters wrap their value in a
 * PrefsValue and go through Put, getters go through GetAs, and both run as callbacks inside the
 * store, which loads the file when needed and holds its lock meanwhile. Changes stay in memory
 * until a save.
 */
#include "engine/app/PlayerPrefs.h"

#include "engine/app/PrefsStore.h"

namespace engine {
namespace {

PrefsStore& Store() {
  static PrefsStore store(".playerprefs");
  return store;
}

template <typename T>
T GetAs(std::string_view key, T defaultValue) {
  return Store().Read([&](const PrefsEntries& entries) -> T {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    // get_if yields null when the entry holds another kind, so the default is returned rather than
    // a converted number.
    if (auto* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
  });
}

void Put(std::string_view key, PrefsValue value) {
  Store().Change([&](PrefsEntries& entries) {
    auto it = entries.find(key);
    // Variants compare equal only when kind and value both match, so int 1 over float 1.0 still
    // counts as a change. Returning false leaves the store unmarked and spares a file write.
    if (it != entries.end() && it->second == value) return false;
    entries.insert_or_assign(std::string(key), std::move(value));
    return true;
  });
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, std::int32_t{value}); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return GetAs<std::int32_t>(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return GetAs<float>(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return GetAs<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().Read([&](const PrefsEntries& entries) { return entries.count(key) > 0; });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().Change([&](PrefsEntries& entries) {
    auto it = entries.find(key);
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
  });
}

void PlayerPrefs::DeleteAll() {
  Store().Change([](PrefsEntries& entries) {
    // Taken before the clear, so emptying an already empty store causes no write.
    bool had = !entries.empty();
    entries.clear();
    return had;
  });
}

bool PlayerPrefs::Save() { return Store().Save(); }
std::filesystem::path PlayerPrefs::filePath() { return Store().path(); }

}  // namespace engine

/*
 * Keeps string preferences encrypted in a store of their own. A value is sealed with AES-GCM under
 * a random key kept in a file in the same data folder, with the entry's name as associated data,
 * then stored as base64 text. Reading reverses these steps, and a value that fails at any of them
 * is treated as absent. The key is created when first needed and cached for one data folder at a
 * time.
 */
#include "engine/app/ProtectedPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "base/Crypto.h"
#include "base/Files.h"
#include "engine/app/Application.h"
#include "engine/app/PrefsStore.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr const char* kKeyFileName = ".install.key";

PrefsStore& Store() {
  static PrefsStore store(".protectedprefs");
  return store;
}

// Writes a file readable by its owner only. Without `replace` an existing file wins (another
// process made the key first) and false is returned.
bool WritePrivateFile(const std::filesystem::path& path, const base::Bytes& bytes, bool replace) {
  std::string temp = path.string() + ".XXXXXX";
  // Fills in the X characters in place, so `temp` then holds the real name. It lies next to the
  // target because rename and link do not work across file systems.
  int fd = mkstemp(temp.data());  // mode 0600
  if (fd < 0) throw base::IoError("cannot create key file", path);
  // A short write counts as a failure. The fsync comes before the file gets its final name, so
  // that name does not appear ahead of the contents.
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                 ::fsync(fd) == 0;
  ::close(fd);
  bool placed = false;
  int placeError = 0;
  if (written) {
    // rename overwrites the target, while link fails with EEXIST if it exists, with no gap between
    // check and creation.
    placed = replace ? ::rename(temp.c_str(), path.c_str()) == 0
                     : ::link(temp.c_str(), path.c_str()) == 0;
    // Saved here because the cleanup calls below may overwrite errno.
    placeError = errno;
  }
  ::unlink(temp.c_str());
  // Losing the race without `replace` is the one failure reported by returning false; the others
  // throw.
  if (!written || (!placed && !(placeError == EEXIST && !replace))) {
    throw base::IoError("cannot write key file", path);
  }
  return placed;
}

std::optional<base::Bytes> ReadKey(const std::filesystem::path& path) {
  auto text = base::TryReadAllText(path);
  if (!text) return std::nullopt;
  return base::Bytes(text->begin(), text->end());
}

// The mutex guards both other fields, and an empty key means nothing is cached yet.
struct InstallKey {
  std::mutex mutex;
  std::filesystem::path root;
  base::Bytes key;
};

base::Bytes KeyFor(const std::filesystem::path& root) {
  static InstallKey cache;
  std::lock_guard lock(cache.mutex);
  if (!cache.key.empty() && cache.root == root) return cache.key;
  auto path = root / kKeyFileName;
  auto existing = ReadKey(path);
  if (!existing || existing->size() != base::AesGcmKeySize) {
    if (existing) {
      Debug::LogWarning(
          "The install key is damaged; protected preferences saved before it are lost");
    }
    base::CreateDirectories(root);
    base::Bytes fresh = base::SecureRandomBytes(base::AesGcmKeySize);
    // A damaged file is replaced, but a missing one is created without overwriting, so two
    // processes starting together end up with the same key.
    if (WritePrivateFile(path, fresh, existing.has_value())) {
      existing = std::move(fresh);
    } else {
      existing = ReadKey(path);  // made by another process a moment ago
      if (!existing || existing->size() != base::AesGcmKeySize) {
        throw base::IoError("install key unreadable", path);
      }
    }
  }
  cache.root = root;
  cache.key = std::move(*existing);
  return cache.key;
}

base::Bytes CurrentKey() { return KeyFor(Application::persistentDataPath()); }

// Binds a sealed value to its entry, so a value moved under another key does not open.
base::Bytes AssociatedData(std::string_view key) {
  std::string text = "protected-pref:";
  text += key;
  return base::Bytes(text.begin(), text.end());
}

// Gives nullopt alike for a missing entry, one that is not a string, text that is not base64, and
// data that fails authentication.
std::optional<std::string> Open(std::string_view key) {
  // Copies the sealed text out, so the store's lock is released before the key is fetched and the
  // value decrypted.
  auto sealed = Store().Read([&](const PrefsEntries& entries) -> std::optional<std::string> {
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
  });
  if (!sealed) return std::nullopt;
  auto bytes = base::Base64Decode(*sealed);
  if (!bytes) return std::nullopt;
  auto plain = base::AesGcmOpen(CurrentKey(), *bytes, AssociatedData(key));
  if (!plain) return std::nullopt;
  return base::ToText(*plain);
}

}  // namespace

void ProtectedPrefs::SetString(std::string_view key, std::string_view value) {
  base::Bytes sealed = base::AesGcmSeal(CurrentKey(), base::AsBytes(value), AssociatedData(key));
  Store().Change([&](PrefsEntries& entries) {
    entries.insert_or_assign(std::string(key), base::Base64Encode(sealed));
    return true;
  });
  // Saves at once, so callers need no separate save step.
  Store().Save();
}

std::string ProtectedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto value = Open(key);
  return value ? std::move(*value) : std::string(defaultValue);
}

// Decrypts the value, so true means it can be read and not merely that an entry exists.
bool ProtectedPrefs::HasKey(std::string_view key) { return Open(key).has_value(); }

void ProtectedPrefs::DeleteKey(std::string_view key) {
  // Removes the entry even if it no longer opens. An absent key erases nothing, which leaves the
  // store unmarked.
  Store().Change([&](PrefsEntries& entries) { return entries.erase(std::string(key)) > 0; });
  Store().Save();
}

std::filesystem::path ProtectedPrefs::filePath() { return Store().path(); }

std::filesystem::path ProtectedPrefs::keyFilePath() {
  // Only builds the path; the file itself appears once a key has been needed.
  return std::filesystem::path(Application::persistentDataPath()) / kKeyFileName;
}

}  // namespace engine

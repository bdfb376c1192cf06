/*
 * Loads, saves and locates one preference file. The public calls take the lock and then run
 * EnsureLoaded, which compares the current data path with the one the entries came from;
 * SaveLocked expects the lock to be held already.
 */
#include "engine/app/PrefsStore.h"

#include "base/Files.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"

namespace engine {

void PrefsStore::EnsureLoaded() {
  std::filesystem::path root = Application::persistentDataPath();
  if (loaded_ && root == root_) return;
  // Must run before root_ changes, because SaveLocked writes to the folder root_ names.
  if (loaded_ && dirty_) SaveLocked();
  root_ = root;
  loaded_ = true;
  dirty_ = false;
  entries_.clear();
  auto text = base::TryReadAllText(root_ / fileName_);
  if (!text) return;
  if (auto entries = PrefsFile::Decode(*text)) {
    entries_ = std::move(*entries);
  } else {
    Debug::LogWarning("Preference file " + (root_ / fileName_).string() +
                      " is damaged; starting with no entries");
  }
}

bool PrefsStore::SaveLocked() {
  if (!dirty_) return true;
  try {
    base::CreateDirectories(root_);
    base::WriteFileAtomic(root_ / fileName_, PrefsFile::Encode(entries_));
    // Reached only when the write did not throw, so a failed save stays marked for the next try.
    dirty_ = false;
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Preferences could not be saved: ") + e.what());
    return false;
  }
}

bool PrefsStore::Save() {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  return SaveLocked();
}

std::filesystem::path PrefsStore::path() {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  return root_ / fileName_;
}

}  // namespace engine

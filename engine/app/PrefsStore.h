#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

#include "engine/app/PrefsFile.h"

namespace engine {

// One preference file under the persistent data path, loaded on first use and written
// atomically (temp file + rename) by Save. When the data path changes, unsaved changes go to
// the old folder first and the store then loads from the new one. A damaged file is reported on
// the engine log and read as empty; it is replaced at the next save.
class PrefsStore {
 public:
  explicit PrefsStore(std::string fileName) : fileName_(std::move(fileName)) {}
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  template <typename F>
  auto Read(F&& f) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    return f(static_cast<const PrefsEntries&>(entries_));
  }

  // `f` returns true when it changed the entries.
  template <typename F>
  void Change(F&& f) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (f(entries_)) dirty_ = true;
  }

  // Writes the file if anything changed since the last write; false (and an engine error line)
  // when the write failed, the changes are then kept for the next try.
  bool Save();
  std::filesystem::path path();

 private:
  void EnsureLoaded();
  bool SaveLocked();

  std::recursive_mutex mutex_;  // an engine log handler may read preferences
  std::string fileName_;
  std::filesystem::path root_;
  bool loaded_ = false;
  bool dirty_ = false;
  PrefsEntries entries_;
};

}  // namespace engine

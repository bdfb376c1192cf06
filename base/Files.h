#pragma once
// File and folder helpers. Failures throw base::IoError naming the path, except the Try forms.
// SafeJoin is the one gate for names that come from outside (servers, bundles, scripts).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class IoError : public std::runtime_error {
 public:
  IoError(const std::string& message, std::filesystem::path path)
      : std::runtime_error(message), path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadAllText(const std::filesystem::path& path);
std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path);
std::optional<std::string> TryReadAllText(const std::filesystem::path& path);
// Creates or truncates the file; the folder must exist. Not atomic: see WriteFileAtomic.
void WriteAllText(const std::filesystem::path& path, std::string_view text);
void WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void AppendAllText(const std::filesystem::path& path, std::string_view text);

// How far WriteFileAtomic takes a replacement before it returns. Synced: the file and its folder
// entry are flushed to the disk, so the new content also survives a power loss. Unsynced: the
// file is renamed into place unflushed (the disk takes it in its own time); readers, and a process
// that crashes, still see the old content or the new, but a power loss may leave the file missing,
// empty or cut short. For caches that check their files on the next start and fetch again what
// they lost.
// DataOnly flushes the file's bytes before the rename but not the folder: a renamed file never
// holds bytes that did not reach the disk, while a lost rename leaves the old file (or none).
enum class FileSync { Synced, DataOnly, Unsynced };

// Writes a temp file in the same folder, fsyncs it, renames it over path and fsyncs the folder
// (DataOnly: the file only; Unsynced: no fsync), so readers see the old content or the new, never a part. The temp file is
// removed on failure.
void WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     FileSync sync = FileSync::Synced);
void WriteFileAtomic(const std::filesystem::path& path, std::string_view text, FileSync sync = FileSync::Synced);
// The same, handing the bytes to the file in writes of at most chunkSize bytes (0: one write).
void WriteFileAtomicChunked(const std::filesystem::path& path, std::span<const uint8_t> bytes, size_t chunkSize,
                            FileSync sync = FileSync::Synced);

// root / name for a relative name from outside, '/'-separated. Refuses (nullopt) an empty name,
// an absolute name, a ".." or empty segment ("a//b", "a/"), a backslash and NUL. "." segments
// are dropped. The result always lies inside root lexically; symbolic links are not followed.
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                              std::string_view name);

bool FileExists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);
void CreateDirectories(const std::filesystem::path& path);
// Removes a file or a whole tree; false when nothing was there.
bool DeleteRecursive(const std::filesystem::path& path);
bool DeleteFile(const std::filesystem::path& path);
// Sorted by path. Recursive lists include files of sub-folders.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             bool recursive = false);
std::vector<std::filesystem::path> ListDirectories(const std::filesystem::path& folder);
int64_t FileSize(const std::filesystem::path& path);

}  // namespace base

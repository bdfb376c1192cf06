#pragma once
// The update's file operations on the cache: every write, move, delete and flush of the update goes
// through here, so a full disk, a refused permission or a read-only folder reaches the update as
// an error that names the path and the cause (base::IoError), and tests can fail a chosen write.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "base/Files.h"

namespace UpdateFiles {

struct Ops {
    // A whole file through a temporary file renamed into place (base::WriteFileAtomicChunked).
    std::function<void(const std::filesystem::path&, std::span<const std::uint8_t>, std::size_t chunk, base::FileSync)> write;
    // A file moved into place over any file there.
    std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> move;
    // A file's bytes on the disk (fdatasync).
    std::function<void(const std::filesystem::path&)> flushFile;
    // A folder's entries on the disk (fsync of the folder), so a rename into it survives a power loss.
    std::function<void(const std::filesystem::path&)> flushFolder;
    // A file deleted; a missing one is no error.
    std::function<void(const std::filesystem::path&)> remove;
};

// The real operations.
Ops Defaults();
// What the update uses; tests replace members (and put Defaults() back).
Ops& Current();

// The folder is made when missing; throws base::IoError.
void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::size_t chunk, base::FileSync sync);
void Write(const std::filesystem::path& path, std::string_view text, base::FileSync sync);
void Move(const std::filesystem::path& from, const std::filesystem::path& to);
// Move, then the destination's folder flushed: the rename survives a power loss.
void MoveDurably(const std::filesystem::path& from, const std::filesystem::path& to);
// A folder's entries on the disk (a rename into it made earlier).
void FlushFolder(const std::filesystem::path& folder);
void Remove(const std::filesystem::path& path);
// Each file's bytes, then each of their folders once.
void Flush(std::span<const std::string> files);

}  // namespace UpdateFiles

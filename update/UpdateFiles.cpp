/*
 * Routes the update's writes, moves, flushes and deletes through one table of functions that can
 * be swapped at run time. Current() holds the table, filled by Defaults() on first use, and the
 * public functions look it up again at each call, so a replaced member takes effect from the next
 * one. The public functions add what the table leaves out: making the parent folder, choosing
 * which folder to flush, and flushing files before folders. Failed opens, flushes and renames in
 * the default operations throw base::IoError through Fail.
 */
#include "update/UpdateFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace UpdateFiles {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw base::IoError(what + " '" + path.string() + "': " + std::strerror(error), path);
}

void Sync(const std::filesystem::path& path, int flags, bool dataOnly) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open", path, errno);
    const int rc = dataOnly ? ::fdatasync(fd) : ::fsync(fd);
    // Saved before close, which may overwrite errno; the message must give the flush's cause.
    const int error = errno;
    ::close(fd);
    if (rc != 0) Fail("Cannot flush", path, error);
}

}  // namespace

Ops Defaults() {
    Ops ops;
    ops.write = [](const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::size_t chunk, base::FileSync sync) {
        base::WriteFileAtomicChunked(path, bytes, chunk, sync);
    };
    ops.move = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        // rename replaces an existing file in one step, but only within one file system; across
        // two it fails and throws.
        if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot move '" + from.string() + "' to", to, errno);
    };
    ops.flushFile = [](const std::filesystem::path& path) { Sync(path, O_RDONLY, true); };
    ops.flushFolder = [](const std::filesystem::path& path) { Sync(path, O_RDONLY | O_DIRECTORY, false); };
    ops.remove = [](const std::filesystem::path& path) { base::DeleteFile(path); };
    return ops;
}

Ops& Current() {
    static Ops ops = Defaults();
    return ops;
}

void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::size_t chunk, base::FileSync sync) {
    if (path.has_parent_path()) base::CreateDirectories(path.parent_path());
    Current().write(path, bytes, chunk, sync);
}

void Write(const std::filesystem::path& path, std::string_view text, base::FileSync sync) {
    Write(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0, sync);
}

void Move(const std::filesystem::path& from, const std::filesystem::path& to) { Current().move(from, to); }

void MoveDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    Current().move(from, to);
    // A bare name has no parent path, so "a.json" flushes "." while "cache/a.json" flushes
    // "cache". The source's folder is not flushed.
    Current().flushFolder(to.has_parent_path() ? to.parent_path() : std::filesystem::path("."));
}
void FlushFolder(const std::filesystem::path& folder) { Current().flushFolder(folder); }
void Remove(const std::filesystem::path& path) { Current().remove(path); }

void Flush(std::span<const std::string> files) {
    // The set drops repeats: a/x, a/y and b/z cost three file flushes but two folder flushes. The
    // first failure throws, and what follows stays unflushed.
    std::set<std::filesystem::path> folders;
    for (const auto& file : files) {
        Current().flushFile(file);
        const std::filesystem::path path(file);
        folders.insert(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    }
    for (const auto& folder : folders) Current().flushFolder(folder);
}

}  // namespace UpdateFiles

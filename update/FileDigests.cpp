/*
 * Computes MD5 texts and keeps them in a table in memory, each beside the stamp its file had when
 * it was read. Hash leaves the table alone, so it can run on any thread; its caller passes the
 * result to Remember. Find takes a new stamp of the path and gives the digest only if the two
 * agree. The table has no lock.
 */
#include "update/FileDigests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>
#include <vector>

#include "base/Crypto.h"

namespace FileDigests {

namespace {

// The key is only part of the stamp, so a file changed in place still finds its old entry, and
// comparing the full stamps exposes it.
std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Stamp, std::string>>& Table() {
    static std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Stamp, std::string>> table;
    return table;
}

std::optional<Stamp> StampFrom(int rc, const struct stat& st) {
    if (rc != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Seconds and nanoseconds become one number: 5 s and 7 ns give 5,000,000,007.
    return Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                 static_cast<std::int64_t>(st.st_size),
                 static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<Stamp> StampOf(int fd) {
    struct stat st {};
    const int rc = ::fstat(fd, &st);
    return StampFrom(rc, st);
}

std::optional<std::pair<Stamp, std::string>> HashOpen(int fd) {
    const auto before = StampOf(fd);
    if (!before) return std::nullopt;
    base::Md5Hasher hasher;
    std::vector<std::uint8_t> buffer(256u << 10);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), at);
        // An interrupted read is repeated at the same offset, since `at` moves only by bytes
        // hashed.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        hasher.Update(base::ByteView(buffer.data(), static_cast<std::size_t>(n)));
        at += n;
    }
    // The bytes hashed are the bytes the stamp stands for only if nothing changed meanwhile.
    if (at != before->size || StampOf(fd) != before) return std::nullopt;
    return std::pair{*before, base::ToHex(hasher.Finish())};
}

}  // namespace

std::optional<Stamp> StampOf(const std::string& path) {
    struct stat st {};
    const int rc = ::stat(path.c_str(), &st);
    return StampFrom(rc, st);
}

std::optional<std::pair<Stamp, std::string>> Hash(const std::string& path) {
    // Stamps and bytes come from this one descriptor, so a file renamed over the path meanwhile
    // cannot mix in.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto digest = HashOpen(fd);
    ::close(fd);
    return digest;
}

void Remember(const Stamp& stamp, std::string md5) { Table()[{stamp.device, stamp.inode}] = {stamp, std::move(md5)}; }

std::optional<std::string> Find(const std::string& path) {
    const auto stamp = StampOf(path);
    if (!stamp) return std::nullopt;
    const auto it = Table().find({stamp->device, stamp->inode});
    if (it == Table().end()) return std::nullopt;
    // Same inode but another length or time, say 120 bytes instead of 100: the digest is stale and
    // is dropped.
    if (it->second.first != *stamp) {
        Table().erase(it);
        return std::nullopt;
    }
    return it->second.second;
}

std::optional<std::string> Take(const std::string& path) {
    auto md5 = Find(path);
    if (md5) Forget(path);
    return md5;
}

// Call this before deleting the file: the key comes from its stamp, and without a file the entry
// stays.
void Forget(const std::string& path) {
    if (const auto stamp = StampOf(path)) Table().erase({stamp->device, stamp->inode});
}

void Clear() { Table().clear(); }

}  // namespace FileDigests

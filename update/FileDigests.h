#pragma once
// MD5 texts of files this process has just written and hashed, so the checks that follow (the
// bundle's check against the server list, then its verification record) take the digest instead
// of reading the bytes again. An entry stands for a file only while it is the same file (device
// and inode, so a rename keeps it) with the same length and modification time; the update never
// changes a cached file in place (every write goes to a new file renamed into place).
#include <cstdint>
#include <optional>
#include <string>

namespace FileDigests {

struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
};

// None when the path names no regular file.
std::optional<Stamp> StampOf(const std::string& path);
// Hashes the file on the calling thread (any thread); none when it cannot be read or changed
// meanwhile.
std::optional<std::pair<Stamp, std::string>> Hash(const std::string& path);

// Main thread only.
void Remember(const Stamp& stamp, std::string md5);
// The digest of the file at `path` when it is still the file remembered.
std::optional<std::string> Find(const std::string& path);
// Find, then forgets it.
std::optional<std::string> Take(const std::string& path);
void Forget(const std::string& path);
void Clear();

}  // namespace FileDigests

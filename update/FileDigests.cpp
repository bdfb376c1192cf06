#include "update/FileDigests.h"

#include <sys/stat.h>

#include <map>
#include <utility>

#include "core/MD5Job.h"

namespace FileDigests {

namespace {

std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Stamp, std::string>>& Table() {
    static std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Stamp, std::string>> table;
    return table;
}

}  // namespace

std::optional<Stamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                 static_cast<std::int64_t>(st.st_size),
                 static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<std::pair<Stamp, std::string>> Hash(const std::string& path) {
    const auto before = StampOf(path);
    if (!before) return std::nullopt;
    std::string md5;
    try {
        md5 = MD5Job::GenerateFileMD5(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The bytes hashed are the bytes the stamp stands for only if nothing changed meanwhile.
    if (md5.empty() || StampOf(path) != before) return std::nullopt;
    return std::pair{*before, std::move(md5)};
}

void Remember(const Stamp& stamp, std::string md5) { Table()[{stamp.device, stamp.inode}] = {stamp, std::move(md5)}; }

std::optional<std::string> Find(const std::string& path) {
    const auto stamp = StampOf(path);
    if (!stamp) return std::nullopt;
    const auto it = Table().find({stamp->device, stamp->inode});
    if (it == Table().end()) return std::nullopt;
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

void Forget(const std::string& path) {
    if (const auto stamp = StampOf(path)) Table().erase({stamp->device, stamp->inode});
}

void Clear() { Table().clear(); }

}  // namespace FileDigests

/*
 * Collects the regular files of one folder without descending into subfolders; their order is
 * whatever the filesystem yields.
 */
#include "core/OrbitBattleVersion.h"

#include <filesystem>

std::vector<std::string> OrbitBattleVersion::GetPathFileList(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) out.push_back(entry.path().string());
    }
    return out;
}

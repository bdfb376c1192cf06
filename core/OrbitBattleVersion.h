#pragma once
// Lists the files of a folder for the battle version check of development builds.
#include <string>
#include <vector>

class OrbitBattleVersion {
public:
    // Full paths of the files directly in the folder; a missing folder throws.
    static std::vector<std::string> GetPathFileList(const std::string& path);
};

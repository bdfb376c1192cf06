#pragma once
// A small store of script text files, by folder and name, under the persistent data path.
// Folder and file names come from scripts, so they must stay inside that path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileCacheManager {
public:
    static FileCacheManager& Instance();

    // std::invalid_argument for an empty, absolute or climbing ("..") folder or name.
    std::string GetFilePath(std::string_view folder, std::string_view name);
    void WriteContent(const std::string& path, std::string_view content);
    // The file's lines joined with nothing between them (a leading byte-order mark is skipped).
    std::string GetContent(const std::string& path);
    void DeleteFile(std::string_view folder, std::string_view name);
    void DeleteFolder(std::string_view folder);
    std::optional<std::vector<std::string>> GetChildFolders(std::string_view folder);

private:
    std::string FolderPath(std::string_view folder) const;
};

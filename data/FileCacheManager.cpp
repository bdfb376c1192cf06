/*
 * Maps script-supplied folder and file names to ".txt" files under the persistent data path, and
 * reads, writes, lists and deletes them. Entry points that take a folder go through FolderPath,
 * which refuses a bad folder before the disk is touched. Callers get a full path from GetFilePath,
 * which also creates the entry, and pass that path to WriteContent and GetContent. The object has
 * no fields: what exists on disk is the only state.
 */
#include "data/FileCacheManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/Files.h"
#include "engine/app/Application.h"

namespace fs = std::filesystem;

FileCacheManager& FileCacheManager::Instance() {
    static FileCacheManager instance;
    return instance;
}

// The root is read again on each call, so a changed persistent data path applies at once. Nested
// folders such as "chat/2024" are accepted.
std::string FileCacheManager::FolderPath(std::string_view folder) const {
    const std::string root = engine::Application::persistentDataPath();
    if (!base::SafeJoin(root, folder)) throw std::invalid_argument("FileCacheManager: refused folder \"" + std::string(folder) + "\"");
    return root + "/" + std::string(folder);
}

std::string FileCacheManager::GetFilePath(std::string_view folder, std::string_view name) {
    const std::string dir = FolderPath(folder);
    // A slash is refused even where the result would stay inside the folder: "sub/x" must be asked
    // for as folder "mail/sub" and name "x".
    if (name.empty() || name.find('/') != std::string_view::npos || !base::SafeJoin(dir, name))
        throw std::invalid_argument("FileCacheManager: refused name \"" + std::string(name) + "\"");
    const std::string path = dir + "/" + std::string(name) + ".txt";
    if (!fs::exists(dir)) fs::create_directories(dir);
    // Opening an ofstream truncates, so this check keeps the content of an entry that already
    // exists.
    if (!fs::exists(path)) {
        std::ofstream create(path, std::ios::binary);
        if (!create) throw std::runtime_error("Could not create " + path);
    }
    return path;
}

void FileCacheManager::WriteContent(const std::string& path, std::string_view content) {
    // An ofstream does not create folders; checking first gives a missing folder its own message.
    if (!fs::is_directory(fs::path(path).parent_path())) throw std::runtime_error("Could not find a part of the path '" + path + "'.");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing before the test makes errors in buffered data show; the destructor would swallow
    // them.
    out.flush();
    if (!out) throw std::runtime_error("Could not write '" + path + "'.");
}

std::string FileCacheManager::GetContent(const std::string& path) {
    if (!fs::is_regular_file(path)) throw std::runtime_error("Could not find file '" + path + "'.");
    std::string text = base::ReadAllText(path);
    // Only a mark at position 0 is dropped; the same three bytes later in the text stay.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // Read line by line and joined with nothing: every break (LF, CR or CR LF) goes.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

void FileCacheManager::DeleteFile(std::string_view folder, std::string_view name) {
    const std::string dir = FolderPath(folder);
    if (name.empty() || name.find('/') != std::string_view::npos || !base::SafeJoin(dir, name))
        throw std::invalid_argument("FileCacheManager: refused name \"" + std::string(name) + "\"");
    // With an error_code, remove reports failure without throwing, so deleting an entry twice is
    // quiet.
    std::error_code ec;
    fs::remove(dir + "/" + std::string(name) + ".txt", ec);
}

void FileCacheManager::DeleteFolder(std::string_view folder) {
    const std::string dir = FolderPath(folder);
    // A plain file at this path is left alone.
    if (fs::is_directory(dir)) fs::remove_all(dir);
}

std::optional<std::vector<std::string>> FileCacheManager::GetChildFolders(std::string_view folder) {
    const std::string dir = FolderPath(folder);
    // nullopt means the folder does not exist; an empty list means it has no subfolders. Names
    // come in the unspecified order of directory_iterator, direct children only.
    if (!fs::is_directory(dir)) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    return names;
}

/*
 * Builds and checks the paths of the chat cache and the GM configuration, and reads, writes, lists
 * and deletes what lies there. The path getters check their names, then make the folder and an
 * empty file, so a path they return can be read or written straight away. ReadChatHistory and
 * WriteChatHistory take such a finished path and do not check it again. No state is kept here:
 * each call asks the file system afresh.
 */
#include "messages/FriendChatTools.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/Files.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace fs = std::filesystem;

namespace {

std::string CacheRoot() { return engine::Application::persistentDataPath() + "/chatcache"; }

// A name from the scripts: refused when absolute, with a ".." or empty segment, a backslash or NUL.
void CheckName(const std::string& name, const char* what) {
    // The joined path is thrown away; only whether the join succeeds matters, so the root given
    // here has no influence on the path used later.
    if (!base::SafeJoin("/", name)) throw std::invalid_argument(std::string("FriendChatTools: bad ") + what + " name");
}

// Makes the folder with its missing parents first, because opening a stream does not create
// folders. A file that exists is not opened, so its content stays.
void EnsureFile(const std::string& dir, const std::string& path) {
    if (!fs::is_directory(dir)) fs::create_directories(dir);
    if (!fs::exists(path)) {
        // Opening for output creates the empty file; the stream closes it on leaving the block.
        std::ofstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("FriendChatTools: cannot create " + path);
    }
}

}  // namespace

std::string FriendChatTools::GetChatFileName(const std::string& file, const std::string& chat, const std::string& owner) {
    // All three names are checked before the disk is touched, so one bad name leaves no half-made
    // folder.
    CheckName(owner, "owner");
    CheckName(chat, "chat");
    CheckName(file, "file");
    std::string dir = CacheRoot() + "/" + owner + "/" + chat + "/";
    std::string path = dir + file;
    EnsureFile(dir, path);
    return path;
}

std::string FriendChatTools::GetListFileName(const std::string& owner) {
    CheckName(owner, "owner");
    std::string dir = CacheRoot() + "/" + owner + "/";
    std::string path = dir + "listcache.txt";
    EnsureFile(dir, path);
    return path;
}

std::string FriendChatTools::ReadChatHistory(const std::string& path) {
    std::string text = base::ReadAllText(path);
    // The mark is three bytes long and would otherwise stay as the start of the first message.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is fine for UTF-8, where LF and CR never occur inside a longer character.
    // No space takes the break's place: "a\r\nb" becomes "ab".
    for (char c : text)
        if (c != '\n' && c != '\r') out.push_back(c);
    return out;
}

void FriendChatTools::WriteChatHistory(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("FriendChatTools: cannot write " + path);
    file << text;
    // Text may still sit in the stream's buffer. Flushing it here lets the second check see a
    // failed write, which the destructor would swallow.
    file.flush();
    if (!file) throw std::runtime_error("FriendChatTools: cannot write " + path);
}

std::optional<std::vector<std::string>> FriendChatTools::GetAllChatFolder() {
    std::string root = CacheRoot() + "/";
    // No root gives no list at all, while a root without folders gives an empty list; callers can
    // tell the two apart.
    if (!fs::is_directory(root)) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    return names;
}

void FriendChatTools::DeleteFolderByName(const std::string& name) {
    std::string target = CacheRoot();
    if (name != "all") {
        // The check must come before the name joins the path, since remove_all below deletes the
        // whole tree it is given.
        CheckName(name, "folder");
        target += "/" + name;
    }
    // A folder that is not there is quietly skipped, so deleting twice is no error.
    if (!fs::is_directory(target)) return;
    fs::remove_all(target);
}

std::string FriendChatTools::GetGmFilePath(const std::string& name) {
    CheckName(name, "GM file");
    std::string dir = IsEditor() ? engine::Application::dataPath() + "/AppFramework/Config/" + "/client/"
                                 : engine::Application::persistentDataPath() + "/gm/Config/";
    std::string path = dir + name;
    EnsureFile(dir, path);
    return path;
}

void FriendChatTools::DeleteAllChilds(engine::GameObject* go) {
    if (go == nullptr) return;
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) engine::Object::Destroy(t->GetChild(i)->gameObject());
}

bool FriendChatTools::IsEditor() { return engine::Application::isEditor(); }

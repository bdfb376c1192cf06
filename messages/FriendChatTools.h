#pragma once
// The file side of the scripts' friend-chat cache, under the engine's persistent data path P:
// P/chatcache/<owner>/listcache.txt and P/chatcache/<owner>/<chat>/<file>, plus the GM
// configuration path and the removal of an object's children. All static; errors throw and reach
// the scripts as Lua errors. Every name from the scripts must be a relative path without ".."
// (base::SafeJoin), so nothing is created or deleted outside the cache or the GM folder.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class FriendChatTools : public engine::Behaviour {
public:
    static std::string GetChatFileName(const std::string& file, const std::string& chat, const std::string& owner);
    static std::string GetListFileName(const std::string& owner);
    // The text with its line terminators (LF, CRLF, CR) removed; a UTF-8 byte-order mark is dropped.
    static std::string ReadChatHistory(const std::string& path);
    // Creates or truncates the file; its folder must exist.
    static void WriteChatHistory(const std::string& path, const std::string& text);
    // The owner folders' names as the file system lists them; none without a cache root.
    static std::optional<std::vector<std::string>> GetAllChatFolder();
    // One owner folder, or with "all" (exactly) the whole cache root.
    static void DeleteFolderByName(const std::string& name);
    static std::string GetGmFilePath(const std::string& name);
    static void DeleteAllChilds(engine::GameObject* go);
    static bool IsEditor();
};

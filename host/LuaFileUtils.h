#pragma once
// The one lookup object through which the Lua state reads every script: files run by name,
// modules loaded with require, and the host's own library.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

namespace engine {
class AssetBundle;
}

class LuaFileUtils {
public:
    // The current object; a plain one (bundle mode off) is made when there is none.
    static LuaFileUtils& Instance();
    static bool HasInstance();

    LuaFileUtils();
    virtual ~LuaFileUtils();
    LuaFileUtils(const LuaFileUtils&) = delete;
    LuaFileUtils& operator=(const LuaFileUtils&) = delete;

    bool AddSearchPath(const std::string& pattern, bool front = false);
    bool RemoveSearchPath(const std::string& pattern);
    // Kept until Dispose, which unloads them with their assets; no read consults them.
    void AddSearchBundle(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle);
    // A path, empty text (empty name) or none.
    std::optional<std::string> FindFile(std::string_view name) const;
    // The script's bytes or none; names ending like server-side scripts are refused (throws).
    virtual std::optional<std::string> ReadFile(std::string_view name);
    virtual std::string FindFileError(std::string_view name) const;
    // The running platform's bundle folder name, from the same source as the bundle loader's.
    static std::string GetOSDir();
    // Forgets the current object and its patterns, and unloads its bundles.
    void Dispose();
    const std::map<std::string, std::shared_ptr<engine::AssetBundle>>& bundles() const { return bundleMap_; }

    bool beZip = false;
    const std::vector<std::string>& searchPatterns() const { return searchPatterns_; }

protected:
    std::vector<std::string> searchPatterns_;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundleMap_;
};

class LuaLoader : public LuaFileUtils {
public:
    LuaLoader();
    std::optional<std::string> ReadFile(std::string_view name) override { return LuaFileUtils::ReadFile(name); }
    static bool is64() { return is64_; }
    // Opens "<data path><path in lower case>" as a bundle and keeps it under the path without
    // "lua/" and ".orbit3d", in lower case; a missing or unreadable file registers nothing.
    void AddBundle(const std::string& bundlePath);

private:
    static inline bool is64_ = false;
};

// Routes `require` of a state through the current lookup object: the interpreter's default
// module path moves into the lookup object's patterns and its own path is emptied. The bridge's
// states start with empty paths (lua::LuaState), so only the host's patterns are searched.
void InstallLuaFileLoader(lua_State* L);

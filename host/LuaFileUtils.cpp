/*
 * Resolves script names to bytes for the Lua state, either by trying search patterns on disk or,
 * with beZip set, by asking the resource system. Constructing an object makes it the current one,
 * and require goes through whichever object is current at the time of the call.
 * InstallLuaFileLoader hands the interpreter's patterns to the object current at that moment, so
 * the object meant to use them has to exist first. Searcher turns a module name into a path, calls
 * ReadFile and compiles the bytes, or passes on the text of FindFileError.
 */
#include "host/LuaFileUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/Files.h"
#include "core/CoreServices.h"
#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "lua/LuaState.h"
#include "resources/bundles/AssetBundleDownloadTask.h"

namespace {
LuaFileUtils*& current() {
    static LuaFileUtils* instance = nullptr;
    return instance;
}
// Owns the plain object that Instance makes; current() itself is a bare pointer and owns nothing.
std::unique_ptr<LuaFileUtils>& fallback() {
    static std::unique_ptr<LuaFileUtils> plain;
    return plain;
}

// The length test must come first, since stepping back from the end by a longer suffix would leave
// the text. The casts are needed because tolower is undefined for negative char values.
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

// A drive prefix counts as well as a leading slash: any name with ':' as its second character is
// rooted.
bool IsRooted(std::string_view p) { return !p.empty() && (p[0] == '/' || (p.size() > 1 && p[1] == ':')); }

std::string ReplaceAll(std::string s, std::string_view what, std::string_view with) {
    // Stepping over the inserted text keeps a replacement that contains the searched text from
    // being replaced again. The searched text must not be empty.
    for (std::size_t at = 0; (at = s.find(what, at)) != std::string::npos; at += with.size()) s.replace(at, what.size(), with);
    return s;
}

std::string StripLua(std::string_view name) {
    std::string n(name);
    if (n.size() >= 4 && n.compare(n.size() - 4, 4, ".lua") == 0) n.resize(n.size() - 4);
    return n;
}
}  // namespace

LuaFileUtils& LuaFileUtils::Instance() {
    if (current() == nullptr) {
        // The constructor sets current(), so nothing is assigned here. An earlier plain object
        // still held is destroyed after the new one has registered, and its destructor then leaves
        // the pointer alone.
        fallback() = std::make_unique<LuaFileUtils>();
    }
    return *current();
}

bool LuaFileUtils::HasInstance() { return current() != nullptr; }

LuaFileUtils::LuaFileUtils() { current() = this; }

// An older object going away must not unregister a newer one. The object that was current before
// this one does not become current again.
LuaFileUtils::~LuaFileUtils() {
    if (current() == this) current() = nullptr;
}

bool LuaFileUtils::AddSearchPath(const std::string& pattern, bool front) {
    // A duplicate keeps its old position, even when front is set.
    if (std::find(searchPatterns_.begin(), searchPatterns_.end(), pattern) != searchPatterns_.end()) return false;
    if (front) searchPatterns_.insert(searchPatterns_.begin(), pattern);
    else searchPatterns_.push_back(pattern);
    return true;
}

bool LuaFileUtils::RemoveSearchPath(const std::string& pattern) {
    auto it = std::find(searchPatterns_.begin(), searchPatterns_.end(), pattern);
    if (it == searchPatterns_.end()) return false;
    searchPatterns_.erase(it);
    return true;
}

void LuaFileUtils::AddSearchBundle(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle) {
    bundleMap_[name] = std::move(bundle);
}

std::optional<std::string> LuaFileUtils::FindFile(std::string_view name) const {
    if (name.empty()) return std::string();
    // Rooted names bypass the patterns and are returned without a look at the disk, so a result
    // here does not prove that the file exists.
    if (IsRooted(name)) {
        std::string p(name);
        if (!p.ends_with(".lua")) p += ".lua";
        return p;
    }
    std::string n = StripLua(name);
    for (const auto& pattern : searchPatterns_) {
        std::string path = ReplaceAll(pattern, "?", n);
        if (base::FileExists(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> LuaFileUtils::ReadFile(std::string_view name) {
    // The endings are tested before the mode is looked at, so both modes refuse the same names.
    // "_C2S" needs its own entry because such a name ends in "2S", not "_S".
    for (std::string_view end : {"_GS", "_GC", "_LS", "_C2S", "_S"}) {
        if (EndsWithIgnoreCase(name, end)) {
            throw lua::LuaException("can't read " + std::string(name) + ": invalid client file");
        }
    }
    if (beZip) return AppFramework::CoreServices::Get().resources->LoadLuaFile(name);
    auto path = FindFile(name);
    // The existence test matters for rooted names, which FindFile does not check; the empty path
    // comes from an empty name.
    if (!path || path->empty() || !base::FileExists(*path)) return std::nullopt;
    return base::ReadAllText(*path);
}

std::string LuaFileUtils::FindFileError(std::string_view name) const {
    if (IsRooted(name)) return std::string(name);
    std::string n = StripLua(name);
    std::string text;
    for (const auto& pattern : searchPatterns_) text += "\n\tno file '" + pattern + "'";
    text = ReplaceAll(text, "?", n);
    if (beZip) {
        // Everything before the last slash names the bundle: "ui/main/Login" gives "Login.lua" in
        // lua_ui_main.orbit3d.
        auto slash = n.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            std::string folder = ReplaceAll(n.substr(0, slash), "/", "_");
            text += "\n\tno file '" + n.substr(slash + 1) + ".lua' in lua_" + folder + ".orbit3d";
        } else {
            text += "\n\tno file '" + n + ".lua' in lua.orbit3d";
        }
    }
    return text;
}

void LuaFileUtils::Dispose() {
    // A second call finds no current object and does nothing.
    if (current() == nullptr) return;
    current() = nullptr;
    searchPatterns_.clear();
    for (auto& [name, bundle] : bundleMap_) {
        if (bundle) bundle->Unload(true);
    }
    bundleMap_.clear();
}

LuaLoader::LuaLoader() {
    beZip = true;
    if (sizeof(void*) == 8) is64_ = true;
}

void LuaLoader::AddBundle(const std::string& bundlePath) {
    std::string lower = bundlePath;
    // Only the given part is lowered; the data path keeps its case.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string file = AppFramework::Util::DataPath() + lower;
    if (!base::FileExists(file)) return;
    std::shared_ptr<engine::AssetBundle> bundle;
    try {
        bundle = engine::AssetBundle::LoadFromMemory(base::ReadAllBytes(file));
    } catch (const std::exception&) {
        return;  // an unreadable bundle registers nothing
    }
    if (!bundle) return;
    std::string name = ReplaceAll(ReplaceAll(lower, "lua/", ""), ".orbit3d", "");
    AddSearchBundle(name, std::move(bundle));
}

// ---- require through the lookup object

namespace {
int Searcher(lua_State* L) {
    std::string name = ReplaceAll(luaL_checkstring(L, 1), ".", "/");
    std::optional<std::string> bytes;
    std::string error;
    // The flag lets the Lua error be raised after the handler has ended, while the catch keeps C++
    // exceptions out of the interpreter's frames.
    bool failed = false;
    try {
        bytes = LuaFileUtils::Instance().ReadFile(name);
        if (!bytes) error = LuaFileUtils::Instance().FindFileError(name);
    } catch (const std::exception& e) {
        error = e.what();
        failed = true;
    }
    if (failed) {
        lua_pushlstring(L, error.data(), error.size());
        return lua_error(L);
    }
    // A miss is no error: require collects the returned string and goes on to the next searcher.
    if (!bytes) {
        lua_pushlstring(L, error.data(), error.size());
        return 1;
    }
    // The '@' marks the chunk name as a file name, so Lua messages show it as a plain path.
    std::string chunk = "@" + name + ".lua";
    if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str()) != 0) return lua_error(L);
    return 1;
}
}  // namespace

void InstallLuaFileLoader(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    // Copied before the pop, because Lua guarantees the pointer only while the value is on the
    // stack.
    std::string path = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    std::size_t start = 0;
    // With "./?.lua;/x/?.lua" the first entry ends at 7 and the next starts at 8. The "<=" admits
    // a start equal to the size after a trailing ';', which yields an empty entry that is skipped.
    while (start <= path.size()) {
        auto at = path.find(';', start);
        std::string entry = path.substr(start, at == std::string::npos ? std::string::npos : at - start);
        std::replace(entry.begin(), entry.end(), '\\', '/');
        if (!entry.empty()) LuaFileUtils::Instance().AddSearchPath(entry);
        if (at == std::string::npos) break;
        start = at + 1;
    }
    lua_pushstring(L, "");
    lua_setfield(L, -2, "path");
    // Our searcher goes right after the preload searcher, ahead of the file searchers.
    lua_getfield(L, -1, "loaders");
    int n = static_cast<int>(lua_objlen(L, -1));
    // Moves from the top down so that no searcher is overwritten before it is copied: with four, 4
    // goes to 5, 3 to 4 and 2 to 3, which frees slot 2.
    for (int i = n; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, &Searcher);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
}

std::string LuaFileUtils::GetOSDir() { return AssetBundles::Utility::GetPlatformName().value_or(""); }

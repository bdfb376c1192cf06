// Wrapper of AppFramework.ResourceManager: static functions on the table, and the three instance
// functions PreloadPrefabListAsync, ClearPoolByList and Print on the facade object.
#include "bindings/api/ResourceWraps.h"
#include "bindings/api/WrapSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "lua/Wrap.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceManager.h"
#include "runtime/pools/GameObjectPool.h"

namespace bindings::wrap {

namespace {
using R = AppFramework::ResourceManager;
using AppFramework::LoadedObject;

// Turns the loader's variant result into a value that CallLogged can pass to a script. The
// alternatives are tried in turn: an asset becomes a deferred push, a pool or an actor controller
// a wrapped pointer, and whatever matches none of these becomes monostate.
AppFramework::LuaValue ToLua(const LoadedObject& o) {
    if (const auto* asset = std::get_if<Asset>(&o)) {
        // The pusher runs after this function has returned, when o may be gone, so it captures a
        // Ref of its own and takes the raw pointer from it at the moment of the push.
        engine::Ref<engine::Object> ref(*asset);
        return AppFramework::LuaPusher{[ref](lua_State* L) { lua::PushObject(L, ref.get()); }};
    }
    if (const auto* pool = std::get_if<GameBase::GameObjectPool*>(&o)) return AppFramework::LuaObject(*pool);
    if (const auto* actor = std::get_if<OrbitActorCtrl*>(&o)) return AppFramework::LuaObject(*actor);
    return std::monostate{};
}

// Adapts a script function to the loader's callback type. An absent function gives a null callback
// and not a closure around nothing, so the loader sees the same nullptr as from LoadPrefabAsync1
// and CreatePool1. Otherwise the closure holds its own copy of fn.
AppFramework::ObjectCallback Callback(const lua::LuaFunction& fn) {
    if (!fn) return nullptr;
    return [fn](const LoadedObject& o) { CallLogged(fn, {ToLua(o)}); };
}

// Carries raw bytes to Lua as a string, byte for byte and with embedded zeros, since the length
// comes from the iterators. The bytes 72 and 105 become "Hi". An absent buffer stays nullopt,
// which keeps it apart from a buffer of length zero.
std::optional<std::string> Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

int LoadPrefabAsync1(const std::string& name) { return R::LoadPrefabAsync(name, nullptr); }
int LoadPrefabAsync2(const std::string& name, lua::LuaFunction fn) { return R::LoadPrefabAsync(name, Callback(fn)); }
int CreatePool1(const std::string& name) { return R::LoadPrefabAsyncAndCreatePool(name, nullptr); }
int CreatePool2(const std::string& name, lua::LuaFunction fn) {
    return R::LoadPrefabAsyncAndCreatePool(name, Callback(fn));
}
OrbitActorCtrl* SyncActor8(int fid, int side, float x, float y, float z, float dx, float dz, const std::string& name) {
    return R::LoadPrefabSyncAndCreateActorCtrl(fid, side, x, y, z, dx, dz, name);
}
OrbitActorCtrl* SyncActor9(int fid, int side, float x, float y, float z, float dx, float dz, const std::string& name,
                           int scale) {
    return R::LoadPrefabSyncAndCreateActorCtrl(fid, side, x, y, z, dx, dz, name, scale);
}
int AsyncActor(int fid, int side, float x, float y, float z, float dx, float dz, const std::string& name, int scale,
               lua::LuaFunction fn) {
    return R::LoadPrefabAsyncAndCreateActorCtrl(fid, side, x, y, z, dx, dz, name, scale, Callback(fn));
}
std::optional<std::string> LoadFile1(const std::string& path) { return Text(R::LoadFile(path)); }
std::optional<std::string> LoadFile2(const std::string& path, const std::string& ext) {
    return Text(R::LoadFile(path, ext));
}

// (manager, table name → PoolRootType, callback)
int PreloadPrefabListAsync(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        // Manager, table and callback make three, so the callback's place has to be filled even by
        // a script that wants no notice; manager and table alone end in the count error.
        if (lua_gettop(S) != 3) lua::ThrowCountError(S);
        auto* self = lua::ReadObject<R>(S, 1);
        if (self == nullptr) lua::ThrowNilIndex(S);
        luaL_checktype(S, 2, LUA_TTABLE);
        std::vector<std::pair<std::string, ::PoolRootType>> list;
        // lua_next takes a key off the stack and pushes the following key with its value, and nil
        // asks for the first pair. Each turn therefore starts with the value at -1 and the key at
        // -2.
        lua_pushnil(S);
        while (lua_next(S, 2) != 0) {
            // lua_tostring rewrites a number in place as a string, and a rewritten key would
            // confuse the next lua_next, so a copy is converted. The numeric key 7 gives the name
            // "7" while the key below stays a number.
            lua_pushvalue(S, -2);
            // For a key that is neither string nor number lua_tostring returns null, from which no
            // std::string may be built; such an entry goes into the list under an empty name.
            std::string name = lua_tostring(S, -1) ? lua_tostring(S, -1) : "";
            lua_pop(S, 1);
            list.emplace_back(name, lua::Stack<::PoolRootType>::Read(S, -1));
            // Drops the value and leaves the key, from which lua_next finds the following pair.
            lua_pop(S, 1);
        }
        self->PreloadPrefabListAsync(list, Callback(lua::ReadFunctionRef(S, 3)));
        return 0;
    });
}
// Initialised for the sake of the call, which attaches a written signature to a function whose own
// lua_State signature shows no argument types.
[[maybe_unused]] const bool kPreloadDescribed =
    lua::FileDescription(&PreloadPrefabListAsync, lua::Calling::Instance,
                         &lua::Written<"({[string] = PoolRootType}, function(any))">);

// (manager, table whose keys are template names)
int ClearPoolByList(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        if (lua_gettop(S) != 2) lua::ThrowCountError(S);
        auto* self = lua::ReadObject<R>(S, 1);
        if (self == nullptr) lua::ThrowNilIndex(S);
        luaL_checktype(S, 2, LUA_TTABLE);
        std::vector<std::string> keys;
        lua_pushnil(S);
        while (lua_next(S, 2) != 0) {
            lua_pushvalue(S, -2);
            // Only keys are collected, whatever the values are. A key that is neither string nor
            // number is left out, unlike in PreloadPrefabListAsync.
            if (const char* key = lua_tostring(S, -1)) keys.emplace_back(key);
            // Two slots go at once, the copied key and the value beneath it, so the original key
            // is on top for lua_next.
            lua_pop(S, 2);
        }
        self->ClearPoolByList(keys);
        return 0;
    });
}
[[maybe_unused]] const bool kClearPoolsDescribed =
    lua::FileDescription(&ClearPoolByList, lua::Calling::Instance, &lua::Written<"({[string] = any})">);
}  // namespace

void AppFramework_ResourceManager(lua::LuaState& L) {
    lua::BeginClass<R, engine::Behaviour>(L, "ResourceManager");
    L.RegFunction("CloseCallBack", lua::Static<&R::CloseCallBack>::Call, {"id"});
    L.RegFunction("LoadPrefabAsync", lua::Overloads<lua::Static<&LoadPrefabAsync1>, lua::Static<&LoadPrefabAsync2>>::Call);
    L.RegFunction("LoadPrefabSync", lua::Static<&R::LoadPrefabSync>::Call, {"name"});
    L.RegFunction("LoadPrefabAsyncAndCreatePool", lua::Overloads<lua::Static<&CreatePool1>, lua::Static<&CreatePool2>>::Call);
    L.RegFunction("LoadPrefabSyncAndCreateActorCtrl",
                  lua::Overloads<lua::Static<&SyncActor8>, lua::Static<&SyncActor9>>::Call);
    L.RegFunction("LoadPrefabAsyncAndCreateActorCtrl", lua::Static<&AsyncActor>::Call,
                  {"formationId", "forceId", "x", "y", "z", "dx", "dz", "name", "scale", "callBack"});
    // Registered directly, without the Method or Static adapters, because these two already have
    // the lua_State signature and walk their table argument themselves.
    L.RegFunction("PreloadPrefabListAsync", &PreloadPrefabListAsync);
    L.RegFunction("ClearPoolByList", &ClearPoolByList);
    L.RegFunction("Print", lua::Method<&R::Print>::Call);
    L.RegFunction("ReleaseResource", lua::Static<&R::ReleaseResource>::Call, {"name"});
    L.RegFunction("PreloadLog", lua::Static<&R::PreloadLog>::Call);
    L.RegFunction("LoadPrefabFromResource", lua::Static<[](const std::string& path) -> engine::Object* {
                      return R::LoadPrefabFromResource(path).get();
                  }>::Call);
    L.RegFunction("LoadMultiVersionConfig", lua::Static<&R::LoadMultiVersionConfig>::Call, {"name"});
    L.RegFunction("LoadMultiVersionConfigBytes",
                  lua::Static<[](const std::string& n) { return Text(R::LoadMultiVersionConfigBytes(n)); }>::Call);
    L.RegFunction("LoadMultiLngConfig", lua::Static<&R::LoadMultiLngConfig>::Call, {"name"});
    L.RegFunction("LoadMultiLngConfigBytes",
                  lua::Static<[](const std::string& n) { return Text(R::LoadMultiLngConfigBytes(n)); }>::Call);
    L.RegFunction("LoadConfig", lua::Static<&R::LoadConfig>::Call, {"name"});
    L.RegFunction("LoadConfigBytes", lua::Static<[](const std::string& n) { return Text(R::LoadConfigBytes(n)); }>::Call);
    L.RegFunction("LoadLuaFile", lua::Static<[](const std::string& n) { return Text(R::LoadLuaFile(n)); }>::Call);
    L.RegFunction("LoadFile", lua::Overloads<lua::Static<&LoadFile1>, lua::Static<&LoadFile2>>::Call);
    L.RegFunction("GetConfigFileMD5", lua::Static<&R::GetConfigFileMD5>::Call, {"name"});
    L.RegFunction("GetConfigVariantName", lua::Static<&R::GetConfigVariantName>::Call);
    L.RegFunction("GetResourceSaveVersion", lua::Static<&R::GetResourceSaveVersion>::Call);
    L.RegFunction("GetResourceSaveLastVersion", lua::Static<&R::GetResourceSaveLastVersion>::Call);
    L.RegFunction("LoadSpriteFromResources", lua::Static<[](const std::string& path, const std::string& name) -> engine::Object* {
                      return R::LoadSpriteFromResources(path, name).get();
                  }>::Call);
    // The closure captures fn by value, so it does not depend on this call's argument still
    // existing when it runs. The script function then gets no arguments.
    L.RegFunction("CheckAndListenLoadFinish", lua::Static<[](lua::LuaFunction fn) {
                      return R::CheckAndListenLoadFinish([fn] { CallLogged(fn, {}); });
                  }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap

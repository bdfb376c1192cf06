/*
 * Keeps the tables behind template loads and sends configuration reads either to the bundles or to
 * a folder source. An asynchronous load stores its callback under a new id, hands that id to the
 * bundle module, and returns through OnLoadFinished, which runs the callback or gives the asset up
 * if the id was closed. Pool loads build the pool in that callback, and actor loads are chained on
 * pool loads. Counts made by the loads are worked off by ReleaseResource. These tables are static
 * and have no lock.
 */
#include "resources/ResourceManager.h"

#include <stdexcept>

#include "base/Format.h"
#include "base/Utf.h"
#include "core/DebugLog.h"
#include "core/ScriptHost.h"
#include "core/Util.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "resources/MyComponentCtrl.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceInstall.h"
#include "data/ConfigSource.h"
#include "resources/bundles/AssetBundleModule.h"
#include "runtime/pools/GameObjectPool.h"
#include "runtime/pools/PoolModule.h"

namespace AppFramework {

namespace {

// A function-local static, so it is built on first use. The Ref reads as null once its object is
// destroyed, which lets GetInst notice a manager that has gone.
engine::Ref<ResourceManager>& Instance() {
    static engine::Ref<ResourceManager> instance;
    return instance;
}

AssetBundleModule* Loader() { return AssetBundleModule::GetInst(); }

// Looked up afresh on each call. The result is null when there is no such module, so callers check
// it before use.
GameBase::PoolModule* Pools() { return dynamic_cast<GameBase::PoolModule*>(ResourceHooks::findGameModule("PoolModule")); }

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

// ---- set-up and state

ResourceManager* ResourceManager::GetInst() {
    // Makes a manager on demand when none was adopted or the earlier one has been destroyed.
    if (Instance().get() == nullptr) {
        Instance() = engine::Ref<ResourceManager>(
            MyComponentCtrl::Attach<ResourceManager>("_ResourceManager", false, nullptr, true, true));
    }
    return Instance().get();
}

// Only the reference moves. ResourceLoadOk and ResourceLoading belong to each object and are not
// carried over from the previous instance.
void ResourceManager::Adopt(ResourceManager* rm) { Instance() = engine::Ref<ResourceManager>(rm); }

// When ready, calls back at once. While a start-up is running, returns and drops the callback, so
// only the caller that began it is told. Otherwise begins one. Clearing both flags makes the next
// call start the system again.
void ResourceManager::LoadResource(std::function<void()> callBack) {
    engine::Debug::Log("[ResMgr] Init ab system.");
    if (ResourceLoadOk) {
        if (callBack) callBack();
        return;
    }
    if (ResourceLoading) return;
    // Set before the hook is called: a hook that finishes inside the call clears the flag, and
    // setting it afterwards would leave it stuck at true.
    ResourceLoading = true;
    // The start-up may outlast this object. Capturing a Ref in place of the bare pointer lets the
    // lambda skip the flags when the manager is gone, while the steps after them still run.
    engine::Ref<ResourceManager> self(this);
    ResourceHooks::abLoadMgrInit([self, callBack] {
        if (ResourceManager* me = self.get()) {
            me->ResourceLoadOk = true;
            me->ResourceLoading = false;
        }
        // Runs before the caller's callback, so that callback comes after the UI configuration
        // load. The flags are already set by then, so a LoadResource call made inside the callback
        // is answered at once.
        ResourceHooks::loadUIConfig();
        if (callBack) callBack();
    });
}

// Clears the facade's own tables only; the loader is not told, so what it holds stays held.
// Numbering starts from 1 again, so ids kept from before the reset must not be used any more.
void ResourceManager::Reset() {
    m_iCallbackId = 0;
    m_kCallbackDict = {};
    m_kPreloadDict = {};
}

// The traceback is taken inside the script host, so it shows the script frames that led here.
// Without a host nothing is printed.
void ResourceManager::PrintScriptStack(bool asError) {
    if (auto* host = IScriptHost::Find()) {
        host->DoString(asError ? "Debug.LogError(debug.traceback())" : "Debug.LogWarning(debug.traceback())");
    }
}

// ---- template loads

int ResourceManager::AddLoadCallback(ObjectCallback callBack) {
    // Incremented before use, so the first id is 1. A null callback is stored as well, because the
    // entry's presence, not its content, marks the load as still wanted.
    const int id = ++m_iCallbackId;
    m_kCallbackDict[id] = std::move(callBack);
    return id;
}

void ResourceManager::OnLoadFinished(int id, const std::string& name, const LoadedObject& result) {
    if (auto it = m_kCallbackDict.find(id); it != m_kCallbackDict.end()) {
        // Moved out and erased before the call, since the callback may itself start or close loads
        // and so change the map. It also means an id fires at most once.
        auto callBack = std::move(it->second);
        m_kCallbackDict.erase(it);
        if (callBack) callBack(result);
        return;
    }
    // Closed before it arrived: give the resource up at once.
    if (AssetBundleModule* loader = Loader()) loader->ReleaseResource(name, "", false);
}

// A plain load followed by a pool load of one name leaves count 2 and isPool true. isPool is only
// ever switched on here, so a single pool load is enough for the last release to clear the pool.
void ResourceManager::CountLoad(const std::string& name, bool forPool) {
    auto [it, fresh] = m_kPreloadDict.try_emplace(name, PreloadInfo{1, forPool});
    if (!fresh) {
        ++it->second.count;
        if (forPool) it->second.isPool = true;
    }
}

int ResourceManager::LoadPrefabAsync(const std::string& name, ObjectCallback callBack) {
    // Panels are left uncounted, and ReleaseResource has a branch for exactly these names. Both
    // places test for the same "_Panel" text and must change together.
    if (name.find("_Panel") == std::string::npos) CountLoad(name, false);
    // Registered before the load is started, so a load that completes inside the call already
    // finds its id.
    const int id = AddLoadCallback(std::move(callBack));
    if (AssetBundleModule* loader = Loader()) {
        loader->LoadPrefabAsync(name, [id, name](const Asset& asset) { OnLoadFinished(id, name, asset); }, "");
    }
    return id;
}

// Makes no entry in m_kPreloadDict, so a non-panel name loaded only this way is unknown to
// ReleaseResource.
engine::GameObject* ResourceManager::LoadPrefabSync(const std::string& name) {
    AssetBundleModule* loader = Loader();
    return loader ? loader->LoadPrefabSync(name, "") : nullptr;
}

// The prefab is first loaded asynchronously, and only on its arrival does the callback build the
// pool synchronously. Unlike LoadPrefabAsync, this counts panel names too.
int ResourceManager::LoadPrefabAsyncAndCreatePool(const std::string& name, ObjectCallback callBack, PoolRootType kind) {
    CountLoad(name, true);
    const int id = AddLoadCallback([name, kind, callBack](const LoadedObject&) {
        AssetBundleModule* loader = Loader();
        GameBase::GameObjectPool* pool = loader ? loader->PreloadPrefabSync(name, kind) : nullptr;
        // A null pool still travels as the GameObjectPool* alternative, not as monostate, so
        // receivers must test the pointer as well as the type.
        if (callBack) callBack(pool);
    });
    if (AssetBundleModule* loader = Loader()) {
        loader->LoadPrefabAsync(name, [id, name](const Asset& asset) { OnLoadFinished(id, name, asset); }, "");
    }
    return id;
}

// The callback runs once per entry. A name listed twice is counted twice and needs two releases.
// The ids are not passed back, so the caller has none to give to CloseCallBack.
void ResourceManager::PreloadPrefabListAsync(const std::vector<std::pair<std::string, PoolRootType>>& list,
                                             const ObjectCallback& callBack) {
    for (const auto& [name, kind] : list) LoadPrefabAsyncAndCreatePool(name, callBack, kind);
}

// Spawns at (x, y, z) facing along (dx, 0, dz), which keeps the actor upright. The scale is a
// percentage: 50 gives 0.5 on each axis. The pool must not be null.
OrbitActorCtrl* ResourceManager::SetUpActor(GameBase::GameObjectPool* pool, int formationId, int forceId, float x,
                                            float y, float z, float dx, float dz, const std::string& name, int scale) {
    const engine::Vector3 position(x, y, z);
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(engine::Vector3(dx, 0.0f, dz));
    engine::GameObject* obj = pool->Spawn(position, rotation);
    if (obj == nullptr) {
        engine::Debug::LogError("CreateActor Spawn failed:" + name);
        return nullptr;
    }
    const float s = static_cast<float>(scale) / 100.0f;
    obj->transform()->SetLocalScale(engine::Vector3(s, s, s));
    auto* actor = obj->GetComponent<OrbitActorCtrl>();
    // An object reused by the pool may already carry the controller; adding it only when absent
    // avoids a second one.
    if (actor == nullptr) actor = obj->AddComponent<OrbitActorCtrl>();
    // The actor goes back to the pool that made it. The pool is captured as a bare pointer, so it
    // has to exist for as long as the actor may be released.
    actor->SetReleaseFunc(GameBase::PoolCtrl::ReleaseFunc::From([pool](engine::GameObject* go) { return pool->UnSpawn(go); }));
    actor->Initialize(formationId, forceId);
    return actor;
}

int ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(int formationId, int forceId, float x, float y, float z, float dx,
                                                       float dz, const std::string& name, int scale,
                                                       ObjectCallback callBack) {
    // Two ids are in play: idA for the caller's actor step and another taken by the pool load, 1
    // and 2 on a fresh counter. Only idA is returned. Closing it does not stop the pool load; its
    // result then meets a missing id in OnLoadFinished.
    const int idA = AddLoadCallback([=](const LoadedObject& result) {
        auto* const* pool = std::get_if<GameBase::GameObjectPool*>(&result);
        // Both tests are needed: the first rejects a result of another type, the second a pool
        // that could not be made. Either way the caller is called with monostate, while a failed
        // spawn is logged in SetUpActor and brings no callback.
        if (pool == nullptr || *pool == nullptr) {
            DebugLog::LogE("{0}", "CreateActor:kPool == null");
            if (callBack) callBack(std::monostate{});
            return;
        }
        OrbitActorCtrl* actor = SetUpActor(*pool, formationId, forceId, x, y, z, dx, dz, name, scale);
        if (actor != nullptr && callBack) callBack(actor);
    });
    LoadPrefabAsyncAndCreatePool(name, [idA, name](const LoadedObject& pool) { OnLoadFinished(idA, name, pool); },
                                 PoolRootType::ACTOR);
    return idA;
}

OrbitActorCtrl* ResourceManager::LoadPrefabSyncAndCreateActorCtrl(int formationId, int forceId, float x, float y,
                                                                  float z, float dx, float dz, const std::string& name,
                                                                  int scale) {
    GameBase::PoolModule* pools = Pools();
    // A missing pool is reported with the script stack but does not end the call: CreatePool below
    // is still asked to make it by name. Only a null pool stops the work.
    if (pools == nullptr || !pools->CheckPoolExist(name)) {
        engine::Debug::LogError("[LoadPrefabSyncAndCreateActorCtrl]pool not exist:" + name);
        PrintScriptStack(true);
    }
    GameBase::GameObjectPool* pool =
        pools ? pools->CreatePool(name, nullptr, 1, false, ResourceHooks::actorRoot(), nullptr) : nullptr;
    if (pool == nullptr) {
        DebugLog::LogE("{0}", "CreateActor:kPool == null");
        return nullptr;
    }
    return SetUpActor(pool, formationId, forceId, x, y, z, dx, dz, name, scale);
}

// Undoes one counted load. After two loads of a name the first release just lowers the count from
// 2 to 1; the second removes the entry, clears the pool if there was one, and calls the loader.
void ResourceManager::ReleaseResource(const std::string& name) {
    AssetBundleModule* loader = Loader();
    auto it = m_kPreloadDict.find(name);
    if (it == m_kPreloadDict.end()) {
        // LoadPrefabAsync does not count panels, so a missing entry is normal for them and the
        // loader is asked directly, by template name.
        if (name.find("_Panel") != std::string::npos) {
            if (loader) loader->ReleaseResource(name, "", true);
            return;
        }
        engine::Debug::LogError("[ReleaseResource]not preload this assetbundle:" + name);
        PrintScriptStack(false);
        return;
    }
    if (it->second.count == 1) {
        // Copied before the erase, which invalidates the iterator.
        const bool isPool = it->second.isPool;
        m_kPreloadDict.erase(it);
        if (isPool) {
            // The pool is cleared before the loader gives the resource up, so pooled objects do
            // not outlive the hold on what they were made from.
            if (GameBase::PoolModule* pools = Pools(); pools && pools->CheckPoolExist(name)) pools->Clear(true, name);
        }
        if (loader) loader->ReleaseResource(name, "", false);
        return;
    }
    --it->second.count;
}

void ResourceManager::ClearPoolByList(const std::vector<std::string>& keys) {
    GameBase::PoolModule* pools = Pools();
    std::vector<std::string> pooled;
    // The pool check is finished for all keys before a release can clear a pool, so a key listed
    // twice passes twice and is released twice. Without a pool module nothing is released.
    for (const auto& key : keys) {
        if (pools && pools->CheckPoolExist(key)) pooled.push_back(key);
    }
    for (const auto& key : pooled) ReleaseResource(key);
}

// Neither stops the load nor lowers its count. OnLoadFinished finds the id gone and gives the
// asset up on arrival. An unknown or finished id changes nothing.
void ResourceManager::CloseCallBack(int id) { m_kCallbackDict.erase(id); }

// Without a loader the answer is false and the callback is dropped uncalled.
bool ResourceManager::CheckAndListenLoadFinish(std::function<void()> callBack) {
    AssetBundleModule* loader = Loader();
    return loader != nullptr && loader->CheckAndListenLoadFinish(std::move(callBack));
}

// ---- configuration, Lua and built-in reads

ResourceManager::ConfigFileLoader& ResourceManager::GetConfigFileLoader() {
    static ConfigFileLoader loader;
    return loader;
}

std::optional<std::vector<std::uint8_t>> ResourceManager::ConfigFileLoader::LoadBytesFromConfigFile(
    const std::string& name, const std::string& ext) {
    AssetBundleModule* loader = Loader();
    if (loader == nullptr) return std::nullopt;
    return loader->LoadConfigBytes(name, ext);
}

std::string ResourceManager::ConfigFileLoader::LoadStringFromConfigFile(const std::string& name, const std::string& ext) {
    AssetBundleModule* loader = Loader();
    if (loader == nullptr) return {};
    // A missing file and an empty one both come out as the empty text here. ConfigText asks the
    // loader directly because it has to keep them apart.
    return loader->LoadConfigString(name, ext).value_or(std::string());
}

std::optional<std::vector<std::uint8_t>> ResourceManager::ConfigFileLoader::LoadConfigFile(const std::string& name,
                                                                                          const std::string& ext) {
    AssetBundleModule* loader = Loader();
    if (loader == nullptr) return std::nullopt;
    return loader->LoadConfig(name, ext);
}

std::string ResourceManager::ConfigFileLoader::LoadConfigWithFunc(const std::string& name,
                                                                  const std::function<void(const std::string&)>& fn,
                                                                  const std::string& ext) {
    std::string text = LoadStringFromConfigFile(name, ext);
    // Skipped for empty text, so neither a missing nor an empty file reaches fn; the text is
    // returned in either case.
    if (fn && !text.empty()) fn(text);
    return text;
}

namespace {

// The installed source when the tables are not the bundles' (never the source that reads through
// this facade, which would come back here).
ConfigSource* FolderTables() {
    // Null sends a caller on to the bundle loader. That is also the result when the flag is off
    // but no source is installed.
    if (ResourceManager::s_TablesFromBundles) return nullptr;
    ConfigSource* source = ConfigSource::Current();
    return dynamic_cast<resources::BundleConfigSource*>(source) != nullptr ? nullptr : source;
}

std::string Text(const ConfigBytes& bytes) { return bytes ? std::string(bytes->begin(), bytes->end()) : std::string(); }

// The text LoadConfig gives, wherever the tables come from; none for a missing file.
std::optional<std::string> ConfigText(const std::string& name) {
    if (ConfigSource* folder = FolderTables()) {
        ConfigBytes bytes = folder->LoadConfigBytes(name);
        // An empty file gives a filled optional holding "", so LoadConfig does not report it as
        // missing and GetConfigFileMD5 can still hash it.
        return bytes ? std::optional<std::string>(Text(bytes)) : std::nullopt;
    }
    AssetBundleModule* loader = Loader();
    return loader != nullptr ? loader->LoadConfigString(name, ".json") : std::nullopt;
}

// There is a single watch for the whole process, so setting a new one replaces the last.
ResourceManager::MissingTableWatch& MissingTables() {
    static ResourceManager::MissingTableWatch watch;
    return watch;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ResourceManager::LoadConfigBytes(const std::string& name) {
    if (ConfigSource* folder = FolderTables()) return folder->LoadConfigBytes(name);
    return GetConfigFileLoader().LoadBytesFromConfigFile(name, ".json");
}

std::string ResourceManager::LoadConfig(const std::string& name) {
    std::optional<std::string> text = ConfigText(name);
    // Only an absent table is told, not an empty one. The byte readers and GetConfigFileMD5 do not
    // pass here and so never reach the watch.
    if (!text && MissingTables()) MissingTables()(name);
    return text.value_or(std::string());
}

void ResourceManager::WatchMissingTables(MissingTableWatch watch) { MissingTables() = std::move(watch); }

std::optional<std::vector<std::uint8_t>> ResourceManager::LoadMultiVersionConfigBytes(const std::string& name) {
    if (ConfigSource* folder = FolderTables()) return folder->LoadMultiVersionConfigBytes(name);
    // On the bundle road this is the same request LoadConfigBytes makes; the version distinction
    // exists only in the folder source's separate method.
    return GetConfigFileLoader().LoadBytesFromConfigFile(name, ".json");
}

// Unlike LoadConfig, a missing table is logged as an error and comes back as nullopt, not as the
// empty text.
std::optional<std::string> ResourceManager::LoadMultiVersionConfig(const std::string& name) {
    auto bytes = LoadMultiVersionConfigBytes(name);
    if (!bytes) {
        engine::Debug::LogError("LoadMultiVersionConfigBytes找不到配置：" + name);
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> ResourceManager::LoadMultiLngConfigBytes(const std::string& name) {
    DebugLog::LogW("{0}", "LoadMultiLngConfigBytes:" + name);
    if (ConfigSource* folder = FolderTables()) return folder->LoadMultiLngConfigBytes(name);
    return GetConfigFileLoader().LoadBytesFromConfigFile(name, ".json");
}

// A missing table gives the empty text on either road, without an error; the warning above the
// read is logged each time.
std::string ResourceManager::LoadMultiLngConfig(const std::string& name) {
    DebugLog::LogW("{0}", "LoadMultiLngConfig:" + name);
    if (ConfigSource* folder = FolderTables()) return Text(folder->LoadMultiLngConfigBytes(name));
    return GetConfigFileLoader().LoadStringFromConfigFile(name, ".json");
}

std::optional<std::vector<std::uint8_t>> ResourceManager::LoadFile(const std::string& path, const std::string& ext) {
    // On the development road the loader holds no configuration bundles: the folder's file, as
    // the other table reads give it.
    if (!s_TablesFromBundles) {
        ConfigSource* folder = FolderTables();
        // The folder source takes no extension, so a request for anything but ".json" gives none
        // instead of a JSON table passed off as another type.
        return folder != nullptr && ext == ".json" ? folder->LoadConfigBytes(path) : std::nullopt;
    }
    return GetConfigFileLoader().LoadConfigFile(path, ext);
}

std::string ResourceManager::GetConfigFileMD5(const std::string& name) {
    // A missing file has no text to hash.
    const std::optional<std::string> text = ConfigText(name);
    if (!text) throw std::runtime_error("GetConfigFileMD5: cannot read the configuration file " + name);
    return Util::md5(*text);
}

std::string ResourceManager::GetConfigVariantName() {
    AssetBundleModule* loader = Loader();
    return loader ? loader->ConfigVariantName() : std::string();
}

std::optional<std::vector<std::uint8_t>> ResourceManager::LoadLuaFile(const std::string& path) {
    AssetBundleModule* loader = Loader();
    return loader ? loader->LoadLua(path) : std::nullopt;
}

// One path can hold several sprites, so all are loaded and the first with exactly this name is
// returned; null when none matches.
std::shared_ptr<engine::Sprite> ResourceManager::LoadSpriteFromResources(const std::string& path,
                                                                         const std::string& spriteName) {
    for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>(path)) {
        if (sprite && sprite->name() == spriteName) return sprite;
    }
    return nullptr;
}

std::shared_ptr<engine::Object> ResourceManager::LoadPrefabFromResource(const std::string& path) {
    return LoadFromLocalRes<engine::GameObject>(path);
}

// A missing resource leaves the stored version untouched.
void ResourceManager::ReadSaveVersion() {
    if (auto text = engine::Resources::Load<engine::TextAsset>(BundleVerResName)) m_sSaveVersion = Trim(text->text());
}

std::string ResourceManager::GetResourceSaveVersion() {
    // The empty string doubles as "not read yet": a version once found is kept, while a missing or
    // blank one is looked for again on the next call.
    if (m_sSaveVersion.empty()) ReadSaveVersion();
    return m_sSaveVersion;
}

std::string ResourceManager::GetResourceSaveLastVersion() {
    const std::vector<std::string> parts = base::SplitKeepingEmpty(GetResourceSaveVersion(), '.');
    return parts.size() >= 4 ? parts[3] : "0";
}

void ResourceManager::Print() {
    for (const auto& [name, info] : m_kPreloadDict) engine::Debug::Log("[m_kPreloadDict]" + name);
}

}  // namespace AppFramework

#pragma once
// The resource facade: starts the bundle system once, loads object templates from bundles (plain,
// pooled or as battle actors), counts the loads that must be released, hands out numbered load
// callbacks that can be cancelled, and reads configuration, Lua and built-in resources.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "resources/bundles/AssetBundleTypes.h"

namespace engine {
class GameObject;
class Sprite;
}
namespace GameBase {
class GameObjectPool;
}
class OrbitActorCtrl;

namespace AppFramework {

// What a facade load delivers: an asset, a pool or an actor controller, or nothing.
using LoadedObject = std::variant<std::monostate, Asset, GameBase::GameObjectPool*, OrbitActorCtrl*>;
using ObjectCallback = std::function<void(const LoadedObject&)>;

class ResourceManager : public engine::Behaviour {
public:
    struct PreloadInfo {
        std::int32_t count = 0;
        bool isPool = false;
    };

    // Reads configuration through the bundle loader (which picks the variant bundle).
    class ConfigFileLoader {
    public:
        std::optional<std::vector<std::uint8_t>> LoadBytesFromConfigFile(const std::string& name, const std::string& ext);
        std::string LoadStringFromConfigFile(const std::string& name, const std::string& ext);
        std::optional<std::vector<std::uint8_t>> LoadConfigFile(const std::string& name, const std::string& ext);
        std::string LoadConfigWithFunc(const std::string& name, const std::function<void(const std::string&)>& fn,
                                       const std::string& ext);
        void RefreshConfigPath() {}
    };

    // ---- set-up and state
    static ResourceManager* GetInst();
    // Makes `rm` the instance GetInst answers (the start-up's manager on the root object).
    static void Adopt(ResourceManager* rm);
    void LoadResource(std::function<void()> callBack);
    bool ResourceLoadOk = false;
    bool ResourceLoading = false;
    static void Reset();

    // ---- template loads
    static int LoadPrefabAsync(const std::string& name, ObjectCallback callBack);
    static engine::GameObject* LoadPrefabSync(const std::string& name);
    static int LoadPrefabAsyncAndCreatePool(const std::string& name, ObjectCallback callBack,
                                            PoolRootType kind = PoolRootType::OTHER);
    void PreloadPrefabListAsync(const std::vector<std::pair<std::string, PoolRootType>>& list, const ObjectCallback& callBack);
    static int LoadPrefabAsyncAndCreateActorCtrl(int formationId, int forceId, float x, float y, float z, float dx, float dz,
                                                 const std::string& name, int scale, ObjectCallback callBack);
    static OrbitActorCtrl* LoadPrefabSyncAndCreateActorCtrl(int formationId, int forceId, float x, float y, float z,
                                                            float dx, float dz, const std::string& name, int scale = 100);
    static void ReleaseResource(const std::string& name);
    void ClearPoolByList(const std::vector<std::string>& keys);
    static void CloseCallBack(int id);
    static bool CheckAndListenLoadFinish(std::function<void()> callBack);

    // ---- configuration, Lua and built-in reads
    // Where the table reads below go: the configuration bundles (true), or, on the development
    // road, which has none, the data layer's installed source (the content folder's tables, the
    // same the word filter reads). InstallResources sets it.
    static inline bool s_TablesFromBundles = true;
    static std::optional<std::vector<std::uint8_t>> LoadConfigBytes(const std::string& name);
    static std::string LoadConfig(const std::string& name);
    // Told the name of each table LoadConfig was asked for and did not find (the read itself logs
    // nothing and gives the empty text); null stops it. The runner names such tables in its report.
    using MissingTableWatch = std::function<void(const std::string& name)>;
    static void WatchMissingTables(MissingTableWatch watch);
    static std::optional<std::vector<std::uint8_t>> LoadMultiVersionConfigBytes(const std::string& name);
    static std::optional<std::string> LoadMultiVersionConfig(const std::string& name);
    static std::optional<std::vector<std::uint8_t>> LoadMultiLngConfigBytes(const std::string& name);
    static std::string LoadMultiLngConfig(const std::string& name);
    static std::optional<std::vector<std::uint8_t>> LoadFile(const std::string& path, const std::string& ext = ".json");
    // Raises std::runtime_error when the file cannot be read.
    static std::string GetConfigFileMD5(const std::string& name);
    static std::string GetConfigVariantName();
    static std::optional<std::vector<std::uint8_t>> LoadLuaFile(const std::string& path);
    static std::shared_ptr<engine::Sprite> LoadSpriteFromResources(const std::string& path, const std::string& spriteName);
    static std::shared_ptr<engine::Object> LoadPrefabFromResource(const std::string& path);
    template <class T>
    static std::shared_ptr<T> LoadFromLocalRes(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }
    // None for a negative index or one past the end.
    template <class T>
    static std::shared_ptr<T> LoadAllFromLocalRes(const std::string& path, int index) {
        if (index < 0) return nullptr;
        auto all = engine::Resources::LoadAll<T>(path);
        return static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)] : nullptr;
    }
    static std::string GetResourceSaveVersion();
    static std::string GetResourceSaveLastVersion();
    void Print();
    static void PreloadLog() {}
    static void SaveBundleVersionAndSaveToFile(const std::string&) {}

    static ConfigFileLoader& GetConfigFileLoader();

    static inline std::map<std::string, PreloadInfo> m_kPreloadDict;
    static inline std::map<int, ObjectCallback> m_kCallbackDict;
    static inline int m_iCallbackId = 0;
    static inline std::string BundleVerResName = "BundleVer";
    static inline std::string m_sSaveVersion;

private:
    static int AddLoadCallback(ObjectCallback callBack);
    static void OnLoadFinished(int id, const std::string& name, const LoadedObject& result);
    static void ReadSaveVersion();
    static void CountLoad(const std::string& name, bool forPool);
    static OrbitActorCtrl* SetUpActor(GameBase::GameObjectPool* pool, int formationId, int forceId, float x, float y,
                                      float z, float dx, float dz, const std::string& name, int scale);
    static void PrintScriptStack(bool asError);
};

}  // namespace AppFramework

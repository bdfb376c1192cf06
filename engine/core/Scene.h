#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "engine/core/ChildList.h"

namespace engine {

class GameObject;
class Transform;
class AsyncOperation;
struct SceneData;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A value handle to a scene, as scripts pass them around. A handle to an unloaded scene stays
// valid to compare but reads as not loaded and has no roots.
class Scene {
public:
    Scene() = default;

    int handle() const { return handle_; }
    bool IsValid() const;
    const std::string& name() const;
    const std::string& path() const;
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    friend class SceneManager;
    friend class GameObject;
    explicit Scene(int handle) : handle_(handle) {}
    SceneData* data() const;
    int handle_ = 0;
};

// What a scene source hands back for a name or path: the document to build the scene from.
struct SceneDocument {
    std::string name;
    std::string path;
    int buildIndex = -1;
    nlohmann::json document;  // { "name", "roots": [...] }, see ObjectDocument.h
};

// Loaded scenes, the active one, and the persistent scene that DontDestroyOnLoad moves roots to.
// Loading by name asks the registered scene sources (bundles, the build list) in order.
class SceneManager {
public:
    using SceneSource = std::function<std::optional<SceneDocument>(std::string_view nameOrPath)>;

    static Scene GetActiveScene();
    // False (and no change) when the scene is not loaded.
    static bool SetActiveScene(Scene scene);
    // An empty loaded scene; error logged and an invalid handle when the name is taken.
    static Scene CreateScene(std::string_view name);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByPath(std::string_view path);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetSceneAt(int index);
    // Loaded scenes, the persistent scene not counted.
    static int sceneCount();
    // Roots only; a child is refused with an error.
    static void MoveGameObjectToScene(GameObject* go, Scene scene);
    // Destroys the scene's objects (OnDisable, OnDestroy) and forgets it. The last loaded scene
    // cannot be unloaded (false).
    static bool UnloadScene(Scene scene);

    static int AddSceneSource(SceneSource source);
    static void RemoveSceneSource(int id);
    // Builds the scene from the first source that knows it. Single unloads every other scene.
    // False (error logged) when no source has it.
    static bool LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the next frames (progress 0 → 0.9, then 1 once activation is allowed).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a scene from a document directly (what LoadScene does after finding it).
    static Scene LoadSceneFromDocument(const SceneDocument& doc, LoadSceneMode mode);

    static base::Event<Scene, LoadSceneMode>& sceneLoaded();
    static base::Event<Scene>& sceneUnloaded();
    static base::Event<Scene, Scene>& activeSceneChanged();

    // The scene named "DontDestroyOnLoad".
    static Scene persistentScene();
    // Every loaded scene and the persistent one, in load order (persistent last).
    static std::vector<SceneData*> AllScenes();
    static SceneData* ActiveSceneData();
    static Scene HandleOf(const SceneData* data);
};

// Internal record of one scene.
struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = true;
    bool persistent = false;
    // Its roots hold assets (the loader's templates): a document refers to them by asset name.
    bool holdsAssets = false;
    ChildList roots;  // each entry keeps its GameObject alive
};

}  // namespace engine

#pragma once
// One engine scene of the scheduler, loaded additively (its bundle fetched first when the engine
// cannot load it yet), shown and hidden through its root objects, searched by path, unloaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
}

class SceneLoader : public std::enable_shared_from_this<SceneLoader> {
public:
    std::string SceneName;

    bool IsLoaded() const { return m_isLoaded; }
    float LoadProgress() const { return m_loadProgress; }

    // Loads the scene; a scene the engine cannot load logs an error and stays not loaded.
    engine::Routine LoadScene();
    // Only roots whose own active flag differs are switched; nothing while not loaded.
    void SetVisible(bool visible);
    // The first path segment names a root object, the rest a descendant; a leading "/" is dropped.
    bool Find(const std::string& path, engine::GameObject*& out);
    void UnloadScene();

    // The scene's copies of the process-wide UI root and manager host are removed after a load.
    static constexpr const char* kReservedRoots[] = {"UICanvas", "GameManager"};

private:
    const std::vector<engine::Ref<engine::GameObject>>& GetRootObjects();
    void DestroyReservedRoots();
    std::function<bool()> BundleArrivedTest();
    std::function<bool()> SceneLoadedTest();

    std::shared_ptr<engine::AsyncOperation> m_LoadOperation;
    bool m_bBundleLoaded = false;
    bool m_isLoaded = false;
    float m_loadProgress = 0.0f;
    std::optional<std::vector<engine::Ref<engine::GameObject>>> m_RootObjects;
};

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// One scene of the build list: its name and either its document or the file that holds it.
struct BuildScene {
    std::string name;
    std::filesystem::path path;       // a scene JSON file of the package (read when loaded)
    nlohmann::json document = nullptr;  // used instead of the file when set
};

// Scene loading on top of the core's SceneManager: the build list (set by the runner; a scene's
// build index is its position) and the scenes of loaded scene bundles, offered to the SceneManager
// as one scene source (build list first). Loads by name go through SceneManager as well; this adds
// loads by build index, asynchronous unloads and the "can it be loaded" check.
class SceneLoading {
public:
    static void SetBuildScenes(std::vector<BuildScene> scenes);
    static int sceneCountInBuildSettings();
    // The build list entry's name, or "" for an index outside it.
    static std::string GetSceneNameByBuildIndex(int buildIndex);

    // False (error logged) for an index outside the build list.
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (error logged) when no source has the scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at step 4 of a later frame. Null (error logged) for a scene that is not loaded or
    // the last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    // True when the build list or a loaded bundle has the scene.
    static bool CanStreamedLevelBeLoaded(std::string_view nameOrPath);
    static bool CanStreamedLevelBeLoaded(int buildIndex);

    // Registers the scene source with the SceneManager once (bundle loads call it too).
    static void EnsureSceneSource();
};

}  // namespace engine

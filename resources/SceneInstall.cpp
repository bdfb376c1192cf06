/*
 * Makes the panel components known to the engine by name, turns the package's build list into the
 * engine's scene table, and fills the core's slots with manager factories and hooks. No manager is
 * built here: a factory runs only when the core calls it with a facade. InstallScenesAndPanels
 * therefore has to run before anything reads those slots.
 */
#include "resources/SceneInstall.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Files.h"

#include "core/CoreServices.h"
#include "core/Facade.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "resources/AutoAdjustAllScreen.h"
#include "resources/DownloadManager.h"
#include "resources/PanelManager.h"
#include "resources/ResourceHooks.h"
#include "resources/TestLoadAllAssetBundle.h"
#include "resources/scenes/SceneSchedulerNative.h"

namespace resources {

void RegisterPanelComponents() {
    // Align passes through the registry as an int, so the numeric values of AllScreenAlignment are
    // part of the stored format.
    engine::ComponentRegistry::Register<AutoAdjustAllScreen>("AutoAdjustAllScreen")
        .Property(
            "Align", [](const AutoAdjustAllScreen& c) { return static_cast<int>(c.Align); },
            [](AutoAdjustAllScreen& c, int v) { c.Align = static_cast<AllScreenAlignment>(v); });
    // A diagnostic a scene may carry; its scene configuration path is set on the component.
    engine::ComponentRegistry::Register<TestLoadAllAssetBundle>("TestLoadAllAssetBundle")
        .Field("scene_config", &TestLoadAllAssetBundle::scene_config);
}

// All or nothing: names gather in a local vector that reaches the engine only after each one has
// passed, so a refused or absent list leaves the engine's earlier scenes as they were.
bool LoadBuildList(const std::filesystem::path& listFile) {
    if (!std::filesystem::exists(listFile)) return true;
    const auto text = base::TryReadAllText(listFile);
    // With exceptions off, bad JSON parses to a discarded value, and a failed read gives null;
    // neither is an object, so the check below catches both.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        engine::Debug::LogError("[SceneLoad] the build list " + listFile.string() + " is no {\"scenes\": [...]} document");
        return false;
    }
    std::vector<engine::BuildScene> scenes;
    // is_string is tested first because get<std::string> throws on any other type.
    for (const auto& name : doc["scenes"]) {
        // Names become file names: no folders, nothing outside the list's folder.
        if (!name.is_string() || name.get<std::string>().empty() ||
            name.get<std::string>().find_first_of("/\\") != std::string::npos || name.get<std::string>() == "..") {
            engine::Debug::LogError("[SceneLoad] the build list " + listFile.string() + " names a scene badly");
            return false;
        }
        const std::string n = name.get<std::string>();
        // The position in the list becomes the build index. "Town" listed in Scenes/BuildList.json
        // gives Scenes/Town.scene.json; whether that document exists is not checked here.
        scenes.push_back({n, listFile.parent_path() / (n + ".scene.json")});
    }
    engine::SceneLoading::SetBuildScenes(std::move(scenes));
    return true;
}

void InstallScenesAndPanels(const std::filesystem::path& resourcesFolder) {
    RegisterPanelComponents();
    // An empty folder means no list is looked for. A refused list logs its error and the
    // installation goes on.
    if (!resourcesFolder.empty()) LoadBuildList(resourcesFolder / "Scenes" / "BuildList.json");
    auto& services = AppFramework::CoreServices::Get();
    services.sceneScheduler = [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<SceneSchedulerNative>(name);
    };
    services.panelManager = [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<AppFramework::PanelManager>(name);
    };
    services.downloadManager = [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<AppFramework::DownloadManager>(name);
    };
    // The hooks hold functions, not results, so each call asks for the state at that moment.
    ResourceHooks::isGCInThisLoading = &SceneSchedulerNative::IsGCInThisLoading;
    ResourceHooks::clearPanels = &AppFramework::PanelManager::Clear;
}

}  // namespace resources

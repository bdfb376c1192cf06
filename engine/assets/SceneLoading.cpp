/*
 * Offers the build list and the scenes of loaded bundles to the SceneManager as one source, and
 * adds loads by index and deferred unloads. A load goes to the SceneManager, which calls Source
 * back for the document. Source takes the asset references out of the document and parks them in
 * the pending list; when the scene has been built, OnSceneLoaded finds them by scene path and
 * writes them into the root objects. The source must be registered before a load, so the load
 * calls here ensure it first. Build list, registration and pending list share one state.
 */
#include "engine/assets/SceneLoading.h"

#include <algorithm>

#include "base/Files.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetNames.h"
#include "engine/assets/DeferredOperation.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

using namespace asset_names;

// Asset fields taken out of a scene document handed to the SceneManager, written into the roots
// once that scene has been built (sceneLoaded).
struct PendingAssets {
    // Must equal the path of the scene once built, since OnSceneLoaded matches by it.
    std::string path;
    // Pairs a root's position in the document with its fields. Roots without asset fields have no
    // entry, so the positions may have gaps.
    std::vector<std::pair<std::size_t, std::vector<ObjectTemplates::AssetField>>> roots;
};

struct BuildState {
    std::vector<BuildScene> scenes;
    // Zero means not registered yet, so a real source id has to differ from zero.
    int sourceId = 0;
    std::vector<PendingAssets> pending;
    bool listening = false;
};

BuildState& State() {
    static auto* state = new BuildState();
    return *state;
}

// The first entry whose name or path matches wins, and its position becomes the build index. An
// entry whose file cannot be read is logged and gives nothing, after which FindScene still tries
// the bundles.
std::optional<SceneDocument> FromBuildList(std::string_view nameOrPath) {
    const auto& scenes = State().scenes;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const BuildScene& s = scenes[i];
        // An entry without a path is compared by name alone; otherwise an empty request would
        // match its empty path.
        if (!SameText(s.name, nameOrPath) && !(!s.path.empty() && SameText(s.path.generic_string(), nameOrPath))) continue;
        // Works on a copy, because Source strips fields from the document and the build list must
        // stay whole for the next load.
        nlohmann::json doc = s.document;
        if (doc.is_null()) {
            const auto text = base::TryReadAllText(s.path);
            // With false as the last argument, parse reports bad JSON as a discarded value instead
            // of throwing. The file is read on each load, so an edited scene is picked up next
            // time.
            doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            if (!text || doc.is_discarded() || !doc.is_object()) {
                Debug::LogError(base::Format("Scene '{0}' cannot be read from '{1}'", s.name, s.path.string()));
                return std::nullopt;
            }
        }
        return SceneDocument{s.name, s.path.generic_string(), static_cast<int>(i), std::move(doc)};
    }
    return std::nullopt;
}

std::optional<SceneDocument> FindScene(std::string_view nameOrPath) {
    if (auto doc = FromBuildList(nameOrPath)) return doc;
    if (auto bundle = AssetBundle::FindSceneBundle(nameOrPath)) return bundle->FindScene(nameOrPath);
    return std::nullopt;
}

// With two scenes, 0 and 1 pass while -1 and 2 do not.
bool IndexInRange(int buildIndex) { return buildIndex >= 0 && buildIndex < SceneLoading::sceneCountInBuildSettings(); }

void ReportBadIndex(int buildIndex) {
    Debug::LogError(base::Format("Cannot load scene: invalid scene build index {0} (the build list has {1} scenes)",
                                 buildIndex, SceneLoading::sceneCountInBuildSettings()));
}

void OnSceneLoaded(Scene scene, LoadSceneMode) {
    auto& pending = State().pending;
    auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingAssets& p) { return p.path == scene.path(); });
    if (it == pending.end()) return;
    // Moved out and erased before anything is applied, so an entry is used once and later changes
    // to the list cannot disturb the loop below.
    const PendingAssets assets = std::move(*it);
    pending.erase(it);
    const auto roots = scene.GetRootGameObjects();
    for (const auto& [index, fields] : assets.roots) {
        // Relies on the scene keeping its roots in document order; a position past the last root
        // is skipped.
        if (index < roots.size()) ObjectTemplates::ApplyAssetFields(roots[index], fields, &ObjectTemplates::FindLoaded);
    }
}

// The scene source: documents with their asset fields taken out for OnSceneLoaded.
std::optional<SceneDocument> Source(std::string_view nameOrPath) {
    auto doc = FindScene(nameOrPath);
    if (!doc) return doc;
    PendingAssets assets{doc->path, {}};
    if (auto roots = doc->document.find("roots"); roots != doc->document.end() && roots->is_array()) {
        for (std::size_t i = 0; i < roots->size(); ++i) {
            // Edits the root inside the document, so what the SceneManager receives no longer
            // contains the fields gathered here.
            auto fields = ObjectTemplates::ExtractAssetFields((*roots)[i]);
            // For a document whose second root alone names a sprite, the list becomes a single
            // entry with index 1.
            if (!fields.empty()) assets.roots.emplace_back(i, std::move(fields));
        }
    }
    if (!assets.roots.empty()) {
        BuildState& s = State();
        s.pending.push_back(std::move(assets));
        // Subscribes once, when the first scene with asset fields turns up; a second subscription
        // would call the handler twice per scene.
        if (!s.listening) {
            s.listening = true;
            SceneManager::sceneLoaded().Subscribe(&OnSceneLoaded);
        }
    }
    return doc;
}

}  // namespace

void SceneLoading::EnsureSceneSource() {
    BuildState& s = State();
    if (s.sourceId == 0) s.sourceId = SceneManager::AddSceneSource(&Source);
}

void SceneLoading::SetBuildScenes(std::vector<BuildScene> scenes) {
    State().scenes = std::move(scenes);
    // Source reads the list at each lookup, so a later call replaces the scenes without
    // registering again.
    EnsureSceneSource();
}

int SceneLoading::sceneCountInBuildSettings() { return static_cast<int>(State().scenes.size()); }

std::string SceneLoading::GetSceneNameByBuildIndex(int buildIndex) {
    return IndexInRange(buildIndex) ? State().scenes[static_cast<std::size_t>(buildIndex)].name : std::string();
}

bool SceneLoading::LoadScene(int buildIndex, LoadSceneMode mode) {
    // Checked first because a bad index would turn into an empty name, and the error would no
    // longer show the index.
    if (!IndexInRange(buildIndex)) {
        ReportBadIndex(buildIndex);
        return false;
    }
    return LoadScene(GetSceneNameByBuildIndex(buildIndex), mode);
}

bool SceneLoading::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    // Lets bundle scenes load even when no build list was ever set.
    EnsureSceneSource();
    return SceneManager::LoadScene(nameOrPath, mode);
}

std::shared_ptr<AsyncOperation> SceneLoading::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!IndexInRange(buildIndex)) {
        ReportBadIndex(buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(GetSceneNameByBuildIndex(buildIndex), mode);
}

std::shared_ptr<AsyncOperation> SceneLoading::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    EnsureSceneSource();
    return SceneManager::LoadSceneAsync(nameOrPath, mode);
}

std::shared_ptr<AsyncOperation> SceneLoading::UnloadSceneAsync(Scene scene) {
    // The persistent scene is never unloaded this way and gets the same answer as a scene that is
    // not loaded.
    if (!scene.isLoaded() || scene == SceneManager::persistentScene()) {
        Debug::LogError("UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    // Counted when the call is made, not when the unload runs.
    if (SceneManager::sceneCount() <= 1) {
        Debug::LogWarning("Unloading the last loaded scene is not supported.");
        return nullptr;
    }
    auto op = std::make_shared<DeferredOperation>();
    DeferredOperation::Schedule(op, [scene] {
        // The scene may have gone between the call and this later frame, for instance through a
        // Single load.
        if (scene.isLoaded()) SceneManager::UnloadScene(scene);
    });
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoading::UnloadSceneAsync(std::string_view nameOrPath) {
    Scene scene = SceneManager::GetSceneByName(nameOrPath);
    // The name is tried before the path; if neither finds a scene, the overload for Scene reports
    // it and returns null.
    if (!scene.IsValid()) scene = SceneManager::GetSceneByPath(nameOrPath);
    return UnloadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> SceneLoading::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(SceneManager::GetSceneByBuildIndex(buildIndex));
}

// Compares names and paths without opening the scene file, so true means the scene is listed, not
// that its document can be read.
bool SceneLoading::CanStreamedLevelBeLoaded(std::string_view nameOrPath) {
    const auto& scenes = State().scenes;
    if (std::any_of(scenes.begin(), scenes.end(), [&](const BuildScene& s) {
            return SameText(s.name, nameOrPath) || (!s.path.empty() && SameText(s.path.generic_string(), nameOrPath));
        })) {
        return true;
    }
    return AssetBundle::FindSceneBundle(nameOrPath) != nullptr;
}

bool SceneLoading::CanStreamedLevelBeLoaded(int buildIndex) { return IndexInRange(buildIndex); }

}  // namespace engine

/*
 * Loads a scene in a routine that waits first for its bundle when one is needed, then for the
 * engine's load operation. The callback and the operation only change members, and the two wait
 * tests read those members at each poll. m_isLoaded gates SetVisible and Find, so both do nothing
 * useful until a load has finished. The root list is built on first use, which is the hiding step
 * at the end of a load, and is kept until UnloadScene drops it.
 */
#include "resources/scenes/SceneLoader.h"

#include <algorithm>
#include <string_view>

#include "core/AppConst.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "resources/bundles/AssetBundleModule.h"

// Locals at function scope, waits named: the compiler mishandles block-scoped locals that live
// across a suspension and destroys a temporary of a co_await expression twice.
engine::Routine SceneLoader::LoadScene() {
    engine::WaitUntil bundleArrived(BundleArrivedTest());
    engine::WaitUntil sceneLoaded(SceneLoadedTest());
    AssetBundleModule* module = nullptr;
    std::weak_ptr<SceneLoader> self = weak_from_this();  // the loader may be cleared before its bundle arrives
    m_isLoaded = false;
    m_loadProgress = 0.0f;
    if (AppFramework::AppConst::SceneBundleMode && !engine::SceneLoading::CanStreamedLevelBeLoaded(SceneName)) {
        module = AssetBundleModule::GetInst();
        if (module == nullptr) {
            engine::Debug::LogError("[SceneLoad] no bundle loader to fetch the scene " + SceneName);
            co_return;
        }
        // Lowered before the request, so the wait below can only end through this request's
        // callback and not through an earlier one's.
        m_bBundleLoaded = false;
        module->LoadSceneAsync(SceneName, [self] {
            if (auto loader = self.lock()) loader->m_bBundleLoaded = true;
        });
        co_await bundleArrived;
    }
    m_LoadOperation = engine::SceneLoading::LoadSceneAsync(SceneName, engine::LoadSceneMode::Additive);
    if (!m_LoadOperation) {
        engine::Debug::LogError("[SceneLoad] the scene " + SceneName + " cannot be loaded");
        co_return;
    }
    // The progress is sampled once, a frame after the start, and that value stands until the load
    // ends: callers see 0, one value, then 1.
    co_await engine::NextFrame{};
    m_loadProgress = m_LoadOperation->progress();
    co_await sceneLoaded;
    DestroyReservedRoots();
    m_LoadOperation.reset();
    m_loadProgress = 1.0f;
    // Raised before SetVisible, which returns at once while the flag is down and would leave the
    // new roots showing.
    m_isLoaded = true;
    SetVisible(false);
}

std::function<bool()> SceneLoader::BundleArrivedTest() {
    return [this] { return m_bBundleLoaded; };
}

std::function<bool()> SceneLoader::SceneLoadedTest() {
    // A missing operation counts as finished, so the wait cannot hang on a handle that was
    // dropped.
    return [this] { return m_LoadOperation == nullptr || m_LoadOperation->isDone(); };
}

void SceneLoader::DestroyReservedRoots() {
    const auto roots = engine::SceneManager::GetSceneByName(SceneName).GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        engine::GameObject* go = *it;
        if (go == nullptr) continue;
        const std::string& name = go->name();
        if (std::find(std::begin(kReservedRoots), std::end(kReservedRoots), name) != std::end(kReservedRoots)) {
            engine::Object::Destroy(go);
        }
    }
}

const std::vector<engine::Ref<engine::GameObject>>& SceneLoader::GetRootObjects() {
    // The optional tells "not built yet" from "built, and the scene has no roots". Entries whose
    // object has been destroyed since read as null, so users of the list test each one.
    if (!m_RootObjects) {
        m_RootObjects.emplace();
        for (engine::GameObject* go : engine::SceneManager::GetSceneByName(SceneName).GetRootGameObjects()) {
            m_RootObjects->emplace_back(go);
        }
    }
    return *m_RootObjects;
}

void SceneLoader::SetVisible(bool visible) {
    if (!m_isLoaded) return;
    for (const auto& root : GetRootObjects()) {
        engine::GameObject* go = root.get();
        if (go != nullptr && go->activeSelf() != visible) go->SetActive(visible);
    }
}

bool SceneLoader::Find(const std::string& path, engine::GameObject*& out) {
    out = nullptr;
    if (!m_isLoaded || path.empty()) return false;
    // Views into the path: a lookup allocates nothing unless it fails.
    std::string_view rest(path);
    // Only one slash goes: "//S1Root" becomes "/S1Root", whose first segment is empty and matches
    // no root.
    if (rest.front() == '/') rest.remove_prefix(1);
    const auto slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    engine::GameObject* root = nullptr;
    for (const auto& entry : GetRootObjects()) {
        engine::GameObject* go = entry.get();
        if (go != nullptr && go->name() == rootName) {
            root = go;
            break;
        }
    }
    // Silent, because the scheduler asks one loader after another and a miss here is normal. Only
    // a path that fails below a matching root is logged.
    if (root == nullptr) return false;
    if (slash == std::string_view::npos) {
        out = root;
        return true;
    }
    engine::Transform* found = root->transform()->Find(rest.substr(slash + 1));
    if (found == nullptr) {
        engine::Debug::LogError("[SceneSchedulerNative.Find]no this gameObject:" + std::string(rest));
        return false;
    }
    out = found->gameObject();
    return true;
}

void SceneLoader::UnloadScene() {
    m_isLoaded = false;
    m_loadProgress = 0.0f;
    // The next load creates new root objects, so the list has to be built again from them.
    m_RootObjects.reset();
    if (AppFramework::AppConst::SceneBundleMode && m_bBundleLoaded) {
        if (AssetBundleModule* module = AssetBundleModule::GetInst()) module->ReleaseResource(SceneName, "", false);
    }
    engine::Scene scene = engine::SceneManager::GetSceneByName(SceneName);
    if (scene.isLoaded()) engine::SceneManager::UnloadScene(scene);
}

/*
 * Keeps the table of scenes behind the integer handles that callers hold, and loads, switches and
 * unloads them. The functions share one SceneState, created on first use with an untitled scene
 * already loaded and active. A load by name asks the registered sources for a document, makes an
 * empty record and fills it through ObjectDocument; in Single mode the other scenes are torn down
 * before the new objects are read. Unloading moves a record to a second list instead of freeing
 * it, so old handles still resolve. Asynchronous loads wait in a queue that a Runtime hook drains
 * after Update.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct SceneState {
    std::vector<std::unique_ptr<SceneData>> loaded;
    std::unique_ptr<SceneData> persistent;
    std::vector<std::unique_ptr<SceneData>> unloaded;  // kept so old handles still tell their name
    SceneData* active = nullptr;
    // Only ever counts up, so a handle is not given out twice; 0 is left to mean no scene.
    int nextHandle = 1;
    std::vector<std::pair<int, SceneManager::SceneSource>> sources;
    int nextSourceId = 1;
    base::Event<Scene, LoadSceneMode> sceneLoaded;
    base::Event<Scene> sceneUnloaded;
    base::Event<Scene, Scene> activeSceneChanged;
    Runtime::HookId asyncHook = 0;
    std::vector<std::function<bool()>> asyncLoads;  // true when finished
};

SceneState& State() {
    static SceneState* state = [] {
        auto* s = new SceneState();  // never destroyed: objects may be released at exit
        auto first = std::make_unique<SceneData>();
        first->handle = s->nextHandle++;
        first->name = "Untitled";
        s->active = first.get();
        s->loaded.push_back(std::move(first));
        return s;
    }();
    return *state;
}

// Searches loaded scenes, then the persistent one, then unloaded ones, and returns null for an
// unknown handle. The record found may belong to an unloaded scene, so a caller that needs a live
// one has to check its loaded flag as well.
SceneData* FindData(int handle) {
    SceneState& s = State();
    for (auto& d : s.loaded) {
        if (d->handle == handle) return d.get();
    }
    if (s.persistent && s.persistent->handle == handle) return s.persistent.get();
    for (auto& d : s.unloaded) {
        if (d->handle == handle) return d.get();
    }
    return nullptr;
}

// Appends an empty record, which counts as loaded from this moment. Names are not checked here, so
// loading one document twice additively gives two scenes with the same name and different handles.
SceneData* NewScene(std::string name, std::string path, int buildIndex) {
    SceneState& s = State();
    auto data = std::make_unique<SceneData>();
    data->handle = s.nextHandle++;
    data->name = std::move(name);
    data->path = std::move(path);
    data->buildIndex = buildIndex;
    SceneData* raw = data.get();
    s.loaded.push_back(std::move(data));
    return raw;
}

void DestroyRoots(SceneData* scene) {
    // Taken out first so no destruction searches the list: unloading stays linear in size.
    const auto roots = std::move(scene->roots);
    // A moved-from container has no promised contents, so it is emptied explicitly; the local list
    // keeps every root alive until the loop has ended.
    scene->roots.clear();
    for (const auto& root : roots) Object::DestroyImmediate(root->gameObject());
}

// Removes a loaded scene after destroying its objects. Does not check for the last scene.
void Unload(SceneData* scene) {
    SceneState& s = State();
    const Scene handle = SceneManager::HandleOf(scene);
    // Runs while the scene is still marked loaded and listed, so destruction callbacks can still
    // resolve it, though its root list already reads as empty.
    DestroyRoots(scene);
    scene->loaded = false;
    // The position is looked up after the destruction, since callbacks run there may add or remove
    // other scenes and shift the list.
    auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [&](const auto& d) { return d.get() == scene; });
    s.unloaded.push_back(std::move(*it));
    s.loaded.erase(it);
    // The oldest scene still loaded takes over. With handles 1, 2 and 3 loaded and 2 active,
    // unloading 2 makes 1 active and raises activeSceneChanged(2, 1) ahead of sceneUnloaded(2).
    if (s.active == scene) {
        s.active = s.loaded.empty() ? nullptr : s.loaded.front().get();
        if (s.active != nullptr) s.activeSceneChanged.Raise(handle, SceneManager::HandleOf(s.active));
    }
    s.sceneUnloaded.Raise(handle);
}

void SetActive(SceneData* scene) {
    SceneState& s = State();
    if (s.active == scene) return;
    const Scene previous = SceneManager::HandleOf(s.active);
    s.active = scene;
    s.activeSceneChanged.Raise(previous, SceneManager::HandleOf(scene));
}

std::optional<SceneDocument> FindDocument(std::string_view nameOrPath) {
    // Iterates over a copy, so a source may register or remove sources while it is being asked.
    // The first one to return a document wins, in order of registration.
    const auto sources = State().sources;
    for (const auto& [id, source] : sources) {
        if (auto doc = source(nameOrPath)) return doc;
    }
    return std::nullopt;
}

void ReportMissing(std::string_view nameOrPath) {
    Debug::LogError(base::Format("Scene '{0}' couldn't be loaded because it has not been added to the build "
                                 "settings or the AssetBundle has not been loaded.",
                                 nameOrPath));
}

}  // namespace

// ---- Scene

SceneData* Scene::data() const { return handle_ == 0 ? nullptr : FindData(handle_); }
bool Scene::IsValid() const {
    const SceneData* d = data();
    return d != nullptr && d->loaded;
}
const std::string& Scene::name() const {
    static const std::string empty;
    const SceneData* d = data();
    return d ? d->name : empty;
}
const std::string& Scene::path() const {
    static const std::string empty;
    const SceneData* d = data();
    return d ? d->path : empty;
}
int Scene::buildIndex() const {
    const SceneData* d = data();
    return d ? d->buildIndex : -1;
}
bool Scene::isLoaded() const {
    const SceneData* d = data();
    return d != nullptr && d->loaded;
}
int Scene::rootCount() const {
    const SceneData* d = data();
    return d ? static_cast<int>(d->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (const SceneData* d = data()) {
        for (const auto& r : d->roots) out.push_back(r->gameObject());
    }
    return out;
}

// ---- SceneManager

Scene SceneManager::HandleOf(const SceneData* data) { return Scene(data ? data->handle : 0); }
SceneData* SceneManager::ActiveSceneData() {
    SceneState& s = State();
    if (s.active == nullptr) s.active = NewScene("Untitled", "", -1);
    return s.active;
}
Scene SceneManager::GetActiveScene() { return HandleOf(ActiveSceneData()); }

bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* d = scene.data();
    // The persistent scene is loaded but refused, so objects that default to the active scene do
    // not land there.
    if (d == nullptr || !d->loaded || d->persistent) return false;
    SetActive(d);
    return true;
}

Scene SceneManager::CreateScene(std::string_view name) {
    if (GetSceneByName(name).IsValid()) {
        Debug::LogError(base::Format("Unable to create scene: a scene named '{0}' is already loaded.", name));
        return {};
    }
    return HandleOf(NewScene(std::string(name), "", -1));
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& d : State().loaded) {
        if (d->name == name) return HandleOf(d.get());
    }
    return {};
}

Scene SceneManager::GetSceneByPath(std::string_view path) {
    for (auto& d : State().loaded) {
        if (d->path == path) return HandleOf(d.get());
    }
    return {};
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& d : State().loaded) {
        // Scenes made without a build index carry -1; the check for 0 or more stops a query for -1
        // from matching them.
        if (d->buildIndex == buildIndex && buildIndex >= 0) return HandleOf(d.get());
    }
    return {};
}

Scene SceneManager::GetSceneAt(int index) {
    auto& loaded = State().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) return {};
    return HandleOf(loaded[static_cast<std::size_t>(index)].get());
}

int SceneManager::sceneCount() { return static_cast<int>(State().loaded.size()); }

// Created on first request and kept outside the loaded list, which is why sceneCount leaves it out
// and a Single load does not unload it.
Scene SceneManager::persistentScene() {
    SceneState& s = State();
    if (!s.persistent) {
        s.persistent = std::make_unique<SceneData>();
        s.persistent->handle = s.nextHandle++;
        s.persistent->name = "DontDestroyOnLoad";
        s.persistent->persistent = true;
    }
    return HandleOf(s.persistent.get());
}

std::vector<SceneData*> SceneManager::AllScenes() {
    SceneState& s = State();
    std::vector<SceneData*> out;
    out.reserve(s.loaded.size() + 1);
    for (auto& d : s.loaded) out.push_back(d.get());
    if (s.persistent) out.push_back(s.persistent.get());
    return out;
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    SceneData* target = scene.data();
    if (go == nullptr || go->IsDestroyed() || target == nullptr || !target->loaded) {
        Debug::LogError("MoveGameObjectToScene: the object or the scene is not valid.");
        return;
    }
    Transform* t = go->transform();
    if (t->parent() != nullptr) {
        Debug::LogError("Gameobject is not a root in a scene", go);
        return;
    }
    if (go->sceneData() == target) return;
    std::shared_ptr<Transform> entry;
    if (SceneData* from = go->sceneData()) {
        auto it = std::find_if(from->roots.begin(), from->roots.end(), [&](const auto& e) { return e.get() == t; });
        if (it != from->roots.end()) {
            entry = std::move(*it);
            from->roots.erase(it);
        }
    }
    // An object that was in no root list gets a new entry that shares ownership of the GameObject
    // but points at its Transform.
    if (!entry) entry = std::shared_ptr<Transform>(go->shared(), t);
    target->roots.push_back(std::move(entry));
    go->SetSceneRecursive(target);
    go->RefreshActive();
}

bool SceneManager::UnloadScene(Scene scene) {
    SceneData* d = scene.data();
    if (d == nullptr || d->persistent || !d->loaded) return false;
    if (State().loaded.size() <= 1) {
        Debug::LogWarning("Unloading the last loaded scene is not supported.");
        return false;
    }
    Unload(d);
    return true;
}

int SceneManager::AddSceneSource(SceneSource source) {
    SceneState& s = State();
    const int id = s.nextSourceId++;
    s.sources.emplace_back(id, std::move(source));
    return id;
}

void SceneManager::RemoveSceneSource(int id) {
    std::erase_if(State().sources, [&](const auto& e) { return e.first == id; });
}

Scene SceneManager::LoadSceneFromDocument(const SceneDocument& doc, LoadSceneMode mode) {
    SceneState& s = State();
    SceneData* scene = NewScene(doc.name, doc.path, doc.buildIndex);
    if (mode == LoadSceneMode::Single) {
        // The new scene becomes active before the others go, so Unload has no need to pick a
        // replacement. Going from scene 1 to scene 2 raises activeSceneChanged(1, 2), then
        // sceneUnloaded(1), then sceneLoaded.
        SetActive(scene);
        // Collected first because Unload erases from the list being walked.
        std::vector<SceneData*> others;
        for (auto& d : s.loaded) {
            if (d.get() != scene) others.push_back(d.get());
        }
        for (SceneData* d : others) Unload(d);
    }
    ObjectDocument::ReadSceneInto(doc.document, scene);
    s.sceneLoaded.Raise(HandleOf(scene), mode);
    return HandleOf(scene);
}

bool SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    auto doc = FindDocument(nameOrPath);
    if (!doc) {
        ReportMissing(nameOrPath);
        return false;
    }
    LoadSceneFromDocument(*doc, mode);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    // The document is fetched now and stored in the queued load, so a missing scene is reported at
    // once with a null result, and removing the source later does not affect the load.
    auto doc = FindDocument(nameOrPath);
    if (!doc) {
        ReportMissing(nameOrPath);
        return nullptr;
    }
    SceneState& s = State();
    auto op = std::make_shared<AsyncOperation>();
    const std::uint64_t startFrame = Runtime::Instance().frame();
    // The scene is read in the frame after the call; activation waits for allowSceneActivation.
    s.asyncLoads.push_back([op, mode, startFrame, document = std::move(*doc)]() {
        // Requested in frame 10, the load returns false for the rest of frame 10; from frame 11 on
        // progress is 0.9, and the scene is built in the first pass that finds activation allowed.
        if (Runtime::Instance().frame() <= startFrame) return false;
        op->SetProgress(0.9f);
        if (!op->allowSceneActivation()) return false;
        LoadSceneFromDocument(document, mode);
        op->Complete();
        return true;
    });
    if (s.asyncHook == 0) {
        s.asyncHook = Runtime::Instance().AddHook(Phase::AfterUpdate, [] {
            auto& loads = State().asyncLoads;
            // Loads run in request order; one still waiting for activation holds the later ones.
            while (!loads.empty()) {
                // Run from a copy, because sceneLoaded handlers may request another load and make
                // the vector reallocate. New requests go to the back, so the front entry is still
                // the one to erase.
                auto load = loads.front();
                if (!load()) break;
                loads.erase(loads.begin());
            }
        });
    }
    return op;
}

base::Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return State().sceneLoaded; }
base::Event<Scene>& SceneManager::sceneUnloaded() { return State().sceneUnloaded; }
base::Event<Scene, Scene>& SceneManager::activeSceneChanged() { return State().activeSceneChanged; }

}  // namespace engine

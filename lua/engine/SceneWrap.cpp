// OrbitEngine.SceneManagement: SceneManager and Scene. The load mode has no enumeration table:
// it crosses as its number (Single 0, Additive 1).

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using Name = std::string_view;
}  // namespace

// Binds the manager's functions with StaticFn, so scripts call them on the class and not on an
// instance. Functions that take a scene name go through small lambdas, which fix the argument type
// as Name.
void RegisterSceneManager(LuaState& s) {
    BeginClass<SceneManager, RootObject>(s, "SceneManager");
    StaticFn<&SceneManager::GetActiveScene>(s, "GetActiveScene");
    StaticFn<&SceneManager::SetActiveScene>(s, "SetActiveScene");
    StaticFn<[](Name n) { return SceneManager::GetSceneByName(n); }>(s, "GetSceneByName");
    StaticFn<&SceneManager::GetSceneAt>(s, "GetSceneAt");
    StaticFn<&SceneManager::GetSceneByBuildIndex>(s, "GetSceneByBuildIndex");
    StaticFn<[](Name n) { return SceneManager::CreateScene(n); }>(s, "CreateScene");
    StaticFn<&SceneManager::MoveGameObjectToScene>(s, "MoveGameObjectToScene");
    // The argument count picks the form. LoadScene("Arena") leaves the mode to the engine, while
    // LoadScene("Arena", 1) reaches the second lambda with Additive.
    s.RegFunction("LoadScene",
                  Overloads<Static<[](Name n) { return SceneManager::LoadScene(n); }>,
                            Static<[](Name n, LoadSceneMode m) { return SceneManager::LoadScene(n, m); }>>::Call);
    // Has the same two forms as LoadScene, and each lambda returns the engine's result so that the
    // script receives it.
    s.RegFunction("LoadSceneAsync",
                  Overloads<Static<[](Name n) { return SceneManager::LoadSceneAsync(n); }>,
                            Static<[](Name n, LoadSceneMode m) { return SceneManager::LoadSceneAsync(n, m); }>>::Call);
    StaticFn<&SceneManager::UnloadScene>(s, "UnloadScene");
    Var<&SceneManager::sceneCount>(s, "sceneCount");
    s.EndClass();
}

// Scene is a plain class on RootObject, not a component, so it is opened with BeginClass.
void RegisterScene(LuaState& s) {
    BeginClass<Scene, RootObject>(s, "Scene");
    Fn<&Scene::IsValid>(s, "IsValid");
    Fn<&Scene::GetRootGameObjects>(s, "GetRootGameObjects");
    // Scenes are handles: two pushes of one scene are different objects, so compare handles.
    s.RegFunction("Equals", Method<[](Scene& a, Scene* b) { return b != nullptr && a == *b; }>::Call);
    // From here to rootCount each field has a getter and no setter, so a script changes scenes
    // through SceneManager and reads the outcome here.
    Var<&Scene::handle>(s, "handle");
    Var<&Scene::name>(s, "name");
    Var<&Scene::path>(s, "path");
    Var<&Scene::buildIndex>(s, "buildIndex");
    Var<&Scene::isLoaded>(s, "isLoaded");
    Var<&Scene::rootCount>(s, "rootCount");
    s.EndClass();
}

}  // namespace lua::engine_wrap

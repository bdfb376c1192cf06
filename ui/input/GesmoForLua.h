#pragma once
// Lets scripts react to taps on scene objects: a Lua function registered under a key is called
// with the object that a physics ray from the tap, through the chosen camera, hits first. Taps
// that went down over the UI are ignored.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
}  // namespace engine
class GesmoTapRecognizer;

class GesmoForLua {
public:
    // Throws std::invalid_argument for a key that is registered already (the first stays).
    static void AddClick(const std::string& key, lua::LuaFunction fun);
    // An unknown key reaches the hub as a recognizer it never had, which it logs.
    static void RemoveClick(const std::string& key);
    // The camera of the object, or none.
    static void SetMainCamera(engine::GameObject* object);

    static engine::Camera* mainCamera() { return mainCamera_.get(); }
    static const std::map<std::string, std::shared_ptr<GesmoTapRecognizer>>& clickRecognizers() { return recognizers(); }
    // Forgets every key and the camera, as in a fresh process (the hub's list is the hub's).
    static void ResetForTests();

private:
    static std::map<std::string, std::shared_ptr<GesmoTapRecognizer>>& recognizers();
    static inline engine::Ref<engine::Camera> mainCamera_;
};

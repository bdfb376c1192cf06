/*
 * Keeps a map from script keys to tap recognizers beside the hub's own list; AddClick enters a
 * recognizer in both and RemoveClick takes it out of both. A recognized tap runs onClickTap, which
 * reads the camera at that moment, so a camera chosen later also serves functions registered
 * before it.
 */
#include "ui/input/GesmoForLua.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "runtime/ScriptCall.h"
#include "ui/input/gestures/GesmoRecognizers.h"

namespace {

void onClickTap(const lua::LuaFunction& fun, const AppFramework::IGestureRecognizer& tap) {
    if (tap.isOnUI) return;
    // Without a (live) camera there is nothing to cast through.
    engine::Camera* camera = GesmoForLua::mainCamera();
    if (camera == nullptr) return;
    const engine::Vector2 at = tap.touchLocation();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({at.x, at.y, 0.0f}), hit)) return;
    if (hit.collider == nullptr) return;
    runtime::CallScript(fun, lua::LuaTable(), hit.collider->gameObject());
}

}  // namespace

void GesmoForLua::ResetForTests() {
    recognizers().clear();
    mainCamera_ = nullptr;
}

std::map<std::string, std::shared_ptr<GesmoTapRecognizer>>& GesmoForLua::recognizers() {
    static std::map<std::string, std::shared_ptr<GesmoTapRecognizer>> byKey;
    return byKey;
}

void GesmoForLua::AddClick(const std::string& key, lua::LuaFunction fun) {
    auto tap = std::make_shared<GesmoTapRecognizer>();
    tap->gestureRecognizedEvent.Subscribe(
        [fun = std::move(fun)](AppFramework::IGestureRecognizer* r) { onClickTap(fun, *r); });
    // The map is tried before the hub: on a duplicate key emplace changes nothing, and the throw
    // keeps the new recognizer out of the hub, where it would fire without a key to remove it by.
    if (!recognizers().emplace(key, tap).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    Gesmo::addGestureRecognizer(tap);
}

void GesmoForLua::RemoveClick(const std::string& key) {
    auto& byKey = recognizers();
    auto it = byKey.find(key);
    // The hub call reads it->second, so it has to come before the erase, which invalidates the
    // iterator.
    Gesmo::removeGestureRecognizer(it == byKey.end() ? nullptr : it->second);
    if (it != byKey.end()) byKey.erase(it);
}

void GesmoForLua::SetMainCamera(engine::GameObject* object) {
    mainCamera_ = object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
}

#include "apps/orbit-client/RunnerActions.h"

#include <algorithm>

#include "base/Utf.h"
#include "engine/app/Input.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

namespace runner {

namespace {

// Active in the hierarchy, and, when it is a control, interactable: what a player could touch.
bool Ready(engine::GameObject* go) {
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy()) return false;
    auto* control = go->GetComponent<engine::Selectable>();
    return control == nullptr || control->IsInteractable();
}

// Where a finger touches the object, `by` away from its centre in the object's own units: a UI
// object's rectangle as its canvas shows it, a scene object's position (world x and y) through the
// main camera; none without a camera.
std::optional<engine::Vector2> ScreenPoint(engine::GameObject* go, engine::Vector2 by = {}) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
        const auto* canvas = go->GetComponentInParent<engine::Canvas>();
        const engine::Camera* camera = canvas != nullptr && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay
                                           ? canvas->worldCamera()
                                           : nullptr;
        const engine::Vector2 centre = rect->rect().center();
        return engine::RectTransformUtility::WorldToScreenPoint(
            camera, rect->TransformPoint({centre.x + by.x, centre.y + by.y, 0.0f}));
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const engine::Vector3 at = camera->WorldToScreenPoint(go->transform()->position() + engine::Vector3(by.x, by.y, 0.0f));
    return engine::Vector2(at.x, at.y);
}

// The finger of the runner's touches, and the frames a drag moves over.
constexpr int kFinger = 0;
constexpr int kDragFrames = 10;

// An action as the command line gave it; a typed text is left out: it may be a password.
std::string Describe(const RunnerAction& a) {
    switch (a.kind) {
    case RunnerAction::Kind::Press: return "--press " + a.path;
    case RunnerAction::Kind::Type: return "--type " + a.path + "=...";
    case RunnerAction::Kind::Tap: return "--tap " + a.path;
    case RunnerAction::Kind::Drag: break;
    }
    return "--drag " + a.path;
}

}  // namespace

std::string ActionDriver::Waiting() const { return done() ? std::string() : Describe(actions_[next_]); }

std::vector<std::string> ActionDriver::Pending() const {
    std::vector<std::string> pending;
    for (std::size_t i = next_; i < actions_.size(); ++i) pending.push_back(Describe(actions_[i]));
    return pending;
}

bool ActionDriver::StepTouch() {
    const RunnerAction& a = actions_[next_];
    const int moves = a.kind == RunnerAction::Kind::Drag ? kDragFrames : 0;
    ++touchFrames_;
    const float done = static_cast<float>(std::min(touchFrames_, moves)) / static_cast<float>(std::max(moves, 1));
    const engine::Vector2 at(touchFrom_->x + (touchTo_.x - touchFrom_->x) * done,
                             touchFrom_->y + (touchTo_.y - touchFrom_->y) * done);
    if (touchFrames_ <= moves) {
        engine::Input::InjectTouch(kFinger, engine::TouchPhase::Moved, at);
        return true;
    }
    engine::Input::InjectTouch(kFinger, engine::TouchPhase::Ended, at);
    return false;
}

void ActionDriver::Tick() {
    if (done()) return;
    if (touchFrom_) {
        if (StepTouch()) return;
        const RunnerAction& a = actions_[next_++];
        touchFrom_.reset();
        if (report) report((a.kind == RunnerAction::Kind::Tap ? "tapped " : "dragged ") + a.path);
        return;
    }
    const RunnerAction& a = actions_[next_];
    engine::GameObject* go = engine::GameObject::Find(a.path);
    if (!Ready(go)) return;
    if (a.kind == RunnerAction::Kind::Tap || a.kind == RunnerAction::Kind::Drag) {
        // Both ends on the screen now: the finger goes where the object's units say, whatever the
        // screen's size.
        touchFrom_ = ScreenPoint(go);
        touchTo_ = ScreenPoint(go, {a.dx, a.dy}).value_or(engine::Vector2());
        if (!touchFrom_) {
            ++next_;
            engine::Debug::LogError("orbit-client: --tap/--drag " + a.path + ": no camera shows the object");
            return;
        }
        touchFrames_ = 0;
        engine::Input::InjectTouch(kFinger, engine::TouchPhase::Began, *touchFrom_);
        return;
    }
    // Touches may repeat on one object (drags down a list); a press or a text acts once on each.
    if (!acted_.emplace(a.kind, go->GetInstanceID()).second) return;
    ++next_;
    engine::PointerEventData click(engine::EventSystem::current());
    if (a.kind == RunnerAction::Kind::Press) {
        if (!engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(go, click, engine::ExecuteEvents::pointerClickHandler)) {
            engine::Debug::LogError("orbit-client: --press " + a.path + ": the object takes no click");
            return;
        }
        if (report) report("pressed " + a.path);
        return;
    }
    auto* field = go->GetComponent<engine::InputField>();
    if (field == nullptr) {
        engine::Debug::LogError("orbit-client: --type " + a.path + ": the object is no input field");
        return;
    }
    // Focus by a click, replace what the field holds (a remembered text) with the keys, let the
    // field read them as the selected object does each frame, then end the edit by leaving it.
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(go, click, engine::ExecuteEvents::pointerClickHandler);
    field->InjectKey(engine::KeyEvent{0, u'a', false, true});
    field->InjectText(a.text);
    engine::BaseEventData keys(engine::EventSystem::current());
    engine::ExecuteEvents::Execute<engine::IUpdateSelectedHandler>(go, keys, engine::ExecuteEvents::updateSelectedHandler);
    engine::ExecuteEvents::Execute<engine::IDeselectHandler>(go, keys, engine::ExecuteEvents::deselectHandler);
    if (report) {
        report("typed " + std::to_string(base::Utf8ToUtf16(a.text).size()) + " characters into " + a.path);
    }
}

}  // namespace runner

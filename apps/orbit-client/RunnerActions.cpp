#include "apps/orbit-client/RunnerActions.h"

#include <algorithm>
#include <optional>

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

void ActionDriver::AddDragMoves(engine::Vector2 from, engine::Vector2 to) {
    // A drag begins only once the finger is past the event system's threshold, and a scroll view
    // follows it from there, not from where it went down: the first move goes just past the
    // threshold, and the moves after it cover the whole distance, so the object moves by all of it.
    const engine::Vector2 distance(to.x - from.x, to.y - from.y);
    const float length = distance.magnitude();
    const engine::EventSystem* events = engine::EventSystem::current();
    const float threshold = events != nullptr ? static_cast<float>(events->pixelDragThreshold()) : 0.0f;
    engine::Vector2 start = from;
    if (length > 0.0f && threshold > 0.0f) {
        const float lead = (threshold + 1.0f) / length;
        start = engine::Vector2(from.x + distance.x * lead, from.y + distance.y * lead);
        touchPath_.push_back(start);
    }
    for (int i = 1; i <= kDragFrames; ++i) {
        const float done = static_cast<float>(i) / static_cast<float>(kDragFrames);
        touchPath_.emplace_back(start.x + distance.x * done, start.y + distance.y * done);
    }
}

std::string ActionDriver::Waiting() const { return done() ? std::string() : Describe(actions_[next_]); }

std::vector<std::string> ActionDriver::Pending() const {
    std::vector<std::string> pending;
    for (std::size_t i = next_; i < actions_.size(); ++i) pending.push_back(Describe(actions_[i]));
    return pending;
}

bool ActionDriver::StepTouch() {
    const std::size_t at = ++touchFrames_;
    if (at < touchPath_.size()) {
        engine::Input::InjectTouch(kFinger, engine::TouchPhase::Moved, touchPath_[at]);
        return true;
    }
    engine::Input::InjectTouch(kFinger, engine::TouchPhase::Ended, touchPath_.back());
    return false;
}

void ActionDriver::Tick() {
    if (done()) return;
    if (!touchPath_.empty()) {
        if (StepTouch()) return;
        const RunnerAction& a = actions_[next_++];
        touchPath_.clear();
        if (report) report((a.kind == RunnerAction::Kind::Tap ? "tapped " : "dragged ") + a.path);
        return;
    }
    const RunnerAction& a = actions_[next_];
    engine::GameObject* go = engine::GameObject::Find(a.path);
    if (!Ready(go)) {
        shown_ = 0;
        return;
    }
    if (a.kind == RunnerAction::Kind::Tap || a.kind == RunnerAction::Kind::Drag) {
        // A finger goes where a frame has shown the object. Found ready at a frame's start, the
        // object has not been through a frame yet: what that frame does about it (a scene's own
        // start placing the camera) would move it on the screen before the touch is read. It is
        // touched at the next frame's start.
        if (shown_ != go->GetInstanceID()) {
            shown_ = go->GetInstanceID();
            return;
        }
        // Both ends on the screen now: the finger goes where the object's units say, whatever the
        // screen's size.
        const std::optional<engine::Vector2> from = ScreenPoint(go);
        if (!from) {
            ++next_;
            engine::Debug::LogError("orbit-client: --tap/--drag " + a.path + ": no camera shows the object");
            return;
        }
        touchPath_ = {*from};
        if (a.kind == RunnerAction::Kind::Drag) AddDragMoves(*from, ScreenPoint(go, {a.dx, a.dy}).value_or(*from));
        touchFrames_ = 0;
        engine::Input::InjectTouch(kFinger, engine::TouchPhase::Began, *from);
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

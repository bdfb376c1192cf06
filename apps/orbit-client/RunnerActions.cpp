#include "apps/orbit-client/RunnerActions.h"

#include "base/Utf.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace runner {

namespace {

// Active in the hierarchy, and, when it is a control, interactable: what a player could touch.
bool Ready(engine::GameObject* go) {
    if (go == nullptr || go->IsDestroyed() || !go->activeInHierarchy()) return false;
    auto* control = go->GetComponent<engine::Selectable>();
    return control == nullptr || control->IsInteractable();
}

}  // namespace

std::string ActionDriver::Waiting() const {
    if (done()) return {};
    const RunnerAction& a = actions_[next_];
    return a.kind == RunnerAction::Kind::Press ? "--press " + a.path : "--type " + a.path + "=...";
}

void ActionDriver::Tick() {
    if (done()) return;
    const RunnerAction& a = actions_[next_];
    engine::GameObject* go = engine::GameObject::Find(a.path);
    if (!Ready(go) || !acted_.emplace(a.kind, go->GetInstanceID()).second) return;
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

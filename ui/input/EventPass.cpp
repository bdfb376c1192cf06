#include "ui/input/EventPass.h"

#include <vector>

#include "core/DelayLuaFun.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "ui/core/UITools.h"

namespace {
bool TakesRaycasts(const engine::GameObject* go) {
    for (const auto* g : go->GetComponents<engine::Graphic>()) {
        if (g->raycastTarget()) return true;
    }
    return false;
}

// Sets a flag for a scope and puts back what it was, however the scope ends: a pass nested in
// another (a second overlay) leaves the outer delivery's flag as it found it.
struct FlagScope {
    bool& flag;
    bool before;
    explicit FlagScope(bool& f) : flag(f), before(f) { flag = true; }
    ~FlagScope() { flag = before; }
};
}  // namespace

void EventPass::OnPointerClick(engine::PointerEventData& eventData) {
    if (passing_) return;
    engine::EventSystem* system = eventData.eventSystem() ? eventData.eventSystem() : engine::EventSystem::current();
    if (system == nullptr) return;
    FlagScope guard(passing_);
    std::vector<engine::RaycastResult> results;
    system->RaycastAll(eventData, results);
    for (const engine::RaycastResult& result : results) {
        engine::GameObject* hit = result.gameObject.get();
        if (hit == nullptr || hit == gameObject()) continue;
        const bool last = TakesRaycasts(hit);
        DelayLuaFun::ClearTime();
        {
            FlagScope passed(UITools::IsPassedEvent);
            engine::ExecuteEvents::ExecuteHierarchy<engine::IPointerClickHandler>(hit, eventData,
                                                                                 engine::ExecuteEvents::pointerClickHandler);
        }
        if (last) break;
    }
}

void PointerTrigger::OnPointerClick(engine::PointerEventData&) {
    // A copy: a listener may replace the event while it runs.
    if (const std::shared_ptr<Event> event = OnClick) event->Invoke();
}

/*
 * Picks the input module that runs each frame, orders ray-cast hits front to back and changes the
 * selected object. Enabled systems register in one shared list whose front entry is the current
 * one; Update does nothing for the others. A frame updates the active modules, settles which one
 * is current, then lets that one process input. Selection changes go out through ExecuteEvents,
 * under a flag that refuses nested changes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"

namespace engine {

namespace {
// Raw pointers that own nothing: OnEnable adds a system and OnDisable takes it out again.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> list;
    return list;
}

bool FrontMost(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* ma = a.module.get();
    const BaseRaycaster* mb = b.module.get();
    // Hits from two raycasters are settled by the raycasters first. Camera depth counts only when
    // both have a camera; otherwise the priorities decide.
    if (ma != mb && ma != nullptr && mb != nullptr) {
        const Camera* ca = ma->eventCamera();
        const Camera* cb = mb->eventCamera();
        if (ca != nullptr && cb != nullptr && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
        if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority()) return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) {
        return SortingLayer::GetLayerValueFromID(a.sortingLayer) > SortingLayer::GetLayerValueFromID(b.sortingLayer);
    }
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Draw depth is compared only under the same sorting root; across roots the choice falls
    // through to distance.
    if (a.depth != b.depth && ma != nullptr && mb != nullptr && ma->sortingRoot() == mb->sortingRoot()) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
}  // namespace

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().front(); }

void EventSystem::SetCurrent(EventSystem* system) {
    auto& list = Systems();
    if (system == nullptr) return;
    auto it = std::find(list.begin(), list.end(), system);
    if (it == list.end()) return;
    // The rest keep their order: with A, B, C enabled, choosing C gives C, A, B, so A takes over
    // if C is disabled.
    list.erase(it);
    list.insert(list.begin(), system);
}

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    if (BaseInputModule* m = currentModule_.get()) m->DeactivateModule();
    currentModule_ = nullptr;
    std::erase(Systems(), this);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    if (alreadySelecting_) {
        Debug::LogError(base::Format("Attempting to select {0} while already selecting an object.",
                                     selected ? selected->name() : std::string("null")),
                        this);
        return;
    }
    if (selected == selected_.get()) return;
    alreadySelecting_ = true;
    BaseEventData fallback(this);
    BaseEventData& data = pointer ? *pointer : fallback;
    // Runs before selected_ changes, so a deselect handler still sees the old object as selected,
    // while the select handler below sees the new one. Execute ignores a null target, so passing
    // null simply clears the selection.
    ExecuteEvents::Execute<IDeselectHandler>(selected_.get(), data, ExecuteEvents::deselectHandler);
    selected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected_.get(), data, ExecuteEvents::selectHandler);
    alreadySelecting_ = false;
}

BaseInputModule* EventSystem::currentInputModule() const { return currentModule_.get(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* m = currentModule_.get();
    return m != nullptr && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const auto raycasters = BaseRaycaster::GetRaycasters();
    for (BaseRaycaster* r : raycasters) {
        if (r->IsActive()) r->Raycast(eventData, results);
    }
    // Stable, so hits that tie on every key stay in the order they were added.
    std::stable_sort(results.begin(), results.end(), FrontMost);
}

void EventSystem::UpdateModules() {
    BaseInputModule* found = nullptr;
    for (auto* m : GetComponents<BaseInputModule>()) {
        if (m->IsActive() && m->IsModuleSupported()) {
            found = m;
            break;
        }
    }
    if (found == currentModule_.get()) return;
    // The old module is shut down before the new one starts, and currentModule_ already names the
    // new one while it activates.
    if (BaseInputModule* old = currentModule_.get()) old->DeactivateModule();
    currentModule_ = found;
    if (found != nullptr) found->ActivateModule();
}

void EventSystem::Update() {
    if (current() != this) return;
    for (auto* m : GetComponents<BaseInputModule>()) {
        if (m->IsActive()) m->UpdateModule();
    }
    UpdateModules();
    if (BaseInputModule* m = currentModule_.get()) m->Process();
}

}  // namespace engine

/*
 * Finds the components of an object that implement a handler interface and calls them through a
 * small typed function. The caller names the interface T and passes the matching constant, such as
 * dropHandler. Execute collects the live handlers and runs each under Runtime::Guard;
 * ExecuteHierarchy repeats that up the parents until an object has one. CanHandleEvent and
 * GetEventHandler apply the same liveness test without sending anything.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Sends an event to the handlers of one object (Execute) or of the first object up the hierarchy
// that has one (ExecuteHierarchy). An exception from a handler is logged and the remaining
// handlers still run.
class ExecuteEvents {
public:
    // A plain function pointer, so it carries no state; what a handler needs travels in eventData.
    template <class T>
    using EventFunction = void (*)(T* handler, BaseEventData& eventData);

    // Pointer events pass through Pointer(d), which checks the type of the data; from
    // UpdateSelected on, the functions hand BaseEventData over as it is.
    static void PointerEnter(IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(Pointer(d)); }
    static void PointerExit(IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(Pointer(d)); }
    static void PointerDown(IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(Pointer(d)); }
    static void PointerUp(IPointerUpHandler* h, BaseEventData& d) { h->OnPointerUp(Pointer(d)); }
    static void PointerClick(IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(Pointer(d)); }
    static void InitializePotentialDrag(IInitializePotentialDragHandler* h, BaseEventData& d) {
        h->OnInitializePotentialDrag(Pointer(d));
    }
    static void BeginDrag(IBeginDragHandler* h, BaseEventData& d) { h->OnBeginDrag(Pointer(d)); }
    static void Drag(IDragHandler* h, BaseEventData& d) { h->OnDrag(Pointer(d)); }
    static void EndDrag(IEndDragHandler* h, BaseEventData& d) { h->OnEndDrag(Pointer(d)); }
    static void Drop(IDropHandler* h, BaseEventData& d) { h->OnDrop(Pointer(d)); }
    static void Scroll(IScrollHandler* h, BaseEventData& d) { h->OnScroll(Pointer(d)); }
    static void UpdateSelected(IUpdateSelectedHandler* h, BaseEventData& d) { h->OnUpdateSelected(d); }
    static void Select(ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); }
    static void Deselect(IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); }
    static void Submit(ISubmitHandler* h, BaseEventData& d) { h->OnSubmit(d); }
    static void Cancel(ICancelHandler* h, BaseEventData& d) { h->OnCancel(d); }

    static constexpr EventFunction<IPointerEnterHandler> pointerEnterHandler = &PointerEnter;
    static constexpr EventFunction<IPointerExitHandler> pointerExitHandler = &PointerExit;
    static constexpr EventFunction<IPointerDownHandler> pointerDownHandler = &PointerDown;
    static constexpr EventFunction<IPointerUpHandler> pointerUpHandler = &PointerUp;
    static constexpr EventFunction<IPointerClickHandler> pointerClickHandler = &PointerClick;
    static constexpr EventFunction<IInitializePotentialDragHandler> initializePotentialDrag = &InitializePotentialDrag;
    static constexpr EventFunction<IBeginDragHandler> beginDragHandler = &BeginDrag;
    static constexpr EventFunction<IDragHandler> dragHandler = &Drag;
    static constexpr EventFunction<IEndDragHandler> endDragHandler = &EndDrag;
    static constexpr EventFunction<IDropHandler> dropHandler = &Drop;
    static constexpr EventFunction<IScrollHandler> scrollHandler = &Scroll;
    static constexpr EventFunction<IUpdateSelectedHandler> updateSelectedHandler = &UpdateSelected;
    static constexpr EventFunction<ISelectHandler> selectHandler = &Select;
    static constexpr EventFunction<IDeselectHandler> deselectHandler = &Deselect;
    static constexpr EventFunction<ISubmitHandler> submitHandler = &Submit;
    static constexpr EventFunction<ICancelHandler> cancelHandler = &Cancel;

    // True when the object had at least one live handler of T.
    template <class T>
    static bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<T> functor) {
        if (target == nullptr || target->IsDestroyed()) return false;
        // A snapshot of shared pointers: a handler may add or remove components without upsetting
        // this loop or freeing the component being called.
        std::vector<std::shared_ptr<Component>> handlers;
        for (const auto& c : target->components()) {
            if (IsLiveHandler<T>(c.get())) handlers.push_back(c);
        }
        for (const auto& c : handlers) {
            // An earlier handler may have destroyed this one. Only destruction is checked again,
            // so a component merely disabled meanwhile still gets the event.
            if (c->IsDestroyed()) continue;
            Runtime::Guard(c.get(), [&] { functor(dynamic_cast<T*>(c.get()), eventData); });
        }
        // Goes by what was collected, so a handler that threw still counts and keeps
        // ExecuteHierarchy from trying the parent.
        return !handlers.empty();
    }

    // The object that handled it (the first, going up from root), or null.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventFunction<T> functor) {
        // Ancestors, nearest first; a null root leaves the chain empty and the result null.
        std::vector<Ref<GameObject>> chain;
        for (Transform* t = root ? root->transform() : nullptr; t != nullptr; t = t->parent()) {
            chain.emplace_back(t->gameObject());
        }
        for (const auto& ref : chain) {
            GameObject* go = ref.get();
            // For a child without handlers under a parent that has an IDropHandler, Execute gives
            // false on the child and true on the parent, so the parent is returned and nothing
            // above it is tried.
            if (go != nullptr && Execute<T>(go, eventData, functor)) return go;
        }
        return nullptr;
    }

    template <class T>
    static bool CanHandleEvent(const GameObject* go) {
        if (go == nullptr) return false;
        for (const auto& c : go->components()) {
            if (IsLiveHandler<T>(c.get())) return true;
        }
        return false;
    }

    // The first object from root upwards that can handle T, or null.
    template <class T>
    static GameObject* GetEventHandler(GameObject* root) {
        // Nearest first, so an object with a live handler of its own hides those of its parents.
        for (Transform* t = root ? root->transform() : nullptr; t != nullptr; t = t->parent()) {
            if (CanHandleEvent<T>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

private:
    // A pointer handler handed other event data is refused (thrown, so the guard logs it).
    static PointerEventData& Pointer(BaseEventData& d) {
        // The pointer form of dynamic_cast gives null on a mismatch, so the error can carry its
        // own message. Thrown inside the guard in Execute, it costs only that handler its event.
        auto* p = dynamic_cast<PointerEventData*>(&d);
        if (p == nullptr) throw std::invalid_argument("Invalid type: BaseEventData passed to a pointer event handler");
        return *p;
    }

    template <class T>
    static bool IsLiveHandler(const Component* c) {
        // T is an interface separate from Component, so dynamic_cast is needed to reach across to
        // it through the object's real type.
        if (c == nullptr || c->IsDestroyed() || dynamic_cast<const T*>(c) == nullptr) return false;
        // A Behaviour must be enabled as well as active; other components go by the active state
        // of their object alone.
        if (const auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
        return c->gameObject() != nullptr && c->gameObject()->activeInHierarchy();
    }
};

}  // namespace engine

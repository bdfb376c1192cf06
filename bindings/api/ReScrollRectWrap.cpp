// Wrapper of ReScrollRect: its drag callbacks callable, its eight delegate fields, the constructors
// of its delegate types (also written again in its module by the binder); and of UIIsleCtrl.
#include <memory>

#include "bindings/api/ListWraps.h"
#include "engine/ui/EventData.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/lists/ReScrollRect.h"
#include "ui/lists/UIIsleCtrl.h"

namespace bindings::wrap {

namespace {
using R = ::ReScrollRect;
// Scripts get their own copy of the pointer event: one they keep never points at the input
// module's state after the call.
using EventArg = std::shared_ptr<engine::PointerEventData>;
using Plain = lua::Delegate<void()>;
using WithEvent = lua::Delegate<void(EventArg)>;

// The native fields hold these when a script set them, so reading gives the script's delegate back.
struct PlainCall {
    // Held by value, so the native field shares in keeping the script's delegate for as long as it
    // holds this object.
    Plain d;
    void operator()() const { d(); }
};
struct EventCall {
    WithEvent d;
    // A fresh copy is made at each call, so what a script changes in its event does not reach the
    // native one.
    void operator()(engine::PointerEventData& e) const { d(std::make_shared<engine::PointerEventData>(e)); }
};

// Turns a native callback field into a delegate for scripts: empty stays empty, a script's own
// delegate comes back as it was set, and a native callable is wrapped.
template <class F>
Plain ReadPlain(const F& field) {
    if (!field) return {};
    // target matches the exact stored type, so this finds just what WritePlain put there; any
    // other callable gives null and falls through.
    if (const auto* call = field.template target<PlainCall>()) return call->d;
    return Plain::From(field);
}
template <class F>
void WritePlain(F& field, const Plain& d) {
    // An empty delegate must become an empty field. Wrapped in PlainCall it would make the field
    // test as set, and a later call would run an empty delegate.
    field = d ? F(PlainCall{d}) : F();
}
// The counterpart of ReadPlain for callbacks that take the event; it also has to bridge the
// script's shared copy and the native reference.
template <class F>
WithEvent ReadEvent(const F& field) {
    if (!field) return {};
    if (const auto* call = field.template target<EventCall>()) return call->d;
    // The field is captured by value, so the delegate still works after the component's field has
    // been changed or cleared.
    return WithEvent::From([field](EventArg e) {
        // The native callable takes a reference, so a call from a script with nil is dropped here
        // instead of dereferencing null.
        if (e) field(*e);
    });
}
template <class F>
void WriteEvent(F& field, const WithEvent& d) {
    field = d ? F(EventCall{d}) : F();
}

// Field is a member pointer given as a template argument, so the lambdas need no capture and can
// themselves be template arguments of Var.
template <auto Field>
void PlainVar(lua::LuaState& L, const char* name) {
    lua::engine_wrap::Var<[](R& r) { return ReadPlain(r.*Field); }, [](R& r, Plain d) { WritePlain(r.*Field, d); }>(L, name);
}
template <auto Field>
void EventVar(lua::LuaState& L, const char* name) {
    lua::engine_wrap::Var<[](R& r) { return ReadEvent(r.*Field); }, [](R& r, WithEvent d) { WriteEvent(r.*Field, d); }>(L, name,
                                                                                                          {"eventData"});
}

// The constructors in the order the class lists them; the registry writes them again in its order.
void ClassConstructors(lua::LuaState& L) {
    // The two arrays are paired by index and the loop below runs to a literal 4: a name added to
    // one needs its partner in the other and a new bound.
    const char* plain[] = {"OnScrollExit", "OnScrollDrag", "OnScrollEndDrag", "OnScrollBeginDrag"};
    const char* event[] = {"OnScrollExitWithParam", "OnScrollDragWithParam", "OnScrollEndDragWithParam",
                           "OnScrollBeginDragWithParam"};
    for (int i = 0; i < 4; ++i) {
        // The event form goes in before the plain one, so the order runs OnScrollExitWithParam,
        // OnScrollExit, OnScrollDragWithParam and so on, eight entries in all.
        lua::RegDelegate<WithEvent>(L, event[i]);
        lua::RegDelegate<Plain>(L, plain[i]);
    }
}
}  // namespace

void ReScrollRect(lua::LuaState& L) {
    using namespace lua::engine_wrap;
    BeginComponent<R, engine::ScrollRect>(L, "ReScrollRect");
    L.Describe(
        "The engine's scroll view, which also reports its drags: `OnPointerDown` at a drag's start, "
        "`OnPointerDrag` at every step, `OnPointerUp` at its end and `OnExit` when the finger leaves it, each with "
        "no arguments; the `...WithParam` forms get the pointer event.");
    // The native handler takes a reference, so a nil event makes the call do nothing. The three
    // handlers after it follow the same rule.
    Fn<[](R& r, engine::PointerEventData* e) {
        if (e != nullptr) r.OnBeginDrag(*e);
    }>(L, "OnBeginDrag", {"eventData"});
    Fn<[](R& r, engine::PointerEventData* e) {
        if (e != nullptr) r.OnEndDrag(*e);
    }>(L, "OnEndDrag", {"eventData"});
    Fn<[](R& r, engine::PointerEventData* e) {
        if (e != nullptr) r.OnDrag(*e);
    }>(L, "OnDrag", {"eventData"});
    Fn<[](R& r, engine::PointerEventData* e) {
        if (e != nullptr) r.OnPointerExit(*e);
    }>(L, "OnPointerExit", {"eventData"});
    PlainVar<&R::OnPointerDown>(L, "OnPointerDown");
    EventVar<&R::OnPointerDownWithParam>(L, "OnPointerDownWithParam");
    PlainVar<&R::OnPointerUp>(L, "OnPointerUp");
    EventVar<&R::OnPointerUpWithParam>(L, "OnPointerUpWithParam");
    PlainVar<&R::OnPointerDrag>(L, "OnPointerDrag");
    EventVar<&R::OnPointerDragWithParam>(L, "OnPointerDragWithParam");
    PlainVar<&R::OnExit>(L, "OnExit");
    EventVar<&R::OnExitWithParam>(L, "OnExitWithParam");
    // Has to run before EndClass, so that the delegate constructors land in this class's table.
    ClassConstructors(L);
    L.EndClass();
}

// The name comes from the caller, so one routine can write the constructor of this delegate type
// under any of its names.
void ReScrollRect_Callback(lua::LuaState& L, const char* name) { lua::RegDelegate<Plain>(L, name); }

void ReScrollRect_EventCallback(lua::LuaState& L, const char* name) { lua::RegDelegate<WithEvent>(L, name); }

void UIIsleCtrl(lua::LuaState& L) {
    using T = ::UIIsleCtrl;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "UIIsleCtrl");
    L.Describe("Hands out marker objects from its pool (`GetPointer`) and takes them back (`ReleasePointer`); "
               "`CellScrolledAction()` runs when the cell scroll view it watches moves.");
    Fn<&T::GetPointer>(L, "GetPointer");
    Fn<&T::ReleasePointer>(L, "ReleasePointer", {"marker"});
    // The same member pointer serves as getter and setter, so scripts can both call the stored
    // function and replace it.
    Var<&T::CellScrolledAction, &T::CellScrolledAction>(L, "CellScrolledAction");
    L.EndClass();
}

}  // namespace bindings::wrap

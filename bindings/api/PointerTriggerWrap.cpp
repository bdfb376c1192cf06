// Wrapper of PointerTrigger: its click handler and its event.
#include "bindings/api/PointerWraps.h"
#include "lua/engine/WrapKit.h"
#include "ui/input/EventPass.h"

namespace bindings::wrap {

void PointerTrigger(lua::LuaState& L) {
    using T = ::PointerTrigger;
    using namespace lua::engine_wrap;
    BeginComponent<T, engine::Behaviour>(L, "PointerTrigger");
    L.Describe("A click on the element (and nothing else: no press, release or drag) raises `OnClick`, whose "
               "listeners the template or a script adds.");
    // The event is not passed on, so a script may call it without one.
    L.RegFunction("OnPointerClick", lua::Method<[](T& t, engine::PointerEventData* e) {
                      engine::PointerEventData none;
                      t.OnPointerClick(e != nullptr ? *e : none);
                  }>::Call,
                  {"eventData"});
    // Assigning another trigger's event takes its listeners; nil leaves no event, and clicks then
    // do nothing.
    L.RegVar("OnClick", lua::Getter<[](T& t) { return t.OnClick.get(); }>::Call,
             lua::Setter<[](T& t, T::Event* e) {
                 if (e == nullptr) {
                     t.OnClick.reset();
                 } else if (e != t.OnClick.get()) {
                     t.OnClick = std::make_shared<T::Event>(*e);
                 }
             }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap

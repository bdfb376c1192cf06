#pragma once

// UI events seen from Lua: listeners are Lua functions or delegates, and a listener added with a
// delegate is removed with any equal delegate (the same function and self table).

#include <vector>

#include "engine/ui/UIEvent.h"
#include "lua/LuaDelegate.h"
#include "lua/engine/WrapKit.h"

namespace lua::engine_wrap {

// The engine action standing for one script delegate on one event: equal delegates map to the
// same action, so RemoveListener finds what AddListener put in. Entries leave with their
// listener (RemoveListener, RemoveAllListeners).
template <class... A>
class ListenerTable {
public:
    using D = Delegate<void(A...)>;
    using Action = engine::Action<A...>;

    static Action For(const void* event, const D& d) {
        for (const Entry& e : entries()) {
            if (e.event == event && e.delegate == d) return e.action;
        }
        Action action([d](A... args) { d(args...); });
        entries().push_back({event, d, action});
        return action;
    }
    static void Forget(const void* event, const D& d) {
        std::erase_if(entries(), [&](const Entry& e) { return e.event == event && e.delegate == d; });
    }
    static void ForgetAll(const void* event) {
        std::erase_if(entries(), [&](const Entry& e) { return e.event == event; });
    }

private:
    struct Entry {
        const void* event;
        D delegate;
        Action action;
    };
    static std::vector<Entry>& entries() {
        static std::vector<Entry> list;
        return list;
    }
};

template <class... A>
void RegisterUiEvent(LuaState& s, const char* name) {
    using E = engine::UIEvent<A...>;
    using D = Delegate<void(A...)>;
    BeginClass<E, RootObject>(s, name);
    using T = ListenerTable<A...>;
    s.RegFunction("AddListener", Method<[](E& e, D d) {
                      if (d) e.AddListener(T::For(&e, d));
                  }>::Call);
    s.RegFunction("RemoveListener", Method<[](E& e, D d) {
                      if (!d) return;
                      e.RemoveListener(T::For(&e, d));
                      T::Forget(&e, d);
                  }>::Call);
    s.RegFunction("RemoveAllListeners", Method<[](E& e) {
                      e.RemoveAllListeners();
                      T::ForgetAll(&e);
                  }>::Call);
    s.RegFunction("Invoke", Method<[](E& e, A... args) { e.Invoke(args...); }>::Call);
    s.RegFunction("GetListenerCount", Method<[](E& e) { return e.GetListenerCount(); }>::Call);
    s.RegFunction("New", Constructors<Ctor<E>>::Call);
    s.EndClass();
}

}  // namespace lua::engine_wrap

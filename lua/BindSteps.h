#pragma once

#include <span>

#include "lua/LuaState.h"

namespace lua {

// One step of a registration walk: open a module (null name: the global table), close one, or run
// a wrapper's Register. The binder's order is then a static array, one line per class.
struct BindStep {
    enum Kind { Open, Close, Register } kind;
    const char* name = nullptr;
    void (*reg)(LuaState&) = nullptr;
};

constexpr BindStep OpenModule(const char* name) { return {BindStep::Open, name, nullptr}; }
constexpr BindStep CloseModule() { return {BindStep::Close, nullptr, nullptr}; }
constexpr BindStep Reg(void (*reg)(LuaState&)) { return {BindStep::Register, nullptr, reg}; }

inline void RunBindSteps(LuaState& state, std::span<const BindStep> steps) {
    for (const BindStep& s : steps) {
        switch (s.kind) {
            case BindStep::Open: state.BeginModule(s.name); break;
            case BindStep::Close: state.EndModule(); break;
            case BindStep::Register: s.reg(state); break;
        }
    }
}

}  // namespace lua

#pragma once
// The script host as the framework beneath it sees it: the one Lua state, a chunk runner, calls by
// function name and a collection. The host's Lua manager implements it; code below the host finds
// it in the facade's manager registry under the Lua manager's name, so no lower folder names the
// host's classes.
#include <optional>
#include <string>
#include <vector>

#include "core/LuaValue.h"

namespace lua {
class LuaState;
}

namespace AppFramework {

class IScriptHost {
public:
    // None until the state is made, and again once it is closed.
    virtual lua::LuaState* state() const = 0;
    // Runs the text as a chunk; nothing without a state.
    virtual void DoString(const std::string& chunk) = 0;
    // Never raises: a missing function gives none, a failing call is logged.
    virtual std::optional<std::vector<LuaValue>> CallFunction(const std::string& name, const LuaArgs& args = {}) = 0;
    virtual void LuaGC() = 0;

    // The registered Lua manager, or none (also when its name holds a manager of another class).
    static IScriptHost* Find();

protected:
    ~IScriptHost() = default;
};

}  // namespace AppFramework

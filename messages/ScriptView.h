#pragma once
// The scripts' view of a player or guild object. The script host makes it (LuaPlayer, LuaGuild)
// through the owner's view factory; the owner keeps the one view it made for the rest of the
// process and hands it to the scripts as the first argument of its Lua calls.
#include "core/LuaValue.h"

class ScriptView {
public:
    virtual ~ScriptView() = default;
};

// The view as an argument of a script call; nil while there is none.
inline AppFramework::LuaValue ScriptViewArg(ScriptView* view) {
    if (view == nullptr) return AppFramework::LuaValue{};
    return AppFramework::LuaObject(view);
}

#pragma once
// The one guild object of the process (the player's guild): base information and the synced
// values and variables. Never destroyed or replaced; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "messages/ScriptView.h"
#include "messages/SyncedValues.h"

class Guild {
public:
    static Guild& Self();
    static std::function<std::unique_ptr<ScriptView>(Guild&)>& ViewFactory();

    // Empties the values and variables; the base information stays.
    void Init();
    GuildValues& GetValues() { return values_; }
    GuildVars& GetVars() { return vars_; }
    ScriptView* GetLua();
    // "Guild"."OnRelease"(view).
    void Release();
    // As made: no view, empty tables, no base information (a fresh process, for tests).
    static void ResetForTests();

    std::uint64_t id = 0;
    std::optional<std::string> name;
    std::int32_t level = 0;
    std::optional<std::string> declaration;
    std::int32_t joinlimit = 0;
    std::int32_t needapprove = 0;
    std::int32_t flag = 0;

private:
    Guild();

    std::unique_ptr<ScriptView> lua_;
    GuildValues values_;
    GuildVars vars_;
};

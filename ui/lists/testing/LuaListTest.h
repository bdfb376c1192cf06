#pragma once
// The list components' tests: a real Lua state with the bindings, the game manager and the engine
// set up (touches reach the event system), and a script-side recorder the callbacks write to.
#include <string>

#include "bindings/testing/TestSupport.h"
#include "engine/app/EngineSetup.h"
#include "ui/lists/ListsInstall.h"

namespace liststest {

class LuaListTest : public bindingstest::BoundLuaHostTest {
protected:
    void BeforeStart() override {
        engine::SetUpEngine();
        ui::RegisterListComponents();
    }
    void SetUp() override {
        BoundLuaHostTest::SetUp();
        // rec(...) appends one entry: its arguments joined by commas, objects by name, tables by tag.
        lua->DoString(R"(
            log = {}
            function rec(...)
                local parts = {}
                for i = 1, select('#', ...) do
                    local v = select(i, ...)
                    if type(v) == 'userdata' then parts[#parts + 1] = v.name
                    elseif type(v) == 'table' then parts[#parts + 1] = v.tag or 'table'
                    else parts[#parts + 1] = tostring(v) end
                end
                log[#log + 1] = table.concat(parts, ',')
            end)");
    }
    // The entries recorded since the last call, separated by " | ".
    std::string Recorded() {
        std::string out = Eval("table.concat(log, ' | ')");
        lua->DoString("log = {}");
        return out;
    }
};

}  // namespace liststest

#pragma once
// A Lua host started as the game starts it, for the tests of components the scripts drive: the
// system's bindings registered with a new state (InitStart), and before that the game manager in
// the facade and, for the pooled components, its pool module behind the resource hooks' lookup
// (as the composition root has it). A fixture sets its engine up in BeforeStart (component names,
// screen, engine services) and builds its scene (a canvas) after SetUp.
#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bindings/LuaBinder.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "resources/ResourceHooks.h"
#include "runtime/pools/PoolModule.h"

namespace bindingstest {

// A Lua expression giving the members a class table registers itself, sorted: "name:f" for a
// function, "name:r", "name:w" or "name:rw" for a variable by its getter and setter, with "s" added
// when the variable reads on the table itself (a static one). Inherited members live in the base's
// table and are not listed, so the result compares exactly against a class's member list.
inline std::string OwnMembers(const std::string& table) {
    return "(function(t) local out, g, s, vars = {}, rawget(t, '.get') or {}, rawget(t, '.set') or {}, {} "
           "for k, v in pairs(t) do if type(k) == 'string' and type(v) == 'function' and k:sub(1, 1) ~= '.' "
           "and (k:sub(1, 2) ~= '__' or k == '__eq' or k == '__tostring') then out[#out + 1] = k .. ':f' end end "
           "for k in pairs(g) do vars[k] = true end for k in pairs(s) do vars[k] = true end "
           "for k in pairs(vars) do local kind = (g[k] and 'r' or '') .. (s[k] and 'w' or '') "
           "if g[k] and pcall(function() return t[k] end) then kind = kind .. 's' end out[#out + 1] = k .. ':' .. kind end "
           "table.sort(out) return table.concat(out, ' ') end)(" +
           table + ")";
}

// The words of a member list in OwnMembers' order, so a list can be written in the class's own order.
inline std::string Sorted(const std::string& words) {
    std::istringstream in(words);
    std::vector<std::string> list{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    std::sort(list.begin(), list.end());
    std::string out;
    for (const auto& w : list) out += (out.empty() ? "" : " ") + w;
    return out;
}

// What stands in the facade when the state starts.
enum class HostStart {
    Bare,             // the Lua manager only
    WithGameManager,  // and the game manager
    WithPools,        // and its pool module behind ResourceHooks::findGameModule
};

class BoundLuaHostTest : public coretest::LuaHostTest {
protected:
    explicit BoundLuaHostTest(HostStart start = HostStart::WithGameManager) : start_(start) {}

    void SetUp() override {
        LuaHostTest::SetUp();
        BeforeStart();
        services().binder = &LuaBinder::Bind;
        if (start_ != HostStart::Bare) gm = AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
        if (start_ == HostStart::WithPools) {
            ResourceHooks::findGameModule = [](const std::string& name) -> GameModule* {
                auto* manager = AppFacade::Instance().GetManager<AppFramework::GameManager>(ManagerName::Game);
                return manager ? manager->GetGameModule(name) : nullptr;
            };
        }
        lua->InitStart();
    }
    void TearDown() override {
        LuaHostTest::TearDown();
        if (start_ == HostStart::WithPools) ResourceHooks::Reset();
    }
    // The fixture's engine, before the state starts.
    virtual void BeforeStart() {}

    GameBase::PoolModule* pools() { return dynamic_cast<GameBase::PoolModule*>(gm->GetGameModule("PoolModule")); }

    AppFramework::GameManager* gm = nullptr;

private:
    HostStart start_;
};

}  // namespace bindingstest

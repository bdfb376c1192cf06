#pragma once
// A Lua host started as the game starts it, for the tests of components the scripts drive: the
// system's bindings registered with a new state (InitStart), and before that the game manager in
// the facade and, for the pooled components, its pool module behind the resource hooks' lookup
// (as the composition root has it). A fixture sets its engine up in BeforeStart (component names,
// screen, engine services) and builds its scene (a canvas) after SetUp.
#include <string>

#include "bindings/LuaBinder.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "resources/ResourceHooks.h"
#include "runtime/pools/PoolModule.h"

namespace bindingstest {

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

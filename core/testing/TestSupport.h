#pragma once
// Shared set-up of the core's tests: a data path in a temporary folder and frame stepping.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "core/ScriptHost.h"
#include "engine/app/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace coretest {

inline void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(dt);
}

template <class T, class I>
T& StandIn(std::unique_ptr<I>& slot) {
    return dynamic_cast<T&>(*slot);
}

// A script host without a state: each call by name is answered by `answer` (none: no function).
class AnsweringHost final : public AppFramework::IScriptHost {
public:
    using Answer = std::function<std::optional<std::vector<AppFramework::LuaValue>>(const std::string& name,
                                                                                 const AppFramework::LuaArgs& args)>;
    explicit AnsweringHost(Answer answer) : answer_(std::move(answer)) {}
    lua::LuaState* state() const override { return nullptr; }
    void DoString(const std::string&) override {}
    std::optional<std::vector<AppFramework::LuaValue>> CallFunction(const std::string& name,
                                                                    const AppFramework::LuaArgs& args) override {
        return answer_(name, args);
    }
    void LuaGC() override {}

private:
    Answer answer_;
};

// Each test runs in its own process, so the process-wide singletons start fresh; this fixture
// only points the persistent data path at a temporary folder.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from the stand-ins, whatever an earlier test in the process installed.
        ResetToStandIns(services());
        engine::Application::SetPersistentDataPath(temp.path().string());
        engine::Application::SetDataPath(temp.path().string());
    }
    AppFramework::StandInResources& resources() { return StandIn<AppFramework::StandInResources>(services().resources); }
    AppFramework::StandInLogin& login() { return StandIn<AppFramework::StandInLogin>(services().login); }
    AppFramework::StandInSdk& sdk() { return StandIn<AppFramework::StandInSdk>(services().sdk); }
    AppFramework::StandInLaunch& launch() { return StandIn<AppFramework::StandInLaunch>(services().launch); }
    AppFramework::StandInUi& ui() { return StandIn<AppFramework::StandInUi>(services().ui); }
    static AppFramework::CoreServices& services() { return AppFramework::CoreServices::Get(); }

    base::testing::TempDir temp{"orbit-core"};
    engine::LogCapture log;
};

}  // namespace coretest

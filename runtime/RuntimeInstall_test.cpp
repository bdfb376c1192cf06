#include "runtime/RuntimeInstall.h"

#include <gtest/gtest.h>

#include "core/CoreServices.h"
#include "runtime/pools/PoolModule.h"
#include "runtime/timers/ScriptTimer.h"

namespace {

TEST(RuntimeInstallTest, CoreCreatesOurModulesAndRoutesTheScriptCallback) {
    runtime::InstallRuntime();
    auto& services = AppFramework::CoreServices::Get();
    EXPECT_NE(std::dynamic_pointer_cast<GameBase::PoolModule>(services.gameModule("PoolModule")), nullptr);
    auto normal = std::dynamic_pointer_cast<NormalScriptTimer>(services.gameModule("NormalScriptTimer"));
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(services.gameModule("MessageManager"), nullptr);  // the others are still core's

    std::vector<double> fired;
    services.setTimePointCallback([&](double p, bool) { fired.push_back(p); });
    normal->Register(1);
    for (std::uint64_t tick = 1; tick <= 3; ++tick) normal->OnUnscaledFixedUpdate(tick);
    EXPECT_EQ(fired, (std::vector<double>{1.0}));
}

}  // namespace

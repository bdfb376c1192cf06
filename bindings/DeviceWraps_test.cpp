// The device tool, its memory level and the push manager as the scripts reach them.
#include <gtest/gtest.h>

#include "bindings/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "platform/DeviceTool.h"
#include "platform/testing/TestSupport.h"
#include "sdk/push/SDKPushMgr.h"

namespace {

// The members lua and Eval come from the base fixture. Eval hands its result back as text, so
// numbers and booleans are compared as strings such as "1" and "true".
class DeviceWrapsTest : public bindingstest::BoundLuaHostTest {
protected:
    DeviceWrapsTest() : BoundLuaHostTest(bindingstest::HostStart::Bare) {}
    // The tool's state is class-wide: each test starts from the untouched class.
    void BeforeStart() override { DeviceTool::ResetForTest(); }
};

TEST_F(DeviceWrapsTest, DeviceToolMembersAndTheMemoryLevelEnumeration) {
    // Memory and screen size are set by hand before the first read because the values below derive
    // from them: 1536 gives Medium, whose number is 1.
    engine::SystemInfo::SetSystemMemorySize(1536);
    engine::Screen::SetResolution(1920, 1080, true);
    EXPECT_EQ(Eval("DeviceTool.MemoryLevel == DeviceLevel.Medium"), "true");
    EXPECT_EQ(Eval("DeviceLevel.IntToEnum(2) == DeviceLevel.High"), "true");
    EXPECT_EQ(Eval("DeviceLevel.ToInt(DeviceTool.MemoryLevel)"), "1");
    EXPECT_EQ(Eval("DeviceTool.RawResolution.width"), "1920");
    EXPECT_EQ(Eval("DeviceTool.iOSGeneration"), "Unknown");
    lua->DoString("DeviceTool.ApplyGraphicLevel(2)");
    // Level 2 brings the width to 1334 and the height follows the 1920:1080 shape: 1334 * 1080 /
    // 1920 = 750.375. The expected 751 is the next whole number, not the truncated 750.
    EXPECT_EQ(Eval("DeviceTool.RealWidth .. 'x' .. DeviceTool.RealHeight"), "1334x751");
    // A limit the scripts set past the table: later levels read nothing and change nothing.
    lua->DoString("DeviceTool.MaxResolutionLv = 9 DeviceTool.ApplyGraphicLevel(1) DeviceTool.ResolutionLevel(6)");
    // The limit is stored as given, without clamping, so the two level calls ran against 9 and
    // still left the width at 1334.
    EXPECT_EQ(Eval("DeviceTool.MaxResolutionLv"), "9");
    EXPECT_EQ(Eval("DeviceTool.RealWidth"), "1334");
    // The result goes into a global because a local would be gone when the next chunk reads it.
    lua->DoString("ok = pcall(function() DeviceTool.MemoryLevel = DeviceLevel.Low end)");
    EXPECT_EQ(Eval("ok"), "false") << "read-only";
    EXPECT_EQ(Eval("DeviceTool.New() ~= nil"), "true");
}

TEST_F(DeviceWrapsTest, MembersHaveTheirKinds) {
    // After the colon, f marks a function, r a readable and w a writable variable, and s one that
    // is reached on the table itself instead of on an instance.
    struct Case {
        const char* table;
        const char* members;
    } cases[] = {
        {"DeviceTool",
         "ApplyGraphicLevel:f ResolutionLevel:f SetResolution:f KeepResolution:f SetShaerLodLevel:f SetAntiAliasing:f "
         "EnableAntiAliasing:f PowerSaveMode:f SetTextureQuality:f New:f __tostring:f MaxResolutionLv:rws "
         "RelResolution:rs RealWidth:rs RealHeight:rs RawResolution:rs IsLowAndroidLevel:rs MemoryLevel:rs "
         "iOSGeneration:rs DeviceModel:rs GPUName:rs eAALevel:rs"},
        {"SDKPushMgr",
         "DisableDebug:f ShowNotifyDelay:f CancelNotify:f ShowNotifyWhenRepeat:f ToggleOnBootUpAuto:f "
         "TogglePushSets:f __eq:f __tostring:f"},
        {"DeviceLevel", "Low:rs Medium:rs High:rs IntToEnum:f ToInt:f __tostring:f"},
    };
    // Both sides are sorted, so the order in the strings above is free, but a missing member, an
    // extra one or a changed kind fails the comparison.
    for (const auto& c : cases) EXPECT_EQ(Eval(bindingstest::OwnMembers(c.table)), bindingstest::Sorted(c.members)) << c.table;
    // Every function of the device tool is called on the table itself (the screen is put back after).
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A result of "true" shows that the call raised no error; it says nothing about its effect.
    for (const char* call : {"ApplyGraphicLevel(3)", "ResolutionLevel(1)", "SetResolution(800, 600)", "KeepResolution()",
                             "SetShaerLodLevel(200)", "SetAntiAliasing(3)", "EnableAntiAliasing(false)",
                             "PowerSaveMode(true)", "SetTextureQuality(0)"}) {
        EXPECT_EQ(Eval(std::string("pcall(function() DeviceTool.") + call + " end)"), "true") << call;
    }
    engine::Screen::SetResolution(width, height, true);
    EXPECT_EQ(Eval("DeviceTool.eAALevel"), "2") << "the anti-aliasing level has no table: its number";
}

TEST_F(DeviceWrapsTest, PushManagerOperationsReachTheDevice) {
    platformtest::PushClient client;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    SDKPushMgr::SetPushClassName(PushDeviceClass::kClassName);
    auto* push = AppFacade::Instance().AddManager<SDKPushMgr>("PushMgr");
    push->pushDisabled = false;
    push->setupDone = true;  // registered already: only the script's calls reach the device
    lua->DoString("push = AppFramework.LuaHelper.GetPushManager()");
    EXPECT_EQ(Eval("push == AppFramework.LuaHelper.GetPushManager()"), "true");
    // Three calls go out but two are recorded on the device: DisableDebug ends in the manager's
    // own flag, checked last.
    lua->DoString("push:ShowNotifyWhenRepeat(3, 'daily', 10, 20) push:TogglePushSets(1, false) push:DisableDebug(true)");
    auto& device = client.device();
    // An assertion, not an expectation: the next line indexes calls[0] and must not run on an
    // empty list.
    ASSERT_EQ(device.calls.size(), 2u);
    // The leading 3 of the script call is not among the arguments passed on.
    EXPECT_EQ(device.calls[0].args, (engine::JavaArgs{std::string("daily"), std::int64_t{10}, std::int64_t{20}}));
    EXPECT_FALSE(device.pushSets.at(1));
    EXPECT_TRUE(push->pushLogDisabled);
}

}  // namespace

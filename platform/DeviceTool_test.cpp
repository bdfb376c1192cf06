/*
 * Checks the device measurements and the settings derived from them against tables of cases,
 * reading the results back from the engine. Most tests start from a helper that forgets earlier
 * measurements and sets a native screen and memory size. Engine settings are global and survive
 * that reset, so tests first give them a value that the expected result differs from, which shows
 * whether a call wrote them. The memory test also needs a simulated phone, since the SDK level
 * comes through the Java bridge.
 */
#include "platform/DeviceTool.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Shader.h"
#include "fx/DynamicResolution.h"
#include "platform/testing/TestSupport.h"

namespace {

// A device with this native screen, nothing measured yet.
void Device(int width, int height, int memoryMb = 4096) {
    // Forgetting the old raw size makes the next read take the screen set here as native.
    DeviceTool::ResetForTest();
    engine::Screen::SetResolution(width, height, true);
    engine::SystemInfo::SetSystemMemorySize(memoryMb);
}

// The rows sit on both sides of each limit: 1024 against 1025 MB, 2048 against 2049 MB, and SDK 18
// and 20 around the one low level, 19.
TEST(DeviceToolTest, MemoryLevelFollowsTheMemorySizeUnlessTheAndroidLevelIsLow) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    struct Case {
        int memory, sdk;
        DeviceLevel level;
    } cases[] = {
        {1024, 33, DeviceLevel::Low},  {1025, 33, DeviceLevel::Medium}, {2048, 33, DeviceLevel::Medium},
        {2049, 33, DeviceLevel::High}, {8192, 19, DeviceLevel::Low},    {8192, 18, DeviceLevel::High},
        {8192, 20, DeviceLevel::High},
    };
    {
        // The SDK level is the phone's OS build field, read through the Java bridge.
        platformtest::Phone phone;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.memory) + " MB, SDK " + std::to_string(c.sdk));
            DeviceProfile profile;
            profile.memoryMb = c.memory;
            profile.sdkLevel = c.sdk;
            phone.device().SetProfile(profile);
            phone.device().ApplyProfile();
            // Without this the level cached by the previous row would be returned for every later
            // one.
            DeviceTool::ResetForTest();
            engine::LogCapture log;
            EXPECT_EQ(DeviceTool::MemoryLevel(), c.level);
            EXPECT_TRUE(log.Contains(engine::LogType::Log, "[DeviceTool]android version:" + std::to_string(c.sdk)));
            EXPECT_TRUE(log.Contains(engine::LogType::Log, std::string("[DeviceTool]DeviceLevel:") + DeviceLevelName(c.level) +
                                                                ", memory:" + std::to_string(c.memory)));
            engine::LogCapture again;
            // 512 MB would measure as Low, so an unchanged answer for the Medium and High rows
            // proves the cached level is used.
            engine::SystemInfo::SetSystemMemorySize(512);
            EXPECT_EQ(DeviceTool::MemoryLevel(), c.level) << "measured once";
            EXPECT_TRUE(again.entries().empty()) << "a second read neither asks the SDK level nor logs";
        }
        // Off Android the SDK level is never the low one, whatever the build class says.
        DeviceProfile old;
        old.sdkLevel = 19;
        phone.device().SetProfile(old);
        phone.device().ApplyProfile();
        // The phone still reports 19 here; only the platform differs between the two checks.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        EXPECT_FALSE(DeviceTool::IsLowAndroidLevel());
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        EXPECT_TRUE(DeviceTool::IsLowAndroidLevel());
    }
    // An Android runtime whose build class cannot be read answers 0.
    engine::LogCapture log;
    // The phone went out of scope above, and the level now reads as 0 although the platform is
    // still Android.
    EXPECT_FALSE(DeviceTool::IsLowAndroidLevel());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[DeviceTool]android version:0"));
    // The platform is global, so it is set back from Android for the tests that follow.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

TEST(DeviceToolTest, GraphicLevelsFitTheTableRowToTheScreenAndNeverAskForMoreThanIt) {
    struct Case {
        int rawWidth, rawHeight, level, width, height, lod;
    } cases[] = {
        {1920, 1080, 2, 1334, 751, 200},  {1920, 1080, 1, 1920, 1080, 300}, {2340, 1080, 3, 1268, 585, 100},
        {2340, 1080, 2, 1625, 750, 200},  {2048, 1536, 2, 1334, 1001, 200}, {1280, 720, 2, 1280, 720, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rawWidth) + "x" + std::to_string(c.rawHeight) + " level " + std::to_string(c.level));
        Device(c.rawWidth, c.rawHeight);
        // -1 is none of the expected ceilings, so a match shows that this row set it.
        engine::Shader::SetGlobalMaximumLOD(-1);
        DeviceTool::ApplyGraphicLevel(c.level);
        EXPECT_EQ(DeviceTool::targetWidth(), c.width);
        EXPECT_EQ(DeviceTool::targetHeight(), c.height);
        EXPECT_EQ(engine::Screen::width(), c.width);
        EXPECT_EQ(engine::Screen::height(), c.height);
        // The dynamic resolution must get the same upper bound as the screen.
        EXPECT_EQ(DynamicResolution::maxWidth(), c.width);
        EXPECT_EQ(DynamicResolution::maxHeight(), c.height);
        EXPECT_EQ(engine::Shader::globalMaximumLOD(), c.lod);
        // By now the screen has the fitted size, so reading the raw size afresh would give that
        // instead.
        EXPECT_EQ(DeviceTool::RawResolution().width, c.rawWidth) << "the raw size stays the first one seen";
    }
}

// With 4096 MB only level 3 reduces textures; 1024 MB measures as Low and reduces them at every
// level.
TEST(DeviceToolTest, TextureLimitFollowsTheLevelAndIsAlwaysReducedOnLowMemory) {
    struct Case {
        int memory, level, limit;
    } cases[] = {
        {4096, 0, 0}, {4096, 1, 0}, {4096, 2, 0}, {4096, 3, 1}, {1024, 0, 1}, {1024, 1, 1}, {1024, 2, 1}, {1024, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.memory) + " MB level " + std::to_string(c.level));
        Device(1920, 1080, c.memory);
        // 5 is never an expected limit, so both 0 and 1 prove a write.
        engine::QualitySettings::SetMasterTextureLimit(5);
        DeviceTool::ApplyGraphicLevel(c.level);
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), c.limit);
    }
}

TEST(DeviceToolTest, RowsAndLevelsOutsideTheTableChangeNothing) {
    // MaxResolutionLv is the scripts' to write: a level or row past the four rows reads nothing.
    struct Case {
        // Level and row are tried separately. With a limit of 10, level 1 maps to row 9, inside
        // the limit but past the table; with a limit of 2, level 3 maps to row -1, and row 3
        // exceeds the limit itself.
        int maxLevel, level, row;
    } cases[] = {
        {4, -1, 0}, {4, 4, 5}, {10, 1, 9}, {10, 0, 10}, {2, 3, 3}, {-5, 0, -5}, {1000000, 3, 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.maxLevel) + " level " + std::to_string(c.level));
        Device(1920, 1080);
        engine::Shader::SetGlobalMaximumLOD(-1);
        engine::QualitySettings::SetMasterTextureLimit(3);
        // Has to come after Device, whose reset puts the limit back to 4.
        DeviceTool::MaxResolutionLv = c.maxLevel;
        DeviceTool::ApplyGraphicLevel(c.level);
        DeviceTool::ResolutionLevel(c.row);
        // A target still at 0 shows that no resolution was even requested, not merely that the
        // screen kept its size.
        EXPECT_EQ(DeviceTool::targetWidth(), 0);
        EXPECT_EQ(engine::Screen::width(), 1920);
        EXPECT_EQ(engine::Shader::globalMaximumLOD(), -1);
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 3);
    }
}

TEST(DeviceToolTest, KeepResolutionRestoresOnlyAScreenThatLostBothDimensions) {
    Device(1920, 1080);
    // Both dimensions differ from 1920x1080, so the screen changes at once and 1334x751 becomes
    // the target for the steps below.
    DeviceTool::SetResolution(1334, 751);
    ASSERT_EQ(engine::Screen::width(), 1334);
    engine::Screen::SetResolution(1334, 600, true);  // width still matches
    DeviceTool::KeepResolution();
    EXPECT_EQ(engine::Screen::height(), 600);
    engine::Screen::SetResolution(1000, 751, true);  // height still matches
    DeviceTool::KeepResolution();
    EXPECT_EQ(engine::Screen::width(), 1000);
    // Now neither dimension matches the target, the one case in which it is applied again.
    engine::Screen::SetResolution(1920, 1080, true);
    engine::LogCapture log;
    DeviceTool::KeepResolution();
    EXPECT_EQ(engine::Screen::width(), 1334);
    EXPECT_EQ(engine::Screen::height(), 751);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ResolutionScale:(1334, 751)"));
}

TEST(DeviceToolTest, ShaderCeilingAntiAliasingAndFrameRateRows) {
    Device(1920, 1080);
    engine::Shader::SetGlobalMaximumLOD(200);
    engine::LogCapture log;
    // 250 is not an accepted step: the ceiling stays at 200, and the log reports that value.
    DeviceTool::SetShaerLodLevel(250);
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), 200);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[SetShaerLodLevel]200"));

    struct Case {
        int level;      // 0: EnableAntiAliasing(enable) instead
        bool enable;
        AntiAliasingLevel aa;
        int samples;
    } cases[] = {
        {3, false, AntiAliasingLevel::High, 2}, {0, false, AntiAliasingLevel::High, 0}, {0, true, AntiAliasingLevel::High, 2},
        {7, false, AntiAliasingLevel::High, 2}, {2, false, AntiAliasingLevel::Medium, 0}, {0, true, AntiAliasingLevel::Medium, 0},
        {1, false, AntiAliasingLevel::Low, 0},
    };
    // The rows run in order on shared state. Level 7 is unknown and keeps High with the 2 samples
    // of the row before; the enable that follows level 2 finds Medium and leaves 0 samples.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.enable ? " on" : " off"));
        c.level ? DeviceTool::SetAntiAliasing(c.level) : DeviceTool::EnableAntiAliasing(c.enable);
        EXPECT_EQ(DeviceTool::eAALevel(), c.aa);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), c.samples);
    }
    DeviceTool::PowerSaveMode(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    DeviceTool::PowerSaveMode(false);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[PowerSaveMode]60"));
}

}  // namespace

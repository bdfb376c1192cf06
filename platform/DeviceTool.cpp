/*
 * Turns a saved graphics level into engine settings: render size, shader ceiling and texture
 * limit, with separate switches for multisampling and frame rate. ApplyGraphicLevel converts the
 * level to a table row, ResolutionLevel fits that row to the screen's shape, and SetResolution
 * stores the result as the target that KeepResolution can apply again later. The memory level and
 * the raw screen size are measured on first use and then kept in static state. The raw size
 * therefore has to be read before the screen is first resized, or a reduced size would pass for
 * the native one.
 */
#include "platform/DeviceTool.h"

#include <cmath>
#include <string>
#include <variant>

#include "engine/app/AndroidJava.h"
#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Debug.h"
#include "engine/render/Shader.h"
#include "fx/DynamicResolution.h"

// Widths and heights are parallel and indexed by row - 1. Rows 3 and 4 hold the same size, so
// levels 0 and 1 differ in the shader step but not in resolution.
std::array<std::int32_t, 4> DeviceTool::resolutionWidths{1040, 1334, 1920, 1920};
std::array<std::int32_t, 4> DeviceTool::resolutionHeights{585, 750, 1080, 1080};
// The row is this value minus the level: with 4, level 3 picks row 1 (1040x585) and level 1 picks
// row 3 (1920x1080).
std::int32_t DeviceTool::MaxResolutionLv = 4;
std::optional<engine::Resolution> DeviceTool::rawResolution;
std::int32_t DeviceTool::targetWidth_ = 0;
std::int32_t DeviceTool::targetHeight_ = 0;
std::optional<DeviceLevel> DeviceTool::memoryLevel;
AntiAliasingLevel DeviceTool::aaLevel = AntiAliasingLevel::Low;

namespace {
// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + std::string&&.
std::string Pair(int width, int height) {
    std::string text = "(";
    text += std::to_string(width);
    text += ", ";
    text += std::to_string(height);
    text += ')';
    return text;
}

// The Android runtime's SDK level, a static field of its OS build class read through the Java
// bridge. Other platforms, and a runtime whose build class cannot be read, answer 0, never the
// low level.
int AndroidSdkLevel() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return 0;
    try {
        const engine::AndroidJavaClass version("android/os/Build$VERSION");
        // std::get throws when the field does not hold an int; the handler below turns that into 0
        // as well.
        return std::get<int>(version.GetStaticField("SDK_INT", "I"));
    } catch (const std::exception&) {
        return 0;
    }
}

bool RowInTable(std::int32_t row) {
    // The limit can be written from outside, so the array size is checked too; with a limit of 10,
    // row 9 passes the first two tests and would read past the table.
    return row >= 1 && row <= DeviceTool::MaxResolutionLv && row <= static_cast<std::int32_t>(DeviceTool::resolutionWidths.size());
}
}  // namespace

const char* DeviceLevelName(DeviceLevel level) {
    switch (level) {
        case DeviceLevel::Low: return "Low";
        case DeviceLevel::Medium: return "Medium";
        default: return "High";
    }
}

// The bounds are exclusive: 1024 MB is Low, 1025 and 2048 are Medium, 2049 is High. The low
// Android level forces Low whatever the memory, and the stored result means later calls neither
// measure nor log.
DeviceLevel DeviceTool::MemoryLevel() {
    if (!memoryLevel) {
        DeviceLevel level = DeviceLevel::Low;
        const int mb = engine::SystemInfo::systemMemorySize();
        if (!IsLowAndroidLevel()) {
            if (mb > 2048) {
                level = DeviceLevel::High;
            } else if (mb > 1024) {
                level = DeviceLevel::Medium;
            }
        }
        engine::Debug::Log(std::string("[DeviceTool]DeviceLevel:") + DeviceLevelName(level) + ", memory:" + std::to_string(mb));
        memoryLevel = level;
    }
    return *memoryLevel;
}

bool DeviceTool::IsLowAndroidLevel() {
    const int sdk = AndroidSdkLevel();
    engine::Debug::Log("[DeviceTool]android version:" + std::to_string(sdk));
    // Only 19 counts: 18, 20 and the 0 of an unreadable level all give false.
    return sdk == 19;
}

std::string DeviceTool::GPUName() { return engine::SystemInfo::graphicsDeviceName(); }
std::string DeviceTool::DeviceModel() { return engine::SystemInfo::deviceModel(); }

// Headless there is no editor viewport to measure: the screen's own resolution serves.
engine::Resolution DeviceTool::RelResolution() { return engine::Screen::currentResolution(); }

engine::Resolution DeviceTool::RawResolution() {
    if (!rawResolution) {
        rawResolution = RelResolution();
        engine::Debug::Log("RawResolution:" + Pair(rawResolution->width, rawResolution->height));
    }
    return *rawResolution;
}

void DeviceTool::ApplyGraphicLevel(std::int32_t level) {
    // A damaged saved level, or a limit a script moved, must not stop the start-up: no row, no change.
    if (level < 0 || level > 3 || !RowInTable(MaxResolutionLv - level)) return;
    // Level 2 with the default limit gives row 2 and a shader ceiling of 200. Level 0 gives 400,
    // which SetShaerLodLevel does not accept, so the previous ceiling stays.
    ResolutionLevel(MaxResolutionLv - level);
    SetShaerLodLevel((MaxResolutionLv - level) * 100);
    // Passing 2 forces the reduced limit on a low-memory device. Otherwise only level 3 reaches 2;
    // level 0 passes -1, which counts as full quality.
    SetTextureQuality(MemoryLevel() == DeviceLevel::Low ? 2 : level - 1);
}

// Keeps the screen's aspect ratio by widening or heightening the table size. For 1920x1080 and row
// 2 (1334x750) the table is slightly wider in shape, so the height becomes 1334 / 1.7778 = 750.4,
// rounded up to 751.
void DeviceTool::ResolutionLevel(std::int32_t row) {
    if (!RowInTable(row)) return;
    engine::Debug::Log("ResolutionScale:" + std::to_string(row));
    const engine::Resolution raw = RawResolution();
    // A zero height would divide by zero below, and a zero width would give an aspect of 0 to
    // divide by later.
    if (raw.width < 1 || raw.height < 1) return;
    const float screenAspect = static_cast<float>(raw.width) / static_cast<float>(raw.height);
    const float tableWidth = static_cast<float>(resolutionWidths[row - 1]);
    const float tableHeight = static_cast<float>(resolutionHeights[row - 1]);
    const float tableAspect = tableWidth / tableHeight;
    float width = tableWidth;
    float height = tableHeight;
    if (tableAspect < screenAspect) {
        // A 2340x1080 screen with row 1 gives 2.1667 * 585 = 1267.5, rounded up to 1268x585.
        width = screenAspect * tableHeight;
    } else if (tableAspect > screenAspect) {
        height = tableWidth / screenAspect;
    }
    // Reaching the raw size in one dimension resets both, which keeps the aspect: 1280x720 with
    // row 2 would need a width of 1334, so it stays 1280x720.
    if (width >= static_cast<float>(raw.width) || height >= static_cast<float>(raw.height)) {
        width = static_cast<float>(raw.width);
        height = static_cast<float>(raw.height);
    }
    SetResolution(static_cast<std::int32_t>(std::ceil(width)), static_cast<std::int32_t>(std::ceil(height)));
    // Has to follow SetResolution, which writes the two target values passed here.
    DynamicResolution::SetMaxSize(targetWidth_, targetHeight_);
}

// The target is stored even when KeepResolution then leaves the screen alone because one dimension
// already matches.
void DeviceTool::SetResolution(std::int32_t width, std::int32_t height) {
    targetWidth_ = width;
    targetHeight_ = height;
    engine::Debug::Log("Resolution:" + std::to_string(width) + "," + std::to_string(height));
    KeepResolution();
}

void DeviceTool::KeepResolution() {
    // Zero means no size has been requested yet.
    if (targetWidth_ < 1 || targetHeight_ < 1) return;
    const engine::Resolution current = RelResolution();
    // Only a screen that lost both dimensions is changed.
    if (current.width == targetWidth_ || current.height == targetHeight_) return;
    engine::Debug::Log("ResolutionScale:" + Pair(targetWidth_, targetHeight_));
    engine::Screen::SetResolution(targetWidth_, targetHeight_, true);
}

void DeviceTool::SetTextureQuality(std::int32_t quality) {
    // Qualities of 2 and above set the limit to 1; lower ones, negative included, set it to 0.
    engine::QualitySettings::SetMasterTextureLimit(quality >= 2 ? 1 : 0);
    engine::Debug::Log("[SetTextureQuality]" + std::to_string(engine::QualitySettings::masterTextureLimit()));
}

void DeviceTool::SetShaerLodLevel(std::int32_t lod) {
    // Other values leave the ceiling as it was, and the log line reports the value in force, not
    // the one asked for.
    if (lod == 100 || lod == 200 || lod == 300) engine::Shader::SetGlobalMaximumLOD(lod);
    engine::Debug::Log("[SetShaerLodLevel]" + std::to_string(engine::Shader::globalMaximumLOD()));
}

// Low and Medium both turn multisampling off and differ only in the remembered level. An unknown
// level keeps both the level and the sample count.
void DeviceTool::SetAntiAliasing(std::int32_t level) {
    switch (level) {
        case 1: aaLevel = AntiAliasingLevel::Low; engine::QualitySettings::SetAntiAliasing(0); break;
        case 2: aaLevel = AntiAliasingLevel::Medium; engine::QualitySettings::SetAntiAliasing(0); break;
        case 3: aaLevel = AntiAliasingLevel::High; engine::QualitySettings::SetAntiAliasing(2); break;
        default: break;
    }
    engine::Debug::Log("[SetAntiAliasing]" + std::to_string(engine::QualitySettings::antiAliasing()));
}

void DeviceTool::EnableAntiAliasing(bool enable) {
    // Below High there are no samples to switch, so enabling has no effect there.
    if (aaLevel == AntiAliasingLevel::High) engine::QualitySettings::SetAntiAliasing(enable ? 2 : 0);
    engine::Debug::Log("[EnableAntiAliasing]" + std::to_string(engine::QualitySettings::antiAliasing()));
}

void DeviceTool::PowerSaveMode(bool on) {
    engine::Application::SetTargetFrameRate(on ? 30 : 60);
    engine::Debug::Log("[PowerSaveMode]" + std::to_string(engine::Application::targetFrameRate()));
}

// Clears only this class's own state. The screen size, shader ceiling and other engine settings
// keep their values, so a test has to set those itself.
void DeviceTool::ResetForTest() {
    MaxResolutionLv = 4;
    rawResolution.reset();
    memoryLevel.reset();
    targetWidth_ = targetHeight_ = 0;
    aaLevel = AntiAliasingLevel::Low;
}

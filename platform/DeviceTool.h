#pragma once
// The device profile and graphics level: the device's memory level (measured once) and the
// render resolution, shader ceiling, texture limit, multisampling and frame-rate cap applied to
// the engine. Static members only; an instance holds nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/Screen.h"
#include "resources/DeviceLevel.h"

enum class AntiAliasingLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

const char* DeviceLevelName(DeviceLevel level);

class DeviceTool {
public:
    static std::array<std::int32_t, 4> resolutionWidths;
    static std::array<std::int32_t, 4> resolutionHeights;
    // Scripts may write it; rows outside the table then change nothing.
    static std::int32_t MaxResolutionLv;

    static DeviceLevel MemoryLevel();
    static bool IsLowAndroidLevel();
    static std::string GPUName();
    static std::string DeviceModel();
    static engine::Resolution RelResolution();
    static engine::Resolution RawResolution();
    static std::int32_t RealWidth() { return RelResolution().width; }
    static std::int32_t RealHeight() { return RelResolution().height; }
    static AntiAliasingLevel eAALevel() { return aaLevel; }
    static std::string iOSGeneration() { return "Unknown"; }

    // 1 high, 2 medium, 3 low (0 is the largest row); levels whose row is not in the table apply nothing.
    static void ApplyGraphicLevel(std::int32_t level);
    static void ResolutionLevel(std::int32_t row);
    static void SetResolution(std::int32_t width, std::int32_t height);
    static void KeepResolution();
    static void SetTextureQuality(std::int32_t quality);
    static void SetShaerLodLevel(std::int32_t lod);
    static void SetAntiAliasing(std::int32_t level);
    static void EnableAntiAliasing(bool enable);
    static void PowerSaveMode(bool on);

    static std::int32_t targetWidth() { return targetWidth_; }
    static std::int32_t targetHeight() { return targetHeight_; }
    // Tests: forget the measured memory level and raw resolution, the request and the levels.
    static void ResetForTest();

private:
    static std::optional<engine::Resolution> rawResolution;
    static std::int32_t targetWidth_, targetHeight_;
    static std::optional<DeviceLevel> memoryLevel;
    static AntiAliasingLevel aaLevel;
};

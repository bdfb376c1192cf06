#pragma once
// The device profile: the graphics level applied to the device and the device's memory level.
#include <cstdint>
#include <vector>

enum class DeviceLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

class DeviceTool {
public:
    static constexpr std::int32_t kHighestResolutionLevel = 3;

    // Resolution and shader level of detail from the distance to the highest level; texture
    // quality from the level and the memory level. Headless, the outcome is kept for readers.
    static void ApplyGraphicLevel(std::int32_t level);
    struct Applied {
        std::int32_t level, resolutionDrop, textureQuality;
    };
    static std::vector<Applied>& AppliedLevels();

    // Low up to 1024 MB of system memory, Medium to 2048 MB, High above; computed once and logged.
    static DeviceLevel MemoryLevel();
    static void ResetMemoryLevel();
};

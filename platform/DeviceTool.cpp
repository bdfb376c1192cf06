#include "platform/DeviceTool.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/app/SystemInfo.h"
#include "engine/core/Debug.h"

namespace {
std::optional<DeviceLevel> g_memoryLevel;

const char* LevelName(DeviceLevel level) {
    switch (level) {
        case DeviceLevel::Low: return "Low";
        case DeviceLevel::Medium: return "Medium";
        default: return "High";
    }
}
}  // namespace

std::vector<DeviceTool::Applied>& DeviceTool::AppliedLevels() {
    static std::vector<Applied> applied;
    return applied;
}

void DeviceTool::ApplyGraphicLevel(std::int32_t level) {
    const std::int32_t drop = std::clamp(kHighestResolutionLevel - level, 0, kHighestResolutionLevel);
    // Full-size textures only on a device with the memory for them.
    const std::int32_t quality = MemoryLevel() == DeviceLevel::Low ? std::max(drop, 1) : drop;
    AppliedLevels().push_back({level, drop, quality});
}

DeviceLevel DeviceTool::MemoryLevel() {
    if (!g_memoryLevel) {
        const int mb = engine::SystemInfo::systemMemorySize();
        g_memoryLevel = mb <= 1024 ? DeviceLevel::Low : (mb <= 2048 ? DeviceLevel::Medium : DeviceLevel::High);
        engine::Debug::Log(std::string("[DeviceTool]DeviceLevel:") + LevelName(*g_memoryLevel) + ", memory:" + std::to_string(mb));
    }
    return *g_memoryLevel;
}

void DeviceTool::ResetMemoryLevel() { g_memoryLevel.reset(); }

#pragma once
// The device's memory level: the loaders tune themselves by it; the device tool measures it.
#include <cstdint>

enum class DeviceLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

#pragma once
// Marks a part of a panel that must reach the real screen edges on screens wider than 2:1; the
// panel manager shifts its rectangle's horizontal edges by the wide-screen inset.
#include <cstdint>

#include "engine/core/Behaviour.h"

enum class AllScreenAlignment : std::int32_t { NONE = 0, LEFT = 1, RIGHT = 2, LEFT_AND_RIGHT = 3 };

class AutoAdjustAllScreen : public engine::Behaviour {
public:
    AllScreenAlignment Align = AllScreenAlignment::NONE;
};

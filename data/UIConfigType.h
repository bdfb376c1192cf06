#pragma once
// The UI asset configuration's table types. The UI core owns the tables (ui/core/UIManager); the
// type lives here, below it, because the localised widgets of this folder name it too.
#include <cstdint>

enum class UIConfigTypeEnum : std::int32_t { Head = 0, Icon = 1, Skill = 2, UIOther = 3, Review = 4, Num = 5 };

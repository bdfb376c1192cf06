#pragma once
// The device and pointer input and the screen the lists' tests drive, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/testing/ProcessReset.h"
#include "engine/render/ScreenSize.h"
#include "engine/ui/InputModule.h"

namespace enginetest {
inline const bool k_ui_lists_reset = OnEachTestEnd("ui/lists", [] {
    engine::Input::ResetInputAxes();
    engine::Input::SetTouchSupported(true);
    engine::PointerInput::SetProvider(nullptr);
    engine::PointerInput::ResetInjected();
    engine::Screen::SetResolution(1334, 750, true, 60);
    engine::Screen::SetDpi(326.0f);
    engine::ScreenSize::SetProvider([] { return engine::ScreenSize::Size{engine::Screen::width(), engine::Screen::height()}; });
});
}  // namespace enginetest

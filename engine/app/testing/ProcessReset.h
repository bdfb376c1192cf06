#pragma once
// The application record (paths, device, identity), the device and pointer input and the screen as
// a fresh process has them, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/testing/ProcessReset.h"
#include "engine/render/ScreenSize.h"
#include "engine/ui/InputModule.h"

namespace enginetest {
inline const bool k_engine_app_reset = OnEachTestEnd("engine/app", [] {
    engine::Application::ResetForTests();
    engine::Input::ResetInputAxes();
    engine::Input::SetTouchSupported(true);
    engine::PointerInput::SetProvider(nullptr);
    engine::PointerInput::ResetInjected();
    engine::Screen::SetResolution(1334, 750, true, 60);
    engine::Screen::SetDpi(326.0f);
    // The cameras' screen is the device screen again, not a test canvas's.
    engine::ScreenSize::SetProvider([] { return engine::ScreenSize::Size{engine::Screen::width(), engine::Screen::height()}; });
});
}  // namespace enginetest

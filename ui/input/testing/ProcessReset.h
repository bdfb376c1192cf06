#pragma once
// The device and pointer input, the screen, the tap bridge's keys, the hub and the virtual controls, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/testing/ProcessReset.h"
#include "engine/render/ScreenSize.h"
#include "engine/ui/InputModule.h"
#include "ui/input/GesmoForLua.h"
#include "ui/input/JoynaInputManager.h"
#include "ui/input/gestures/Gesmo.h"

namespace enginetest {
inline const bool k_ui_input_reset = OnEachTestEnd("ui/input", [] {
    GesmoForLua::ResetForTests();
    Gesmo::removeAllGestureRecognizers();
    GesmoAbstractGestureRecognizer::ResetForTests();
    Joyna::JoynaInputManager::ResetForTests();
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

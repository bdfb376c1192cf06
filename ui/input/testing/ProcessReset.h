#pragma once
// The tap bridge's keys, the hub and the virtual controls, put back after each test
// (engine/core/testing/ProcessReset.h; the engine's input and screen come back with engine/app's).
#include "engine/core/testing/ProcessReset.h"
#include "ui/input/GesmoForLua.h"
#include "ui/input/JoynaInputManager.h"
#include "ui/input/gestures/Gesmo.h"

namespace enginetest {
inline const bool k_ui_input_reset = OnEachTestEnd("ui/input", [] {
    GesmoForLua::ResetForTests();
    Gesmo::removeAllGestureRecognizers();
    GesmoAbstractGestureRecognizer::ResetForTests();
    Joyna::JoynaInputManager::ResetForTests();
});
}  // namespace enginetest

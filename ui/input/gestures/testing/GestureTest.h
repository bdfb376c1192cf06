#pragma once
// The gesture tests: real engine frames on a 1280x720 screen at 254 dots per inch (100 pixels a
// centimetre), touches injected into the device input, the hub made on first use.
#include <gtest/gtest.h>

#include "core/testing/TestSupport.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "ui/input/gestures/Gesmo.h"

namespace gesturetest {

inline constexpr float kFrame = 1.0f / 60.0f;

class GestureTest : public engine::EngineTest {
protected:
    void SetUp() override {
        engine::SetUpEngine();
        engine::Screen::SetResolution(1280, 720, true);
        engine::Screen::SetDpi(254.0f);
        hub = Gesmo::instance();
    }
    static void Down(int id, engine::Vector2 p) { engine::Input::InjectTouch(id, engine::TouchPhase::Began, p); }
    static void Move(int id, engine::Vector2 p) { engine::Input::InjectTouch(id, engine::TouchPhase::Moved, p); }
    static void Up(int id, engine::Vector2 p) { engine::Input::InjectTouch(id, engine::TouchPhase::Ended, p); }
    // One frame of `dt` seconds; a longer wait than the engine's longest frame is split, the
    // touches standing still after the first part.
    static void Frame(float dt = kFrame) {
        do {
            const float part = dt > 0.1f ? 0.1f : dt;
            coretest::Frames(1, part);
            dt -= part;
        } while (dt > 1e-6f);
    }

    Gesmo* hub = nullptr;
    engine::LogCapture log;
};

}  // namespace gesturetest

/*
 * Sets the label style on creation and draws the engine's time, formatted anew at each OnGUI.
 */
#include "core/Clock.h"

#include "base/Format.h"
#include "engine/core/GUI.h"
#include "engine/core/Time.h"

void Clock::Awake() {
    fontSize = 30;
    textColor = engine::Color::cyan();
}

void Clock::OnGUI() { engine::GUI::Label(engine::Rect(10, 10, 300, 50), base::Format("{0:F}", engine::Time::time())); }

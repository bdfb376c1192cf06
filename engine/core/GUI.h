#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Behaviour;

// One control recorded during the frame's OnGUI pass.
struct GUIRecord {
    enum class Kind { Label, Button };
    Kind kind;
    Rect rect;
    std::string text;
    bool layout = false;  // made through GUILayout
    const Behaviour* owner = nullptr;
    Color color = Color::white();  // the GUI colour when the control was made
};

// Immediate-mode GUI recorder. There is no drawing: each OnGUI pass records its labels and buttons,
// and a test presses a button by its text, which the matching Button call of the next pass sees.
class GUI {
public:
    static void Label(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text);

    // Tint of the controls made after it; white again at the start of every pass.
    static const Color& color();
    static void SetColor(const Color& color);

    // Records of the last (or the running) OnGUI pass.
    static const std::vector<GUIRecord>& records();
    static const GUIRecord* FindRecord(std::string_view text);
    // The next pass's first Button with this text returns true; a press nobody takes is dropped
    // after that pass.
    static void PressButton(std::string_view text);

    // Runtime side.
    static void BeginPass();
    static void EndPass();
    static void SetCurrentOwner(const Behaviour* owner);
};

// Automatic layout: controls stack downwards from the top-left, one per row.
class GUILayout {
public:
    static constexpr float kRowHeight = 20.0f;
    static constexpr float kRowWidth = 200.0f;
    static constexpr float kSpacing = 2.0f;

    static void Label(std::string_view text);
    static bool Button(std::string_view text);
};

}  // namespace engine

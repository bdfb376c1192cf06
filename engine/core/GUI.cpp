/*
 * Keeps one static state, with no locking, that the GUI and GUILayout calls share, so they belong
 * on one thread. A pass runs as BeginPass, then SetCurrentOwner before each behaviour's controls,
 * then EndPass. Every control goes through Record, which stores it and answers buttons from the
 * presses queued before the pass. Records stay readable after EndPass until the next BeginPass
 * clears them.
 */
#include "engine/core/GUI.h"

#include <algorithm>

namespace engine {

namespace {
struct GUIState {
    std::vector<GUIRecord> records;
    std::vector<std::string> queuedPresses;  // pressed since the last pass
    std::vector<std::string> passPresses;    // visible to the running pass
    const Behaviour* owner = nullptr;
    float layoutY = 0.0f;
    Color color = Color::white();
};

GUIState& State() {
    static GUIState state;
    return state;
}

bool Record(GUIRecord::Kind kind, const Rect& rect, std::string_view text, bool layout) {
    GUIState& s = State();
    s.records.push_back(GUIRecord{kind, rect, std::string(text), layout, s.owner, s.color});
    if (kind != GUIRecord::Kind::Button) return false;
    auto it = std::find(s.passPresses.begin(), s.passPresses.end(), text);
    if (it == s.passPresses.end()) return false;
    // Taking the press out makes it answer one button only: with "OK" pressed once and two such
    // buttons in the pass, the first returns true and the second false.
    s.passPresses.erase(it);
    return true;
}

// Rows advance by height plus spacing, 20 + 2, so they start at y = 0, 22, 44.
Rect NextLayoutRect() {
    GUIState& s = State();
    const Rect r(0.0f, s.layoutY, GUILayout::kRowWidth, GUILayout::kRowHeight);
    s.layoutY += GUILayout::kRowHeight + GUILayout::kSpacing;
    return r;
}
}  // namespace

void GUI::Label(const Rect& position, std::string_view text) { Record(GUIRecord::Kind::Label, position, text, false); }
bool GUI::Button(const Rect& position, std::string_view text) {
    return Record(GUIRecord::Kind::Button, position, text, false);
}

const Color& GUI::color() { return State().color; }
void GUI::SetColor(const Color& color) { State().color = color; }

const std::vector<GUIRecord>& GUI::records() { return State().records; }

// The pointer leads into the records vector, so recording another control or starting a pass can
// invalidate it. With equal texts the earliest record wins.
const GUIRecord* GUI::FindRecord(std::string_view text) {
    for (const auto& r : State().records) {
        if (r.text == text) return &r;
    }
    return nullptr;
}

void GUI::PressButton(std::string_view text) { State().queuedPresses.emplace_back(text); }

void GUI::BeginPass() {
    GUIState& s = State();
    s.records.clear();
    // After the swap, a press made while the pass runs lands in the queue and waits for the next
    // pass.
    s.passPresses.swap(s.queuedPresses);
    s.queuedPresses.clear();
    s.layoutY = 0.0f;
    s.color = Color::white();
}

void GUI::EndPass() {
    GUIState& s = State();
    s.passPresses.clear();
    s.owner = nullptr;
}

void GUI::SetCurrentOwner(const Behaviour* owner) {
    GUIState& s = State();
    s.owner = owner;
    s.layoutY = 0.0f;  // each behaviour's OnGUI lays out from the top
}

void GUILayout::Label(std::string_view text) { Record(GUIRecord::Kind::Label, NextLayoutRect(), text, true); }
bool GUILayout::Button(std::string_view text) { return Record(GUIRecord::Kind::Button, NextLayoutRect(), text, true); }

}  // namespace engine

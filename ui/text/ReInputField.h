#pragma once
// An input field that handles the hardware keys itself so that deleting next to or inside an
// emoji token removes the whole token; word and line caret moves, cut, copy and paste through
// the process clipboard, and the "SelectAll" command.
#include "engine/ui/InputField.h"

class ReInputField : public engine::InputField {
public:
    static constexpr char16_t WordSeparators[3] = {u' ', u'.', u','};

    ReInputField() = default;

    EditState KeyPressed(const engine::KeyEvent& e) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;

    // The command modifier: the command key on macOS (editor and player), control elsewhere.
    static bool UsesCommandKey();

private:
    EditState ProcessKey(const engine::KeyEvent& e);
    void HandleCharacter(char16_t c);
    void DeleteAndNotify(bool forward);
    void WidenToEmojiToken();
    void WidenForward();
    void SelectAll();
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    // Up and Down: in a multi-line field by the laid-out lines, else to the text's ends.
    void MoveVertically(bool down, bool shift);
    void CollapseSelection(bool toEnd);
    int PreviousWordStart() const;
    int NextWordStart() const;
    std::string SelectedText();

    engine::KeyEvent processingEvent_;
};

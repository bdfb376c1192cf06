#pragma once
// Records an input field's caret each frame, keeps it out of emoji tokens, follows texts that a
// script grew while the field was closed, and passes every change through the scripts' filter.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

class CaretPosRecorder : public engine::Behaviour {
public:
    int caretPosition = 0;

    // The text with the emoji inserted at caretPosition; a caret outside the text is clamped.
    std::string GetEmojiString(const std::string& text, const std::string& emoji) const;

    // Nested filter passes allowed before a filter that never settles is stopped.
    static constexpr int kMaxFilterDepth = 8;

    void Start() override;
    void Update() override;

private:
    engine::InputField* Field();
    void FilterText(const std::string& text);

    engine::Ref<engine::InputField> inputField;
    int textLength = 0;
    int focusedLength = 0;
    int filterDepth_ = 0;
};

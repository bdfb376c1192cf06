#pragma once
// Keeps the alpha of the colour tags in a rich text equal to the alpha of the text's own colour,
// so fading the text fades its coloured runs too.
#include <memory>

#include "base/Regex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TextAlphaAdapter : public engine::Behaviour {
public:
    TextAlphaAdapter();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // "color=#" and 6 to 8 hex digits, with the text's alpha as the last two digits.
    static std::string WithAlpha(const std::string& value, float alpha);

private:
    void ApplyAlpha();

    engine::Ref<engine::Text> targetText;
    std::unique_ptr<base::Regex> colorPattern;
    engine::Action<> applyAlpha_;
};

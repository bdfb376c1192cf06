#pragma once
// A short string (as a rule a number) shown as a row of sprite images, one per character, with
// sprite ids counted from the id of '0' in one UI asset table; the component's width follows.
#include <cstdint>
#include <string>
#include <vector>

#include "data/UIConfigType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UIImageText : public engine::Behaviour {
public:
    static constexpr char16_t Zero = u'0';

    UIImageText() = default;

    engine::Ref<engine::Image> RawImg;
    std::int32_t _zeroSpriteId = 0;
    UIConfigTypeEnum _atlasType = UIConfigTypeEnum::UIOther;
    float _spacing = 0.0f;

    void Awake() override { SetUp(); }
    // Without RawImg there is nothing to copy or show: both do nothing.
    void SetValue(const std::string& value);
    void SetValue(int value) { SetValue(std::to_string(value)); }
    void SetSprite(int id);
    // As added in the editor: a child "Num" image becomes RawImg.
    void Reset();

    const std::vector<engine::Ref<engine::Image>>& digitImages() const { return m_DigitImages; }

private:
    void SetUp();

    std::vector<engine::Ref<engine::Image>> m_DigitImages;
    engine::Ref<engine::RectTransform> m_OwnRect;
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

// A choice among options, shown in the caption. Headless, the list is a state: Show opens it,
// SelectOption picks an entry (as a click on its item does) and closes it.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
    };
    using DropdownEvent = UIEvent<int>;

    Dropdown() = default;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    // Clamped to the options (0 when there are none).
    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t) { captionText_ = t; RefreshShownValue(); }
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i) { captionImage_ = i; RefreshShownValue(); }
    DropdownEvent& onValueChanged() { return onValueChanged_; }

    // Puts the current option's text and image on the caption.
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return expanded_; }
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

private:
    void Set(int v, bool sendCallback);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    DropdownEvent onValueChanged_;
    bool expanded_ = false;
};

}  // namespace engine

#pragma once
// Components that make a label or an image follow the language when their screen starts: a text
// from the text tables, a sprite from the UI asset configuration, and the fixed English/Chinese
// labels of the publisher account and payment screens. None of them listens for later changes.
#include <cstdint>
#include <vector>

#include "data/DataHooks.h"
#include "data/LanguageService.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class LanguageText : public engine::Behaviour {
public:
    void Start() override;

    int32_t ID = 0;  // negative: the designer's text stays
    TextType Type = TextType::INTERFACE;
    LanguageService* Localization = nullptr;
};

class LanguageImage : public engine::Behaviour {
public:
    void Start() override;

    int32_t ImageId = 0;  // 0 or less: the designer's image stays
    UIConfigTypeEnum CfgType = UIConfigTypeEnum::UIOther;
};

enum class Lauange : int32_t { Chinese = 0, English = 1 };

class LauangeChange : public engine::Behaviour {
public:
    using Labels = std::vector<engine::Ref<engine::Text>>;

    void Start() override;
    void english();
    void chinese();

    Lauange _lauange = Lauange::English;
    Labels pay;
    Labels signIn;
    Labels signOut;
    Labels signUp;
    Labels userName;
    Labels password;
    Labels enter;
    Labels guide1;
    Labels hint;
    Labels guest;
    Labels backSign;
    Labels guestSign;
    Labels guestName;
    Labels guestPassword;
    Labels guestGuide;
    Labels storePay;
    Labels other;
    Labels payGuidePrice;
    Labels payGuide;
    Labels forgetPassword;
    Labels enterYourEmail;
    Labels identifyingCode;
    Labels getCode;
    Labels bindAndSignIn;
    Labels enterText;
    Labels teamOfService;

    // The language last applied by any instance, and the flags either operation sets.
    static Lauange lauange;
    static bool lauangeChangeSignInOrOut;
    static bool lauangeChangeTextField;

private:
    void Apply(Lauange language);
};

// Makes the three components loadable from object templates (type names and fields).
void RegisterLocalisedWidgets();

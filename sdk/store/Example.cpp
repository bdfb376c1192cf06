#include "sdk/store/Example.h"

#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/ScreenButtons.h"

namespace BrightArcade {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void Example::Start() {
    Bind(SignInBtn, this, &Example::SignIn);
    Bind(PayBtn, this, &Example::Pay);
    Bind(RatingBtn, this, &Example::Rating);
}

void Example::Update() {
    if (Hint) Hint->gameObject()->SetActive(BASDK::_Instance->IsSignInSuccess == 1);
}

void Example::SignIn() {
    DebugLog::Log("SignIn");
    if (BASDKConector* connector = BASDKConector::_instance.get()) connector->BALogin();
}

void Example::Pay() {
    DebugLog::Log("pay");
    if (BASDKConector* connector = BASDKConector::_instance.get())
        connector->Payment(kGoodsKey, kStoreProductId, isMsPay, 1, kComment, kCallbackId);
}

void Example::Rating() {
    BASDK& sdk = *BASDK::_Instance;
    if (Text) Text->SetText(std::string("Rating") + TrueFalse(sdk.IsRatingReview()));
    DebugLog::Log("Rating{0}", TrueFalse(sdk.IsRatingReview()));
    if (sdk.IsRatingReview()) {
        if (Text) Text->SetText("Rating///////");
        DebugLog::Log("Rating///////");
        sdk.ShowRatingReview();
    }
}

}  // namespace BrightArcade

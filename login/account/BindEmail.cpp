#include "login/account/BindEmail.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/web/WebRequest.h"
#include "login/account/PublisherRequest.h"
#include "login/account/SignInControl.h"
#include "sdk/store/BASDK.h"

using BrightArcade::BASDK;

namespace {

std::string TextOf(const engine::Ref<engine::InputField>& input) { return input ? input->text() : std::string(); }

// Token, clock and the SDK's own initialisation sign close both requests' queries.
std::string Tail() { return "&token=" + BASDK::Token + "&_=" + account::ClockText() + "&sign=" + BASDK::_Instance->sign; }

}  // namespace

void BindEmail::Start() {
    account::Bind(GetCodeBtn, this, &BindEmail::GetCode);
    account::Bind(BindEmailBtn, this, &BindEmail::SubmitBinding);
    account::Bind(BackBtn, this, &BindEmail::CloseScreen);
    account::Bind(ExitBtn, this, &BindEmail::CloseScreen);
    account::Bind(UserAgreementBtn, this, &BindEmail::UserAgreement);
    account::SetActive(TextError.get(), false);
}

void BindEmail::Update() {
    if (LastReply == kConfirmed) {
        if (SignInControl* signIn = SignInControl::Instance()) signIn->EnterGame();
    } else if (LastReply == kRefused) {
        account::SetActive(TextError.get(), true);
        account::SetPanelText(TextError.get(), LastReply);
    }
}

void BindEmail::GetCode() {
    account::SetActive(TextError.get(), false);
    const std::string url = BASDK::ServiceAddress() + account::kBindEmailPath + "?email=" + TextOf(UserEmail) + "&flag=1" + Tail();
    StartCoroutine(RequestRoutine(url));
}

void BindEmail::SubmitBinding() {
    const std::string url = BASDK::ServiceAddress() + account::kBindEmailPath + "?email=" +
                            engine::WebRequest::EscapeURL(TextOf(UserEmail)) + "&code=" + TextOf(CodeInput) + Tail();
    StartCoroutine(RequestRoutine(url));
}

void BindEmail::UserAgreement() {
    engine::Application::OpenURL(BASDK::ServiceAddress() + "/user/module/" + BASDK::Token + "?action=clause");
}

void BindEmail::CloseScreen() { engine::Object::Destroy(gameObject()); }

engine::Routine BindEmail::RequestRoutine(std::string url) {
    account::Fetched reply;
    engine::Routine fetch = account::Fetch(std::move(url), &reply);
    co_await std::move(fetch);
    LastReply = reply.body;
}

#include "login/account/AccountScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "login/account/BindEmail.h"
#include "login/account/GuestControl.h"
#include "login/account/SignInControl.h"
#include "sdk/store/StoreComponents.h"

namespace account {

namespace {

class SignInScreens final : public AppFramework::IPublisherSignIn {
public:
    bool SignOutAsync(engine::GameObject* screen) override {
        SignInControl* control = screen != nullptr ? screen->GetComponent<SignInControl>() : nullptr;
        if (control == nullptr) return false;
        control->SignOutAsync();
        return true;
    }
    bool SignInAsync(engine::GameObject* screen, const std::string& user, const std::string& password) override {
        SignInControl* control = screen != nullptr ? screen->GetComponent<SignInControl>() : nullptr;
        if (control == nullptr) return false;
        control->SignInAsync(user, password);
        return true;
    }
    bool LiveSignInAsync(const std::string& user, const std::string& password) override {
        SignInControl* control = SignInControl::_Instance.get();
        if (control == nullptr) return false;
        control->SignInAsync(user, password);
        return true;
    }
};

}  // namespace

std::unique_ptr<AppFramework::IPublisherSignIn> MakePublisherSignIn() { return std::make_unique<SignInScreens>(); }

void RegisterAccountScreens() {
    BrightArcade::RegisterStoreComponents();
    engine::ComponentRegistry::Register<SignInControl>("SignInControl")
        .Field("UserInput", &SignInControl::UserInput)
        .Field("PasswordInput", &SignInControl::PasswordInput)
        .Field("LoginBtn", &SignInControl::LoginBtn)
        .Field("RegisterBtn", &SignInControl::RegisterBtn)
        .Field("GuestBtn", &SignInControl::GuestBtn)
        .Field("SwitchBtn", &SignInControl::SwitchBtn)
        .Field("EnterBtn", &SignInControl::EnterBtn)
        .Field("ExitBtn", &SignInControl::ExitBtn)
        .Field("BindEmailBtn", &SignInControl::BindEmailBtn)
        .Field("ForgetPasswordBtn", &SignInControl::ForgetPasswordBtn)
        .Field("Register", &SignInControl::Register)
        .Field("Guest", &SignInControl::Guest)
        .Field("BindEmailObj", &SignInControl::BindEmailObj)
        .Field("AlreadyLoggedIn", &SignInControl::AlreadyLoggedIn)
        .Field("BindHint", &SignInControl::BindHint)
        .Field("Worning", &SignInControl::Worning);
    engine::ComponentRegistry::Register<GuestControl>("GuestControl")
        .Field("UserInput", &GuestControl::UserInput)
        .Field("PasswordInput", &GuestControl::PasswordInput)
        .Field("GuestContinueBtn", &GuestControl::GuestContinueBtn)
        .Field("BackBtn", &GuestControl::BackBtn)
        .Field("BackToLogin", &GuestControl::BackToLogin)
        .Field("ExitBtn", &GuestControl::ExitBtn)
        .Field("Worning", &GuestControl::Worning);
    engine::ComponentRegistry::Register<BindEmail>("BindEmail")
        .Field("UserEmail", &BindEmail::UserEmail)
        .Field("CodeInput", &BindEmail::CodeInput)
        .Field("GetCodeBtn", &BindEmail::GetCodeBtn)
        .Field("BindEmailBtn", &BindEmail::BindEmailBtn)
        .Field("BackBtn", &BindEmail::BackBtn)
        .Field("ExitBtn", &BindEmail::ExitBtn)
        .Field("UserAgreementBtn", &BindEmail::UserAgreementBtn)
        .Field("TextError", &BindEmail::TextError);
}

}  // namespace account

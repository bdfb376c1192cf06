#include "login/account/SignInControl.h"

#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "login/account/PublisherRequest.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/PublisherPrefs.h"

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PublisherPrefs;

namespace {

constexpr const char* kTag = "[SignIn]";

engine::GameObject* ObjectOf(const engine::Ref<engine::Button>& button) {
    return button ? button->gameObject() : nullptr;
}

void SetEditable(const engine::Ref<engine::InputField>& input, bool editable) {
    if (input) input->SetReadOnly(!editable);
}

}  // namespace

void SignInControl::Start() {
    _Instance = engine::Ref<SignInControl>(this);
    account::Bind(LoginBtn, this, &SignInControl::Login);
    account::Bind(RegisterBtn, this, &SignInControl::SignUp);
    account::Bind(GuestBtn, this, &SignInControl::GuestSignIn);
    account::Bind(SwitchBtn, this, &SignInControl::SignOutAsync);
    account::Bind(EnterBtn, this, &SignInControl::EnterGame);
    account::Bind(ExitBtn, this, &SignInControl::ExitUI);
    account::Bind(BindEmailBtn, this, &SignInControl::BindEmail);
    account::Bind(ForgetPasswordBtn, this, &SignInControl::RetrievePassword);
}

void SignInControl::OnEnable() {
    account::SetPanelText(Worning.get(), "");
    account::SetActive(Worning.get(), false);
}

void SignInControl::Update() {
    const bool signedIn = engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess) == 1;
    account::SetActive(AlreadyLoggedIn.get(), signedIn);
    account::SetActive(BindHint.get(), signedIn && !isEmailBind);
    account::SetActive(ObjectOf(LoginBtn), !signedIn);
    account::SetActive(ObjectOf(RegisterBtn), !signedIn);
    account::SetActive(ObjectOf(GuestBtn), !signedIn);
    if (PasswordInput) account::SetActive(PasswordInput->gameObject(), true);
    SetEditable(UserInput, !signedIn);
    SetEditable(PasswordInput, !signedIn);
    if (signedIn) {
        AccountName = engine::PlayerPrefs::GetString(PublisherPrefs::kUser);
        AccountPassword = PublisherPrefs::ReadPassword();
        SetInputs(AccountName, AccountPassword);
    }
    account::SetActive(ObjectOf(SwitchBtn), signedIn);
    account::SetActive(ObjectOf(EnterBtn), signedIn);
    account::SetActive(ObjectOf(BindEmailBtn), signedIn && !isEmailBind);
    account::SetActive(ObjectOf(ForgetPasswordBtn), !signedIn);
}

void SignInControl::OnDestroy() { BASDKConector::UIEventMaskEnd(); }

void SignInControl::SetInputs(const std::string& user, const std::string& password) {
    if (UserInput) UserInput->SetText(user);
    if (PasswordInput) PasswordInput->SetText(password);
}

void SignInControl::Login() {
    AccountName = UserInput ? UserInput->text() : std::string();
    AccountPassword = PasswordInput ? PasswordInput->text() : std::string();
    SignInAsync(AccountName, AccountPassword);
}

void SignInControl::SignInAsync(const std::string& accountName, const std::string& password) {
    engine::PlayerPrefs::SetString(PublisherPrefs::kUser, accountName);
    PublisherPrefs::WritePassword(password);
    account::SignedRequest request = account::AccountRequest(account::kSignInPath, accountName, password, kTag);
    SignedQuery = request.signedText;
    // A request that could not be built leaves no address behind for a later routine to resend.
    RequestUrl = request.url.value_or(std::string());
    if (request.url) StartCoroutine(RequestRoutine());
}

void SignInControl::SignOutAsync() {
    const std::optional<std::string> url = account::SignOutRequest(SignedQuery, kTag);
    RequestUrl = url.value_or(std::string());
    if (url) StartCoroutine(RequestRoutine());
}

void SignInControl::GuestSignIn() {
    account::SetActive(Worning.get(), false);
    BASDKConector::CreatePrefab(Guest.get(), gameObject());
}

void SignInControl::SignUp() {
    account::SetActive(Worning.get(), false);
    BASDKConector::CreatePrefab(Register.get(), gameObject());
}

void SignInControl::BindEmail() { BASDKConector::CreatePrefab(BindEmailObj.get(), gameObject()); }

void SignInControl::RetrievePassword() {
    engine::Application::OpenURL(BASDK::ServiceAddress() + "/user/module/" + BASDK::Token + "?action=retrieve");
}

void SignInControl::Clause() {
    engine::Application::OpenURL(BASDK::ServiceAddress() + "/user/module/" + BASDK::ModuleId() + "?action=clause");
}

void SignInControl::ExitUI() {
    if (BASDK::_Instance->IsSignInSuccess == 1) EnterGame();
}

void SignInControl::EnterGame() {
    if (!BASDKConector::enterGameEvent.Empty()) BASDKConector::enterGameEvent.Raise();
    engine::Object::Destroy(gameObject());
}

engine::Routine SignInControl::RequestRoutine() {
    account::Fetched reply;
    engine::Routine fetch = account::Fetch(RequestUrl, &reply);
    co_await std::move(fetch);
    OnReply(reply);
}

void SignInControl::OnReply(const account::Fetched& reply) {
    const std::optional<base::XmlDocument> doc = account::ReadXml(reply, kTag);
    if (!doc) return;
    const std::string result = ParseReply(*doc);
    if (result == "1") {
        account::SetActive(Worning.get(), false);
        BASDK::_Instance->IsSignInSuccess = 1;
        engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
    } else if (result == "2") {
        account::SetActive(Worning.get(), false);
        BASDK::_Instance->IsSignInSuccess = 0;
        engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
        AccountName.clear();
        AccountPassword.clear();
        SetInputs("", "");
        if (!BASDKConector::secondLoginEvent.Empty()) BASDKConector::secondLoginEvent.Raise();
        DebugLog::Log("Sign Out Success!");
    } else {
        account::SetPanelText(Worning.get(), result);
    }
    if (!reply.error.empty()) {
        DebugLog::LogE("{0} {1}", kTag, reply.error);
        return;
    }
    // A sign-in reply without its account's id or token tells nothing about the account.
    const base::XmlElement root = doc->Root();
    if (result == "Error" && root.Name() == "User" && root.Attribute("Account")) return;
    CheckEmailBound(*doc);
}

std::string SignInControl::ParseReply(const base::XmlDocument& reply) {
    const base::XmlElement root = reply.Root();
    const std::string name = root.Name();
    if (name == "Error") {
        account::SetActive(Worning.get(), true);
        return root.AttributeOr("Message", "");
    }
    if (name == "User" && root.Attribute("Account")) {
        const base::XmlElement id = root.Child("Id");
        const base::XmlElement token = root.Child("Token");
        if (!id || !token) {
            DebugLog::LogE("{0} sign-in reply without the account's id or token", kTag);
            return "Error";
        }
        const std::string userId = account::TrimmedText(id);
        const std::string userToken = account::TrimmedText(token);
        if (UserInput) UserInput->SetText(engine::PlayerPrefs::GetString(PublisherPrefs::kUser));
        if (!BASDKConector::loginResultEvent.Empty()) BASDKConector::loginResultEvent.Raise(userId, userToken);
        return "1";
    }
    if (name == "User" && !root.Attribute("Id")) {
        SetInputs("", "");
        return "2";
    }
    return "Error";
}

void SignInControl::CheckEmailBound(const base::XmlDocument& reply) {
    const base::XmlElement root = reply.Root();
    const std::optional<std::string> bound = root.Name() == "User" ? root.Attribute("BindEmail") : std::nullopt;
    if (!bound) {
        DebugLog::Log("用户登出，不做绑定邮箱检测。");
        return;
    }
    isEmailBind = !bound->empty() && *bound != "False";
}

void SignInControl::ResetClassState() {
    _Instance = engine::Ref<SignInControl>();
    isEmailBind = false;
}

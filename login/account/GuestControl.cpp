#include "login/account/GuestControl.h"

#include "core/DebugLog.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "login/account/PublisherRequest.h"
#include "login/account/SignInControl.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/PublisherPrefs.h"

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PublisherPrefs;

namespace {

constexpr const char* kTag = "[Guest]";

}  // namespace

void GuestControl::Start() {
    account::SetActive(Worning.get(), false);
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
    account::Bind(GuestContinueBtn, this, &GuestControl::GuestContinue);
    account::Bind(BackBtn, this, &GuestControl::BackSignIn);
    account::Bind(BackToLogin, this, &GuestControl::BackSignIn);
    account::Bind(ExitBtn, this, &GuestControl::ExitUI);
    if (UserInput) UserInput->SetReadOnly(true);
    if (PasswordInput) PasswordInput->SetReadOnly(true);
    StartCoroutine(GetNewAccountRoutine());
}

void GuestControl::SetInputs(const std::string& user, const std::string& password) {
    if (UserInput) UserInput->SetText(user);
    if (PasswordInput) PasswordInput->SetText(password);
}

void GuestControl::GuestContinue() {
    if (GuestReady != 1) return;
    SignInAsync(AccountName, AccountPassword);
    engine::PlayerPrefs::SetString(PublisherPrefs::kUser, AccountName);
    PublisherPrefs::WritePassword(AccountPassword);
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
}

void GuestControl::BackSignIn() { engine::Object::Destroy(gameObject()); }

void GuestControl::ExitUI() {
    if (BASDK::_Instance->IsSignInSuccess != 0) return;
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
    engine::PlayerPrefs::DeleteKey(PublisherPrefs::kUser);
    PublisherPrefs::DeletePassword();
    AccountName.clear();
    AccountPassword.clear();
    SetInputs("", "");
    engine::Object::Destroy(gameObject());
}

void GuestControl::Send(std::optional<std::string> url) {
    // A request that could not be built leaves no address behind for a later routine to resend.
    RequestUrl = url.value_or(std::string());
    if (url) StartCoroutine(RequestRoutine());
}

void GuestControl::SignInAsync(const std::string& accountName, const std::string& password) {
    account::SignedRequest request = account::AccountRequest(account::kSignInPath, accountName, password, kTag);
    SignedQuery = request.signedText;
    Send(std::move(request.url));
}

void GuestControl::SignOutAsync() { Send(account::SignOutRequest(SignedQuery, kTag)); }

void GuestControl::SignUpAsync(const std::string& accountName, const std::string& password) {
    Send(account::AccountRequest(account::kSignUpPath, accountName, password, kTag).url);
}

engine::Routine GuestControl::GetNewAccountRoutine() {
    account::Fetched reply;
    engine::Routine fetch = account::Fetch(BASDK::ServiceAddress() + account::kNewAccountPath, &reply);
    co_await std::move(fetch);
    OnNewAccountReply(reply);
}

engine::Routine GuestControl::RequestRoutine() {
    account::Fetched reply;
    engine::Routine fetch = account::Fetch(RequestUrl, &reply);
    co_await std::move(fetch);
    OnRequestReply(reply);
}

void GuestControl::OnNewAccountReply(const account::Fetched& reply) {
    const std::optional<base::XmlDocument> doc = account::ReadXml(reply, kTag);
    if (!doc) return;
    const base::XmlElement root = doc->Root();
    const base::XmlElement name = root.Name() == "User" ? root.Child("Account") : base::XmlElement();
    if (name) {
        const base::XmlElement password = root.Child("Password");
        if (!password) {
            DebugLog::LogE("{0} new-account reply without a password", kTag);
            return;
        }
        AccountName = account::InnerText(name);
        if (UserInput) UserInput->SetText("Account  |     " + AccountName);
        AccountPassword = account::InnerText(password);
        if (PasswordInput) PasswordInput->SetText("Password  |  " + AccountPassword);
        SignUpAsync(AccountName, AccountPassword);
    } else if (root.Name() == "Error") {
        account::SetActive(Worning.get(), true);
        account::SetPanelText(Worning.get(), root.AttributeOr("Message", ""));
        AccountName.clear();
        AccountPassword.clear();
        SetInputs("", "");
    }
}

void GuestControl::OnRequestReply(const account::Fetched& reply) {
    const std::optional<base::XmlDocument> doc = account::ReadXml(reply, kTag);
    if (!doc) return;
    const base::XmlElement root = doc->Root();
    if (root.Name() == "User") {
        const base::XmlElement id = root.Child("Id");
        const base::XmlElement token = root.Child("Token");
        if (!id || !token) {
            DebugLog::LogE("{0} reply without the account's id or token", kTag);
            return;
        }
        ReplyUserId = account::InnerText(id);
        ReplyToken = account::InnerText(token);
        if (GuestReady != 1) {
            GuestReady = 1;
            return;
        }
        if (!BASDKConector::loginResultEvent.Empty()) {
            SignInControl::isEmailBind = false;
            BASDK::_Instance->IsSignInSuccess = 1;
            BASDKConector::loginResultEvent.Raise(ReplyUserId, ReplyToken);
        }
        engine::Object::Destroy(gameObject());
    } else if (root.Name() == "Error") {
        account::SetActive(Worning.get(), true);
        account::SetPanelText(Worning.get(), root.AttributeOr("Message", ""));
    }
}

#include "sdk/store/Register.h"

#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/CreateSign.h"
#include "sdk/store/PublisherPrefs.h"
#include "sdk/store/PublisherWeb.h"
#include "sdk/store/ScreenButtons.h"

namespace BrightArcade {

namespace {

constexpr const char* kSignUpPath = "/user/normalsignup";

void ShowWarning(engine::GameObject* warning, const std::string& text, bool shown) {
    if (warning == nullptr) return;
    if (auto* label = warning->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
    warning->SetActive(shown);
}

}  // namespace

void Register::OnEnable() { ShowWarning(Worning.get(), std::string(), false); }

void Register::Start() {
    Bind(BtnClause, this, &Register::Clause);
    Bind(BtnBack, this, &Register::Back);
    Bind(SignUpBtn, this, &Register::SignUp);
}

void Register::Update() {
    if (UserInput) accountText = UserInput->text();
    if (PasswordInput) passwordText = PasswordInput->text();
}

void Register::Clause() {
    engine::Application::OpenURL(BASDK::ServiceAddress() + "/user/module/" + BASDK::ModuleId() + "?action=clause");
}

void Register::Back() { engine::Object::Destroy(gameObject()); }

std::string Register::SignedText(const std::string& account, const std::string& password, const std::string& ticks) {
    return "account=" + account + "&password=" + PasswordDigest(password) + "&token=" + BASDK::Token +
           "&appkey=" + BASDK::iAppKey + "&_=" + ticks;
}

void Register::SignUp() {
    const std::string endpoint = BASDK::ServiceAddress() + kSignUpPath;
    const std::string signedText = SignedText(accountText, passwordText, ClockText());
    signature = CreateSign::Sign(signedText, BASDK::iAppKey + endpoint);
    if (BASDK::iAppKey.empty() || BASDK::Token.empty()) return;
    requestUrl = endpoint + "?" + signedText + "&sign=" + signature;
    StartCoroutine(RequestRoutine(requestUrl));
}

engine::Routine Register::RequestRoutine(std::string url) {
    Fetched reply;
    engine::Routine fetch = Fetch(std::move(url), &reply);
    co_await std::move(fetch);
    OnReply(reply.body);
    if (reply.failed) DebugLog::LogE("{0}", reply.error);
}

void Register::OnReply(const std::string& reply) {
    auto doc = base::XmlDocument::TryParse(reply);
    if (!doc || !doc->Root()) return;
    const base::XmlElement root = doc->Root();
    if (root.Name() == "Error") {
        ShowWarning(Worning.get(), root.AttributeOr("Message", ""), true);
        return;
    }
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 0);
    const std::string account = UserInput ? UserInput->text() : accountText;
    const std::string password = PasswordInput ? PasswordInput->text() : passwordText;
    if (!AppFramework::CoreServices::Get().publisherSignIn->LiveSignInAsync(account, password))
        DebugLog::LogE("Register: no sign-in screen to sign the new account in");
    engine::Object::Destroy(gameObject());
}

}  // namespace BrightArcade

// The publisher account service's replies as the account screens read them: the sign-in
// screen's reply handling (SignInControl::OnReply: ParseReply, its effects, CheckEmailBound), the
// guest screen's new-account and request replies (GuestControl) and the e-mail binding screen's
// per-frame comparison (BindEmail). The SDK has no app key or token here, so a reply that would
// start a request sends nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "base/Utf.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "fuzz/FuzzSupport.h"
#include "login/account/AccountScreens.h"
#include "login/account/BindEmail.h"
#include "login/account/GuestControl.h"
#include "login/account/PublisherRequest.h"
#include "login/account/SignInControl.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/PublisherPrefs.h"

namespace {

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PublisherPrefs;

engine::InputField* Input(engine::GameObject* screen, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(screen->transform(), false);
    return go->AddComponent<engine::InputField>();
}

engine::GameObject* Panel(engine::GameObject* screen, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(screen->transform(), false);
    engine::GameObject* label = engine::GameObject::Create("Text");
    label->transform()->SetParent(go->transform(), false);
    label->AddComponent<engine::Text>();
    go->SetActive(false);
    return go;
}

int Pref() { return engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess, -1); }

bool Trimmed(const std::string& s) { return base::Trim(s).size() == s.size(); }

// What a text field holds for a text: invalid UTF-8 comes back with replacement characters.
std::string AsShown(const std::string& s) { return base::Utf16ToUtf8(base::Utf8ToUtf16(s)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::SetUpEngine();
        engine::Application::SetPersistentDataPath(fuzz::ScratchFolder().string());
        account::RegisterAccountScreens();
        return true;
    }();
    (void)ready;
    FuzzedDataProvider in(data, size);
    const int reader = in.ConsumeIntegralInRange<int>(0, 3);
    account::Fetched reply;
    reply.error = in.ConsumeBool() ? "HTTP/1.1 500 Internal Server Error" : "";
    const bool emailBound = in.ConsumeBool();
    reply.body = in.ConsumeRemainingBytesAsString();

    BASDK::iAppKey.clear();
    BASDK::Token.clear();
    BASDK::_Instance->IsSignInSuccess = 7;
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 7);
    SignInControl::isEmailBind = emailBound;
    // Kept apart: an id may hold any character, a line break too.
    std::vector<std::pair<std::string, std::string>> logins;
    int entered = 0;
    BASDKConector::loginResultEvent.Subscribe([&](std::string id, std::string token) { logins.emplace_back(id, token); });
    BASDKConector::enterGameEvent.Subscribe([&] { ++entered; });

    engine::GameObject* root = engine::GameObject::Create("Screen");
    if (reader == 0) {
        auto* screen = root->AddComponent<SignInControl>();
        screen->UserInput = engine::Ref<engine::InputField>(Input(root, "UserInput"));
        screen->PasswordInput = engine::Ref<engine::InputField>(Input(root, "PasswordInput"));
        screen->Worning = engine::Ref<engine::GameObject>(Panel(root, "Worning"));
        screen->UserInput->SetText("typed");
        screen->OnReply(reply);
        const int pref = Pref();
        // Either untouched, or signed in (one login result, trimmed ids) or signed out.
        FUZZ_CHECK(pref == 7 || pref == 1 || pref == 0);
        FUZZ_CHECK(BASDK::_Instance->IsSignInSuccess == pref);
        FUZZ_CHECK(logins.size() == (pref == 1 ? 1u : 0u));
        for (const auto& [id, token] : logins) FUZZ_CHECK(Trimmed(id) && Trimmed(token));
        if (pref == 0) {
            FUZZ_CHECK(screen->UserInput->text().empty() && screen->AccountName.empty());
        }
        if (pref == 7 && !screen->Worning->activeSelf()) FUZZ_CHECK(screen->UserInput->text() == "typed");
    } else if (reader == 1 || reader == 2) {
        auto* screen = root->AddComponent<GuestControl>();
        screen->UserInput = engine::Ref<engine::InputField>(Input(root, "UserInput"));
        screen->PasswordInput = engine::Ref<engine::InputField>(Input(root, "PasswordInput"));
        screen->Worning = engine::Ref<engine::GameObject>(Panel(root, "Worning"));
        screen->AccountName = "before";
        if (reader == 1) {
            screen->OnNewAccountReply(reply);
            // A shown account is shown with its label; an error empties it.
            if (screen->AccountName != "before" && !screen->AccountName.empty())
                FUZZ_CHECK(screen->UserInput->text() == AsShown("Account  |     " + screen->AccountName));
            if (screen->Worning->activeSelf()) FUZZ_CHECK(screen->AccountName.empty());
        } else {
            screen->OnRequestReply(reply);  // the registration reply
            const bool registered = screen->GuestReady == 1;
            screen->OnRequestReply(reply);  // the same as the sign-in's
            FUZZ_CHECK(logins.size() == (registered ? 1u : 0u));
            if (registered) FUZZ_CHECK(BASDK::_Instance->IsSignInSuccess == 1 && !SignInControl::isEmailBind);
            if (!registered) FUZZ_CHECK(BASDK::_Instance->IsSignInSuccess == 7);
        }
        // No request could be built without the SDK's key and token.
        FUZZ_CHECK(screen->RequestUrl.empty());
        FUZZ_CHECK(Pref() == 7);
    } else {
        auto* signIn = root->AddComponent<SignInControl>();
        SignInControl::_Instance = engine::Ref<SignInControl>(signIn);
        engine::GameObject* child = engine::GameObject::Create("BindEmail");
        child->transform()->SetParent(root->transform(), false);
        auto* screen = child->AddComponent<BindEmail>();
        screen->TextError = engine::Ref<engine::GameObject>(Panel(child, "TextError"));
        screen->LastReply = reply.body;
        screen->Update();
        FUZZ_CHECK(entered == (reply.body == BindEmail::kConfirmed ? 1 : 0));
        FUZZ_CHECK(screen->TextError->activeSelf() == (reply.body == BindEmail::kRefused));
    }
    FUZZ_CHECK(Pref() == 7 || reader == 0);

    engine::Object::DestroyImmediate(root);
    engine::Runtime::Instance().Step(0.0f);
    BASDKConector::ResetClassState();
    SignInControl::ResetClassState();
    return 0;
}

#pragma once
// The publisher account screens against the loopback HTTPS publisher service: the screens'
// templates in a bundle built from testing/templates, an overlay canvas the pointer reaches,
// the SDK and connector components on one object, preferences in a temporary data folder, the
// service's CA trusted by the engine's web requests and base's clock frozen (both readings of a
// request's clock agree). Clicks go through the engine's event system.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/Input.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/testing/TestSupport.h"
#include "engine/web/WebRequest.h"
#include "login/account/AccountScreens.h"
#include "login/account/BindEmail.h"
#include "login/account/GuestControl.h"
#include "login/account/PublisherRequest.h"
#include "login/account/SignInControl.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/PublisherPrefs.h"
#include "tools/devserver/https/PublisherService.h"
#include "core/testing/CoreStandIns.h"

namespace accounttest {

inline constexpr const char* kAppKey = "ak-7f3e";
inline constexpr const char* kServiceToken = "st-91c2";
inline constexpr const char* kInitSign = "in1t+Sig/n=";
// The frozen clock's local time, 2026-12-30 20:00:00, in ticks since 0001-01-01.
inline constexpr const char* kClock = "639342576000000000";

// A clock that moves one tick each time the wall time is read.
class SteppingClock final : public base::Clock {
public:
    explicit SteppingClock(int64_t utcTicks) : ticks_(utcTicks) {}
    int64_t UtcNowTicks() const override { return ticks_++; }
    double MonotonicSeconds() const override { return 0.0; }
    base::TimeSpan LocalOffset(int64_t) const override { return base::TimeSpan(8, 0, 0); }

private:
    mutable std::atomic<int64_t> ticks_;
};

class AccountFixture : public engine::EngineTest {
protected:
    using BASDK = BrightArcade::BASDK;
    using BASDKConector = BrightArcade::BASDKConector;

    void SetUp() override {
        engine::SetUpEngine();
        engine::Application::SetPersistentDataPath((dir.path() / "data").string());
        DebugLog::SetEnableState(true);
        account::RegisterAccountScreens();
        AppFramework::CoreServices::Get().publisherSignIn = account::MakePublisherSignIn();
        service.WriteCaFile(dir.path() / "ca.pem");
        engine::WebRequest::SetTrustedCaFile((dir.path() / "ca.pem").string());
        service.SetInitSign(kInitSign);
        BASDK::SetServiceAddress(service.BaseUrl());
        BASDK::SetConfiguration({kAppKey, "", "", "", ""});
        canvas = engine::uitest::MakePointerCanvas(800, 480)->gameObject();
        sdkObject = engine::GameObject::Create("BASDK");
        sdkObject->AddComponent<BASDK>();
        sdkObject->AddComponent<BASDKConector>();
        // The connector starts the SDK in its first frame; the screens' tests begin after its
        // initialisation.
        Frames(1);
        ASSERT_TRUE(RunUntil([] { return account::PendingRequests() == 0; }));
        service.ClearTargets();
        log.Clear();
        BASDK::iAppKey = kAppKey;
        BASDK::Token = kServiceToken;
        BASDK::_Instance->sign = kInitSign;
        std::vector<engine::BundleBuilder::File> files;
        for (const char* name : {"SignInObj", "Guest", "BindEmailObj", "Register"}) {
            const auto path = std::filesystem::path(ORBIT_SOURCE_DIR) / "login/account/testing/templates" / (std::string(name) + ".prefab.json");
            files.push_back({std::string(name) + ".prefab.json", base::ReadAllBytes(path), ""});
        }
        bundle = engine::AssetBundle::LoadFromMemory(engine::BundleBuilder::BuildFromFiles(files, {"account.orbit3d", "", {}}).bytes);
        ASSERT_NE(bundle, nullptr);
        BASDKConector::loginResultEvent.Subscribe([this](std::string id, std::string token) { events.push_back("login " + id + " " + token); });
        BASDKConector::enterGameEvent.Subscribe([this] { events.push_back("enter"); });
    }

    void TearDown() override {
        engine::PlayerPrefs::Save();
        engine::EngineTest::TearDown();
        bundle.reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::WebRequest::SetTrustedCaFile({});
        BASDK::ResetClassState();
        BASDKConector::ResetClassState();
        SignInControl::ResetClassState();
        AppFramework::ResetToStandIns();
        DebugLog::ResetForTests();
    }

    // A screen made from its template as the connector makes them, under the canvas (or under
    // `parent`), started by one frame.
    template <class T>
    T* Open(const char* templateName, engine::GameObject* parent = nullptr) {
        auto templ = bundle->LoadAsset<engine::GameObject>(templateName);
        engine::GameObject* go = BASDKConector::CreatePrefab(templ.get(), parent != nullptr ? parent : canvas);
        Frames(1);
        return go == nullptr ? nullptr : go->GetComponent<T>();
    }
    SignInControl* OpenSignIn() { return Open<SignInControl>("SignInObj"); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(1.0f / 60.0f);
    }
    // Steps frames (real time passing for the requests) until `done` holds; false after 10 s.
    bool RunUntil(const std::function<bool()>& done) { return engine::StepFramesUntil(done); }
    // Runs frames until the service has seen `n` requests and every request of the screens has
    // been handled.
    bool Served(std::size_t n) {
        const bool seen = RunUntil([&] { return service.Targets().size() >= n; });
        Settle();
        return seen;
    }
    void Settle() {
        EXPECT_TRUE(RunUntil([] { return account::PendingRequests() == 0; }));
        Frames(1);
    }

    // Down and up over the control's centre (on the overlay canvas world space is screen pixels).
    void Click(engine::Component* control) {
        ASSERT_NE(control, nullptr);
        const engine::Vector3 at = control->transform()->position();
        engine::Input::InjectMouse({at.x, at.y});
        Frames(1);
        engine::Input::PressMouseButton(0);
        Frames(1);
        engine::Input::ReleaseMouseButton(0);
        Frames(1);
    }

    bool Logged(std::string_view needle) const {
        for (const auto& e : log.entries())
            if (e.message.find(needle) != std::string::npos) return true;
        return false;
    }
    static int SignInPref() { return engine::PlayerPrefs::GetInt(BrightArcade::PublisherPrefs::kIsSignInSuccess, -1); }
    static std::string Text(const engine::Ref<engine::InputField>& input) { return input ? input->text() : "<none>"; }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeSelf();
    }
    static std::string PanelText(const engine::Ref<engine::GameObject>& panel);

    // The signed account request's query as the service must see it for a frozen clock.
    std::string AccountQuery(const std::string& path, const std::string& account, const std::string& password) const {
        const std::string signedText = "account=" + account + "&password=" + devserver::PublisherService::Digest(password) +
                                       "&token=" + kServiceToken + "&appkey=" + kAppKey + "&_=" + kClock;
        return path + "?" + signedText + "&sign=" + devserver::PublisherService::Sign(signedText, kAppKey + service.BaseUrl() + path);
    }

    base::testing::TempDir dir;
    engine::LogCapture log;
    base::ScopedClock frozen{std::make_shared<base::FakeClock>(base::DateTime(2026, 12, 30, 12, 0, 0), base::TimeSpan(8, 0, 0))};
    devserver::PublisherService service{kAppKey, kServiceToken};
    engine::GameObject* canvas = nullptr;
    engine::GameObject* sdkObject = nullptr;
    std::shared_ptr<engine::AssetBundle> bundle;
    std::vector<std::string> events;
};

inline std::string AccountFixture::PanelText(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) return "<none>";
    auto* text = panel->GetComponentInChildren<engine::Text>(true);
    return text == nullptr ? "<none>" : text->text();
}

}  // namespace accounttest

#pragma once
// The store edition against both stand-ins: the loopback HTTPS publisher service (its CA trusted
// by the engine's requests and the page fetch) and the native store library built from
// platform/store/, opened from where it is built and scripted through its control exports. The
// SDK and connector share one object under an overlay canvas; the payment panel's template and
// its button are made here; base's clock is frozen (both readings of a request's clock agree);
// preferences live in a temporary folder. The sign-in screen is a recording stand-in behind the
// core's seam.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/testing/TestSupport.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/testing/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/TestSupport.h"
#include "engine/web/WebRequest.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/PublisherWeb.h"
#include "sdk/store/PurchaseControl.h"
#include "sdk/store/StoreComponents.h"
#include "sdk/store/StorePayments.h"
#include "tools/devserver/https/PublisherService.h"
#include "core/testing/CoreStandIns.h"

namespace storetest {

inline constexpr const char* kAppKey = "ak-store-5d1";
inline constexpr const char* kServiceToken = "st-store-77";
// The frozen clock's local time, 2026-12-30 20:00:00, in ticks since 0001-01-01.
inline constexpr const char* kClock = "639342576000000000";

// The native store stand-in's control exports, reached in the same loaded library the bridge uses.
class StoreLibrary {
public:
    // Opens the file from the same folder and under the same name as the bridge, so the loader
    // hands out the copy already in the process and both sides share its state. The handle is not
    // closed: that state outlives the fixture and has to be cleared by a reset. A library that
    // cannot be opened fails the test before its setup.
    StoreLibrary() {
        handle_ = dlopen((std::string(ORBIT_CL_DIR) + "/" + BrightArcade::StorePayments::kLibraryFile).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) throw std::runtime_error("the native store stand-in is not built");
    }
    // The caller must name the export's exact signature, since the cast turns an untyped address
    // into a function pointer. An unknown name gives null, which must not be called.
    template <class Fn>
    Fn Get(const char* name) const {
        return reinterpret_cast<Fn>(dlsym(handle_, name));
    }
    void Reset() const { Get<void (*)()>("CLTest_Reset")(); }
    // The second argument is how many reads find nothing before the outcome appears: with 1, the
    // first poll comes back without a result and the second gets it. A null outcome never arrives.
    void PurchaseOutcome(const char* outcome, int emptyReads = 0) const { Get<void (*)(const char*, int)>("CLTest_SetPurchaseOutcome")(outcome, emptyReads); }
    void ReportOutcome(const char* outcome, int emptyReads = 0) const { Get<void (*)(const char*, int)>("CLTest_SetReportOutcome")(outcome, emptyReads); }
    void RatingResult(const char* result) const { Get<void (*)(const char*)>("CLTest_SetRatingResult")(result); }
    void NullReturns(bool on) const { Get<void (*)(int)>("CLTest_SetNullReturns")(on ? 1 : 0); }
    int Calls(const char* function) const { return Get<int (*)(const char*)>("CLTest_CallCount")(function); }
    // Adds up the bridge's eight exports by name; a further export counts only once it is in this
    // list.
    int AllCalls() const {
        int n = 0;
        for (const char* f : {"PurchaseConsumable", "GetPurchaseResult", "ResetPurchaseResult", "ReportConsumableFulfillment",
                              "GetReportResult", "ResetReportResult", "ShowRatingReview", "GetRatingResult"})
            n += Calls(f);
        return n;
    }
    std::string LastPurchase() const { return Take(Get<char* (*)()>("CLTest_LastPurchase")()); }
    std::string LastFulfillment() const { return Take(Get<char* (*)()>("CLTest_LastFulfillment")()); }
    void Drain() const { Get<void (*)()>("CLTest_Drain")(); }

private:
    static std::string Take(char* text) {
        if (text == nullptr) return "<none>";
        std::string copy(text);
        std::free(text);
        return copy;
    }
    void* handle_ = nullptr;
};

// What the connector asks of the sign-in screen.
class RecordingSignIn final : public AppFramework::IPublisherSignIn {
public:
    std::vector<std::string> calls;
    bool SignOutAsync(engine::GameObject* screen) override {
        calls.push_back(std::string("signout ") + (screen != nullptr ? screen->name() : "<none>"));
        // Success depends only on whether a screen was passed, so a test chooses the answer by
        // giving the connector a screen or leaving it out.
        return screen != nullptr;
    }
    bool SignInAsync(engine::GameObject* screen, const std::string& user, const std::string& password) override {
        calls.push_back("signin " + (screen != nullptr ? screen->name() : std::string("<none>")) + " " + user + " " + password);
        return screen != nullptr;
    }
    bool LiveSignInAsync(const std::string& user, const std::string& password) override {
        calls.push_back("live " + user + " " + password);
        return true;
    }
};

// Base of the store tests. The connector is not made during setup, so a test can first script
// outcomes and service values that its first frames will meet.
class StoreFixture : public engine::EngineTest {
protected:
    using BASDK = BrightArcade::BASDK;
    using BASDKConector = BrightArcade::BASDKConector;
    using StorePayments = BrightArcade::StorePayments;

    void SetUp() override {
        engine::SetUpEngine();
        // A subfolder keeps the preferences apart from the certificate file written beside it.
        engine::Application::SetPersistentDataPath((dir.path() / "data").string());
        DebugLog::SetEnableState(true);
        BrightArcade::RegisterStoreComponents();
        auto signIn = std::make_unique<RecordingSignIn>();
        // The plain pointer is taken before ownership moves to the core services; it lets a test
        // read the recorded calls but must not be used once those services are reset.
        signInScreens = signIn.get();
        AppFramework::CoreServices::Get().publisherSignIn = std::move(signIn);
        // The file has to exist before the engine is told to trust it; without that trust the
        // HTTPS requests to the loopback service would fail.
        service.WriteCaFile(dir.path() / "ca.pem");
        engine::WebRequest::SetTrustedCaFile((dir.path() / "ca.pem").string());
        BASDK::SetServiceAddress(service.BaseUrl());
        BASDK::SetConfiguration({kAppKey, "10.0", "1.2.3", "https://game.example.test", "zh-CN"});
        StorePayments::SetNativeLibraryFolder(ORBIT_CL_DIR);
        // Clears counts and outcomes that an earlier test in the same process may have left in the
        // library.
        library.Reset();
        engine::SystemInfo::SetDeviceType(engine::DeviceType::Desktop);
        engine::SystemInfo::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
        canvas = engine::uitest::MakeOverlayCanvas(800, 480)->gameObject();
        MakeTemplates();
    }

    void TearDown() override {
        engine::EngineTest::TearDown();
        engine::WebRequest::SetTrustedCaFile({});
        BASDK::ResetClassState();
        BASDKConector::ResetClassState();
        StorePayments::ResetClassState();
        library.Reset();
        AppFramework::ResetToStandIns();
        engine::Application::ClearOpenedURLs();
        DebugLog::ResetForTests();
    }

    // The SDK and the connector on one object; `start` runs their first frame (the init request).
    BASDKConector* MakeConnector(bool start = true) {
        sdkObject = engine::GameObject::Create("BASDK");
        sdk = sdkObject->AddComponent<BASDK>();
        connector = sdkObject->AddComponent<BASDKConector>();
        // The references are set after the component is added but before a frame runs, so the
        // connector's first frame already finds its canvas and templates.
        connector->uiCanvas = engine::Ref<engine::GameObject>(canvas);
        connector->purchaseObj = engine::Ref<engine::GameObject>(panelTemplate);
        connector->SignInObj = engine::Ref<engine::GameObject>(signInTemplate);
        if (start) {
            // One frame starts the initial request; stepping then goes on until none is pending.
            // Tests that pass false must step the frames themselves.
            Frames(1);
            EXPECT_TRUE(RunUntil([] { return BrightArcade::PendingRequests() == 0; }));
        }
        return connector;
    }

    // The panel: price text, close button, a grid group for the method buttons, a layout.
    void MakeTemplates() {
        using namespace engine;
        panelTemplate = GameObject::Create<RectTransform>("PurchasePanel");
        // Switched off before the control is added, so the template itself does not act as an open
        // panel.
        panelTemplate->SetActive(false);
        auto* control = panelTemplate->AddComponent<BrightArcade::PurchaseControl>();
        GameObject* price = GameObject::Create<RectTransform>("Price");
        price->transform()->SetParent(panelTemplate->transform(), false);
        control->guide1Price = Ref<Text>(price->AddComponent<Text>());
        GameObject* exit = GameObject::Create<RectTransform>("Exit");
        exit->transform()->SetParent(panelTemplate->transform(), false);
        exit->AddComponent<Image>();
        control->exitBtn = Ref<Button>(exit->AddComponent<Button>());
        GameObject* group = GameObject::Create<RectTransform>("Group");
        group->transform()->SetParent(panelTemplate->transform(), false);
        group->AddComponent<GridLayoutGroup>();
        control->group = Ref<GameObject>(group);
        buttonTemplate = GameObject::Create<RectTransform>("MethodButton");
        buttonTemplate->SetActive(false);
        buttonTemplate->AddComponent<Image>();
        buttonTemplate->AddComponent<Button>();
        control->payMethodBtnPrefab = Ref<GameObject>(buttonTemplate);
        signInTemplate = GameObject::Create<RectTransform>("SignInObj");
        signInTemplate->SetActive(false);
    }

    void Frames(int n, float seconds = 1.0f / 60.0f) {
        // At the default of 1/60 s, 180 frames make about 3 s; tests of the poll schedule pass
        // longer frames to get there in a few steps.
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step(seconds);
    }
    // Steps frames (real time passing for the requests) until `done` holds; false after 10 s.
    bool RunUntil(const std::function<bool()>& done) { return engine::StepFramesUntil(done); }
    bool Logged(std::string_view needle) const {
        for (const auto& e : log.entries())
            if (e.message.find(needle) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries()) out.push_back(e.message);
        return out;
    }
    // The panels the connector made under the canvas (live ones).
    std::vector<BrightArcade::PurchaseControl*> Panels() const {
        std::vector<BrightArcade::PurchaseControl*> out;
        // Looks at direct children of the canvas only. The template has no parent and so is not
        // listed, and a panel already destroyed but still attached is skipped.
        for (int i = 0; i < canvas->transform()->childCount(); ++i) {
            engine::GameObject* go = canvas->transform()->GetChild(i)->gameObject();
            if (auto* p = go->GetComponent<BrightArcade::PurchaseControl>(); p != nullptr && !go->IsDestroyed()) out.push_back(p);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the folder outlasts the service and the log
    // capture, and the clock stays frozen for as long as the service exists.
    base::testing::TempDir dir;
    engine::LogCapture log;
    // 12:00 UTC with an offset of 8 hours gives the local 20:00 that the tick constant stands for;
    // change the two together.
    base::ScopedClock frozen{std::make_shared<base::FakeClock>(base::DateTime(2026, 12, 30, 12, 0, 0), base::TimeSpan(8, 0, 0))};
    devserver::PublisherService service{kAppKey, kServiceToken};
    StoreLibrary library;
    RecordingSignIn* signInScreens = nullptr;
    // These pointers do not own their objects, which belong to the engine. The SDK and connector
    // pointers stay null until the connector is made.
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panelTemplate = nullptr;
    engine::GameObject* buttonTemplate = nullptr;
    engine::GameObject* signInTemplate = nullptr;
    engine::GameObject* sdkObject = nullptr;
    BASDK* sdk = nullptr;
    BASDKConector* connector = nullptr;
};

}  // namespace storetest

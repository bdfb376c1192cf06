#pragma once
// Stand-ins for the neighbours of the application core, for the tests of the folders below the
// ones that fill the seams (only tests link this library, so the product cannot fall back to
// one). Each keeps the state the core's callers rely on in public fields, for tests to set and
// read. A test binary that links them starts with every slot holding its stand-in.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "base/Event.h"
#include "core/Base.h"
#include "core/CoreServices.h"
#include "engine/ui/EventInterfaces.h"

namespace AppFramework {

// The calls of the neighbours the message handlers reach (login manager, waiting overlay,
// message box, update module, SDK front end), in the order they came, one line each, so a test
// sees their order across the stand-ins.
std::vector<std::string>& StandInCalls();

// Headless development: no bundles, so the resource system is ready as soon as it is asked.
struct StandInResources : IResourceSystem {
    bool loaded = false;
    bool loading = false;  // bundle loads pending
    bool bundleModule = false;
    int resetCallbacks = 0, bundleResets = 0, panelClears = 0;
    std::map<std::string, std::string> luaFiles;  // script name -> bytes, when a test preloads some

    bool ResourceLoadOk() override { return loaded; }
    void LoadResource(std::function<void()> onLoaded) override;
    std::optional<std::string> LoadLuaFile(std::string_view name) override;
    void ResetLoadCallbacks() override { ++resetCallbacks; }
    bool BundleModuleExists() override { return bundleModule; }
    bool IsLoadingAB() override { return loading; }
    void BundleModuleReset() override { ++bundleResets; }
    void ClearPanels() override { ++panelClears; }
};

struct StandInLogin : ILoginSystem {
    bool inGame = false;
    int logouts = 0, jumpsToCheckUpdate = 0, waitingPanels = 0;
    bool forceSilent = false, silent = false;
    std::map<int, std::string> servers;

    bool IsInGame() override { return inGame; }
    void Logout() override { ++logouts; inGame = false; }
    void JumpToCheckUpdate() override { ++jumpsToCheckUpdate; inGame = false; }
    // The waiting calls are recorded and, once the UI core has filled CoreServices::waiting,
    // passed on to the real overlay.
    void CreateWaitingPanel() override;
    void SetForceSilentMode(bool on) override;
    void SetSilentMode(bool on) override;
    std::string GetServerNameByID(int id) override;

    int errorcodeVerify = 0;
    std::shared_ptr<google::protobuf::Message> token;  // what OnLoginVerifyRep stored
    std::vector<std::pair<int, int>> loginRecords;     // (zone, level), LoginRecord's list
    std::map<int, int> waitingHolds;                   // kind -> holds, never below 0
    void OnLoginVerifyRep(bool success, std::shared_ptr<google::protobuf::Message> token) override;
    void OnGameVerifyRep(bool success) override;
    void ReadyToEnterGame() override;
    void QueueToEnterGame(int waitnum) override;
    void OnLogout(int reason) override;
    int ErrorCodeVerify() override { return errorcodeVerify; }
    void SetErrorCodeVerify(int code) override { errorcodeVerify = code; }
    void AddLoginRecord(int zone, int level) override;
    void ShowWaiting(int kind, std::optional<float> delay) override;
    void HideWaiting(int kind) override;
    int loginPanelsShown = 0;
    void ShowLoginPanel() override;
};

struct StandInSdk : ISdkSystem {
    bool logoutSucc = false, switchAcc = false;
    int initializes = 0, analyticsInits = 0, keepResolutions = 0, tutorialsCompleted = 0;
    bool thirdPay = false, webActivity = false;

    bool IsLogoutSucc() override { return logoutSucc; }
    bool IsSwitchAcc() override { return switchAcc; }
    void ClearSwitchAcc() override { switchAcc = false; }
    void Initialize() override { ++initializes; logoutSucc = false; switchAcc = false; }
    void AnalyticsInit() override { ++analyticsInits; }
    void KeepResolution() override { ++keepResolutions; }
    void SetMission(const std::string&, int, const std::string&) override {}
    void Purchase(const std::string&, int, double) override {}
    void SetEvent(const std::string&, const std::string&) override {}
    bool SupportThirdPay() override { return thirdPay; }
    bool SupportWebActivity() override { return webActivity; }
    void OnTutorialComplete() override { ++tutorialsCompleted; }
    std::vector<std::string> orders;
    void Pay(const std::string& orderJson, const lua::LuaFunction&) override { orders.push_back(orderJson); }
    void OnChangeLanguage(const std::string&) override {}

    std::string crashUserId;
    void OnSDKLoginGame(const std::string& userId, const std::string& userName, const std::string& userToken) override;
    void OnRoleCreate(std::uint64_t roleId, const std::string& nickname, std::uint64_t createTime) override;
    void OnRoleLogin() override;
    void OnPlyerLogin(std::uint64_t createTime) override;
    void OnValueChanged(std::uint32_t key, std::int64_t delta, std::int32_t source) override;
    void Logout() override;
    void SetCrashUserId(const std::string& userId) override;
    // The engine's own record of the build: no device to ask.
    int VersionCode() override;
};

struct StandInLaunch : ILaunchSystem {
    bool reviewMode = false;
    int gmViewFlag = 0;
    bool internalPay = false;
    std::string reviewSuffix = "Review";
    int encryptKey = 0;
    bool online = true;
    std::set<std::string> openFunctions;
    std::optional<std::string> groupName;     // none: no group selected yet
    std::string configFolder;                 // cached configuration folder

    bool IsIOSSPMode() override { return reviewMode; }
    int GMViewFlag() override { return gmViewFlag; }
    bool IsOpenInternalPay() override { return internalPay; }
    std::string ReviewUISuffix() override { return reviewSuffix; }
    int GetEncryptKey() override { return encryptKey; }
    engine::Routine CheckAppState(std::function<void()> onFinish) override;
    engine::Routine CheckFunctionState(std::string name, std::function<void(bool)> onFinish) override;
    std::string DebugFilePath() override;
    std::string PackageConfigFilePath() override { return configFolder + "package_config.json"; }
    int zone = 0;
    int Zone() override { return zone; }
};

// Records what the UI core is asked to do; tests press the boxes and end the fades.
struct StandInUi : IUiSystem {
    int switchScreenReleases = 0;
    bool fade = false;
    bool firstEnterHome = false;
    void ReleaseSwitchScreen() override { ++switchScreenReleases; }
    bool FadeExists() override { return fade; }
    // Drops the fade and its pending completion.
    void CloseFade() override { fade = false; fadeDone = nullptr; }
    void SetFirstEnterHome(bool value) override { firstEnterHome = value; }
    engine::Camera* UICamera() override { return uiCamera; }
    engine::Camera* uiCamera = nullptr;

    // The object tagged "GUIRoot", when there is one.
    engine::GameObject* UIRoot() override;
    int uiRootResets = 0;
    void ResetUIRoot() override { ++uiRootResets; }

    // The message boxes, both kinds: the last one is on screen, the others stacked.
    struct Box {
        std::string title, content;
        UiAction onOk;
        std::function<void()> onCancel;  // two-button boxes only
    };
    std::vector<Box> boxes;
    std::vector<Box> shownBoxes;  // every box shown, in order
    int boxesShown = 0, boxCloses = 0;
    void ShowMessageBoxOKCancel(const std::string& title, const std::string& content, std::function<void()> onOk,
                                std::function<void()> onCancel) override;
    void CloseMessageBox() override;
    int boxClears = 0;
    void ClearAllMessageBoxes() override {
        ++boxClears;
        boxes.clear();
    }
    void ShowMessageBox_OK(const std::string& title, const std::string& content, UiAction onOk, const std::string& okLabel,
                           const std::string& cancelLabel, bool showOkIcon, bool unique, bool keepPrevious) override;
    void CloseUI() override;
    // Runs the action of the box on screen (the action closes it, as the real buttons do).
    bool PressOK();
    bool PressCancel();

    std::vector<std::string> fades;  // "in" and "out", in call order
    std::function<void()> fadeDone;  // the running fade's completion
    void FadeIn(float seconds, std::function<void()> onDone) override;
    void FadeOut(float seconds, std::function<void()> onDone) override;
    // Finishes the running fade.
    bool EndFade();

    std::map<int, int> waiting;  // overlay kind -> open shows
    int waitingShows = 0, waitingHides = 0;
    void ShowWaiting(int floatType) override { ++waiting[floatType]; ++waitingShows; }
    void HideWaiting(int floatType) override;
};

struct StandInUpdate : IUpdateSystem {
    bool released = false;
    int releases = 0;
    void ReleaseModule() override;
};

// The audio subsystem's sound-id component: the sound a click on its object plays.
struct StandInSoundID : engine::Component {
    int soundID = 0;
};

struct StandInAudio : IAudioSystem {
    std::vector<int> played;
    void PlaySE(int soundId) override { played.push_back(soundId); }
    std::optional<int> ClickSoundId(engine::GameObject* go) override;
};

// The input subsystem's long-press trigger, driven by the UI's pointer events. Down fires OnDown
// and starts the countdown of TimeDelay; while held, OnLongPress fires once when it runs out, or
// (repeating) each time more than TimeInterval has passed since the last firing. Up fires
// OnPress for a short, undragged, non-repeating hold, then OnUp. Exit resets without events.
class StandInLongPressTrigger : public engine::Behaviour,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerExitHandler {
public:
    float TimeDelay = 1.0f, TimeInterval = 0.1f;
    bool IsRepeat = false;
    base::Event<> OnDown, OnUp, OnPress, OnLongPress;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void Update() override;

private:
    void ResetHold();
    bool held_ = false, longFired_ = false, countedDown_ = false;
    float countdown_ = 0.0f, sinceFired_ = 0.0f;
};

struct StandInLongPressControls : ILongPressControls {
    bool Has(engine::GameObject* go) override;
    void SetUp(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) override;
    void AddListener(engine::GameObject* go, LongPressEvent event, std::function<void()> fn) override;
    void RemoveAllListeners(engine::GameObject* go) override;
};

struct StandInNetwork : INetwork {
    struct Sent {
        std::uint16_t id;
        std::string body;  // the message's encoding
        bool resend;
    };
    std::vector<Sent> sent;
    void Send(std::uint16_t messageId, const google::protobuf::Message& message, bool keep) override;
    std::int64_t serverOffsetMs = 0;
    std::uint64_t ServerTimeMs() override;
    std::uint64_t LocalTimeMs() override;
};

// One stand-in component class per neighbour manager, so each is found by its own class.
template <int Tag>
class StandInManager : public Manager {};
enum StandInManagerTag {
    kLoginManagerTag, kSceneSchedulerTag, kBundleManagerTag, kPanelManagerTag, kResourceManagerTag,
    kAudioManagerTag, kPushManagerTag, kDownloadManagerTag,
};

// Game modules of the neighbours.
struct PoolModuleStandIn : GameModule {
    int updates = 0;
    void OnUpdate() override { ++updates; }
};
struct MessageManagerStandIn : GameModule {
    int starts = 0;
    void OnStart() override { ++starts; }
    static std::shared_ptr<MessageManagerStandIn> Instance();
};
struct RoleControllerStandIn : GameModule {
    static std::shared_ptr<RoleControllerStandIn> Instance();
};
struct CameraModuleStandIn : GameModule, IResettableModule {
    int state = 1;
    int starts = 0, lateUpdates = 0;
    void OnStart() override { ++starts; }
    void OnLateUpdate() override { ++lateUpdates; }
    void ResetModule() override { state = 0; }
};
struct TimelineModuleStandIn : GameModule {
    std::uint64_t lastScaledFrame = 0;
    void OnScaledFixedUpdate(std::uint64_t frame) override { lastScaledFrame = frame; }
};
// Counts its own logic frames and calls the shared time-point callback for each point reached.
struct ScriptTimerStandIn : GameModule, IScriptTimerModule {
    explicit ScriptTimerStandIn(bool scaled) : scaled(scaled) {}
    bool scaled;
    int frame = 0;
    std::set<std::uint64_t> points;

    void OnScaledFixedUpdate(std::uint64_t) override { if (scaled) Tick(); }
    void OnUnscaledFixedUpdate(std::uint64_t) override { if (!scaled) Tick(); }
    int GetFrame() const override { return frame; }
    std::uint64_t Register(std::uint64_t point) override { points.insert(point); return point; }
    void Reset() override { points.clear(); }
    void Tick();

    // The one callback both timers call (point, scaled flag).
    static std::function<void(double, bool)>& TimePointCallback();
};

std::shared_ptr<GameModule> MakeStandInModule(const std::string& name);

// Puts every stand-in into the core's slots.
void ResetToStandIns(CoreServices& services = CoreServices::Get());

}  // namespace AppFramework

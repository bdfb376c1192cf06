/*
 * Implements in-memory neighbours for the application core: calls from the core land in counters,
 * lists and flags that a test can read back. ResetToStandIns fills the slots of CoreServices, and
 * a static initialiser at the end runs it before main. Login, SDK, update and some message box
 * calls also append a line to the one journal behind StandInCalls, which shows their order across
 * objects. Nothing finishes in the background: callbacks run inside the call, or wait until a test
 * presses a box, ends a fade, or drives Update or the fixed updates.
 */
#include "core/testing/CoreStandIns.h"

#include <google/protobuf/message.h>

#include <stdexcept>
#include <utility>

#include "base/Clock.h"
#include "base/Format.h"

#include "core/Facade.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"

namespace AppFramework {

// The flag is set before the callback runs, so a callback that asks ResourceLoadOk already gets
// true. Loading completes inside this call.
void StandInResources::LoadResource(std::function<void()> onLoaded) {
    loaded = true;
    if (onLoaded) onLoaded();
}

std::optional<std::string> StandInResources::LoadLuaFile(std::string_view name) {
    auto it = luaFiles.find(std::string(name));
    if (it == luaFiles.end()) return std::nullopt;
    return it->second;
}

engine::GameObject* StandInUi::UIRoot() { return engine::GameObject::FindWithTag("GUIRoot"); }

// A box whose content is already stacked is dropped whole: the title is not compared, the new
// callbacks are discarded and boxesShown stays put.
void StandInUi::ShowMessageBoxOKCancel(const std::string& title, const std::string& content, std::function<void()> onOk,
                                       std::function<void()> onCancel) {
    for (const Box& b : boxes) {
        if (b.content == content) return;
    }
    // onOk is wrapped in a shared pointer even when the function itself is empty, which is why
    // PressOK tests both the pointer and the function behind it.
    boxes.push_back({title, content, std::make_shared<const std::function<void()>>(std::move(onOk)), std::move(onCancel)});
    shownBoxes.push_back(boxes.back());
    ++boxesShown;
}

// Counts the request even with no box open, so boxCloses can exceed the number of boxes removed.
void StandInUi::CloseMessageBox() {
    ++boxCloses;
    if (!boxes.empty()) boxes.pop_back();
}

// True means a box was on screen, not that it had an action. The box is not popped here; it stays
// until its action, or the test, closes it.
bool StandInUi::PressOK() {
    if (boxes.empty()) return false;
    UiAction action = boxes.back().onOk;  // the action may close the box, so it runs from a copy
    if (action && *action) (*action)();
    return true;
}

bool StandInUi::PressCancel() {
    if (boxes.empty()) return false;
    auto action = boxes.back().onCancel;
    if (action) action();
    return true;
}

// Starting a fade replaces the completion of one still running, which is then never called. The
// duration is ignored; the fade lasts until EndFade or CloseFade.
void StandInUi::FadeIn(float, std::function<void()> onDone) {
    fade = true;
    fades.push_back("in");
    fadeDone = std::move(onDone);
}

void StandInUi::FadeOut(float, std::function<void()> onDone) {
    fade = true;
    fades.push_back("out");
    fadeDone = std::move(onDone);
}

// Runs the completion but leaves the fade flag set, so FadeExists stays true until CloseFade.
bool StandInUi::EndFade() {
    if (!fadeDone) return false;
    // Emptied before the call, so a completion that starts another fade can store its own callback
    // without it being wiped afterwards.
    auto done = std::exchange(fadeDone, nullptr);
    done();
    return true;
}

// Only kinds with a positive count stay in the map. With two shows open, the first hide leaves 1
// and the second erases the entry; a hide without a show goes to -1 and is erased too.
void StandInUi::HideWaiting(int floatType) {
    ++waitingHides;
    if (--waiting[floatType] <= 0) waiting.erase(floatType);
}

std::string StandInLogin::GetServerNameByID(int id) {
    auto it = servers.find(id);
    return it == servers.end() ? "Error" : it->second;
}

engine::Routine StandInLaunch::CheckAppState(std::function<void()> onFinish) {
    if (onFinish) onFinish();
    co_return;
}

engine::Routine StandInLaunch::CheckFunctionState(std::string name, std::function<void(bool)> onFinish) {
    bool open = openFunctions.count(name) != 0;
    if (onFinish) onFinish(open);
    co_return;
}

// Needs a selected group and throws without one. The folder must bring its own trailing slash:
// "cfg/" and group "a" give "cfg/a/debug.json".
std::string StandInLaunch::DebugFilePath() {
    if (!groupName) throw std::runtime_error("启动文件未加载，当前可能是测试环境。");
    return configFolder + *groupName + "/debug.json";
}

// Built on first use and shared by the whole process. ResetToStandIns does not empty it, so a test
// that compares the full list has to clear it first.
std::vector<std::string>& StandInCalls() {
    static std::vector<std::string> calls;
    return calls;
}

namespace {
void Called(std::string line) { StandInCalls().push_back(std::move(line)); }
}  // namespace

// The message is stored even when success is false; the journal line tells only whether one was
// given, as in "login.OnLoginVerifyRep false none".
void StandInLogin::OnLoginVerifyRep(bool success, std::shared_ptr<google::protobuf::Message> t) {
    token = std::move(t);
    Called(std::string("login.OnLoginVerifyRep ") + (success ? "true" : "false") + (token ? " token" : " none"));
}
void StandInLogin::OnGameVerifyRep(bool success) { Called(std::string("login.OnGameVerifyRep ") + (success ? "true" : "false")); }
void StandInLogin::ReadyToEnterGame() { Called("login.ReadyToEnterGame"); }
void StandInLogin::QueueToEnterGame(int waitnum) { Called("login.QueueToEnterGame " + std::to_string(waitnum)); }
void StandInLogin::ShowLoginPanel() {
    ++loginPanelsShown;
    Called("login.ShowLoginPanel");
}
void StandInLogin::OnLogout(int reason) { Called("login.OnLogout " + std::to_string(reason)); }

void StandInLogin::CreateWaitingPanel() {
    ++waitingPanels;
    if (auto& overlay = CoreServices::Get().waiting) overlay->Create();
}
void StandInLogin::SetForceSilentMode(bool on) {
    forceSilent = on;
    if (auto& overlay = CoreServices::Get().waiting) overlay->SetForceSilentMode(on);
}
void StandInLogin::SetSilentMode(bool on) {
    silent = on;
    if (auto& overlay = CoreServices::Get().waiting) overlay->SetSilentMode(on);
}

// Keeps one entry per zone, in order of first appearance. With (3, 10) stored, adding (3, 12)
// changes that entry in place; a new zone goes to the end.
void StandInLogin::AddLoginRecord(int zone, int level) {
    Called("login.AddLoginRecord " + std::to_string(zone) + " " + std::to_string(level));
    for (auto& record : loginRecords) {
        if (record.first == zone) {
            record.second = level;
            return;
        }
    }
    loginRecords.emplace_back(zone, level);
}

// The overlay, when present, is told before the hold is counted and journalled. A delay adds its
// value to the line; without one the line ends at the kind.
void StandInLogin::ShowWaiting(int kind, std::optional<float> delay) {
    if (auto& overlay = CoreServices::Get().waiting) overlay->ShowUI(kind, delay);
    ++waitingHolds[kind];
    Called("waiting.ShowUI " + std::to_string(kind) + (delay ? " " + base::Format("{0}", *delay) : std::string()));
}

void StandInLogin::HideWaiting(int kind) {
    if (auto& overlay = CoreServices::Get().waiting) overlay->HideUI(kind);
    int& holds = waitingHolds[kind];
    // Clamped so that a surplus hide cannot cancel a later show. Unlike StandInUi::HideWaiting,
    // the entry remains in the map with 0.
    holds = holds - 1 < 0 ? 0 : holds - 1;
    Called("waiting.HideUI " + std::to_string(kind));
}

void StandInSdk::OnSDKLoginGame(const std::string& id, const std::string& name, const std::string& token) {
    // The user token is a secret: the journal keeps only whether one came.
    Called("sdk.OnSDKLoginGame " + id + " " + name + (token.empty() ? " -" : " token"));
}
void StandInSdk::OnRoleCreate(std::uint64_t roleId, const std::string& nickname, std::uint64_t createTime) {
    Called("sdk.OnRoleCreate " + std::to_string(roleId) + " " + nickname + " " + std::to_string(createTime));
}
void StandInSdk::OnRoleLogin() { Called("sdk.OnRoleLogin"); }
int StandInSdk::VersionCode() { return engine::Application::versionCode(); }
void StandInSdk::OnPlyerLogin(std::uint64_t createTime) { Called("sdk.OnPlyerLogin " + std::to_string(createTime)); }
void StandInSdk::OnValueChanged(std::uint32_t key, std::int64_t delta, std::int32_t source) {
    Called("sdk.OnValueChanged " + std::to_string(key) + " " + std::to_string(delta) + " " + std::to_string(source));
}
void StandInSdk::Logout() { Called("sdk.Logout"); }
void StandInSdk::SetCrashUserId(const std::string& userId) {
    crashUserId = userId;
    Called("crash.SetUserId " + userId);
}

// unique matters only together with keepPrevious; a duplicate then returns before anything is
// counted or journalled. Without keepPrevious only the top box is replaced: from A, B, showing C
// leaves A, C, while with keepPrevious it leaves A, B, C.
void StandInUi::ShowMessageBox_OK(const std::string& title, const std::string& content, UiAction onOk, const std::string&,
                                  const std::string&, bool, bool unique, bool keepPrevious) {
    if (unique && keepPrevious) {
        for (const auto& box : boxes)
            if (box.content == content) return;
    }
    if (!keepPrevious && !boxes.empty()) boxes.pop_back();
    boxes.push_back({title, content, onOk, nullptr});
    shownBoxes.push_back(boxes.back());
    ++boxesShown;
    Called("box.ShowMessageBox_OK " + content);
}

// Pops the top box as CloseMessageBox does, but leaves a journal line instead of raising
// boxCloses.
void StandInUi::CloseUI() {
    if (!boxes.empty()) boxes.pop_back();
    Called("box.CloseUI");
}

// Each call is journalled, but releases rises only while released is false, so repeated calls
// count once.
void StandInUpdate::ReleaseModule() {
    Called("update.ReleaseModule");
    if (released) return;
    released = true;
    ++releases;
}

// The message is encoded at once, so the record keeps what was sent even if the caller changes or
// destroys the message later.
void StandInNetwork::Send(std::uint16_t messageId, const google::protobuf::Message& message, bool keep) {
    sent.push_back({messageId, message.SerializeAsString(), keep});
}

std::uint64_t StandInNetwork::ServerTimeMs() {
    // 10000 ticks make one millisecond, and the division drops the remainder: 25000 ticks past the
    // epoch give 2, and a serverOffsetMs of 500 makes the result 502.
    auto utc = (base::Clock::Current().UtcNowTicks() - base::UnixEpochTicks) / 10000;
    return static_cast<std::uint64_t>(utc + serverOffsetMs);
}

// Shifts UTC by the local offset valid at that same instant, reading the clock once so both parts
// agree. serverOffsetMs plays no part here.
std::uint64_t StandInNetwork::LocalTimeMs() {
    const auto& clock = base::Clock::Current();
    auto ticks = clock.UtcNowTicks();
    return static_cast<std::uint64_t>((ticks + clock.LocalOffset(ticks).Ticks() - base::UnixEpochTicks) / 10000);
}

// go must not be null. An empty result means the object has no sound component, which differs from
// a component whose soundID is 0.
std::optional<int> StandInAudio::ClickSoundId(engine::GameObject* go) {
    if (auto* s = go->GetComponent<StandInSoundID>()) return s->soundID;
    return std::nullopt;
}

// ---- long press

void StandInLongPressTrigger::ResetHold() {
    // Clears only the progress of the current hold; the configured times, IsRepeat and the
    // listeners stay.
    held_ = false;
    longFired_ = false;
    countedDown_ = false;
    countdown_ = 0.0f;
    sinceFired_ = 0.0f;
}

void StandInLongPressTrigger::OnPointerDown(engine::PointerEventData&) {
    ResetHold();
    held_ = true;
    countdown_ = TimeDelay;
    OnDown.Raise();
}

void StandInLongPressTrigger::OnPointerUp(engine::PointerEventData& eventData) {
    // After an exit held_ is false, so a release that follows raises OnUp alone. The reset has to
    // come after this test, which reads the hold's state.
    if (held_ && !IsRepeat && !longFired_ && !eventData.dragging) OnPress.Raise();
    OnUp.Raise();
    ResetHold();
}

void StandInLongPressTrigger::OnPointerExit(engine::PointerEventData&) { ResetHold(); }

void StandInLongPressTrigger::Update() {
    if (!held_) return;
    // Unscaled time keeps holds working while the game's time scale is zero or changed.
    const float dt = engine::Time::unscaledDeltaTime();
    if (!countedDown_) {
        countdown_ -= dt;
        if (countdown_ > 0.0f) return;
        countedDown_ = true;
    } else {
        if (!IsRepeat) return;
        sinceFired_ += dt;
        if (sinceFired_ <= TimeInterval) return;
    }
    // State is settled before the event is raised, so a listener that causes a reset is not
    // overwritten. longFired_ also keeps OnPointerUp from raising OnPress for this hold.
    longFired_ = true;
    sinceFired_ = 0.0f;
    OnLongPress.Raise();
}

bool StandInLongPressControls::Has(engine::GameObject* go) {
    return go->GetComponent<StandInLongPressTrigger>() != nullptr;
}

// Calling it again reconfigures the existing trigger and keeps its listeners. Without an interval
// the current TimeInterval stays.
void StandInLongPressControls::SetUp(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) {
    auto* t = go->GetComponent<StandInLongPressTrigger>();
    if (t == nullptr) t = go->AddComponent<StandInLongPressTrigger>();
    t->TimeDelay = delay;
    t->IsRepeat = repeat;
    if (interval) t->TimeInterval = *interval;
}

void StandInLongPressControls::AddListener(engine::GameObject* go, LongPressEvent event, std::function<void()> fn) {
    auto* t = go->GetComponent<StandInLongPressTrigger>();
    // Without a trigger the listener is silently dropped, so SetUp must come before AddListener.
    if (t == nullptr) return;
    switch (event) {
        case LongPressEvent::Down: t->OnDown.Subscribe(std::move(fn)); break;
        case LongPressEvent::Up: t->OnUp.Subscribe(std::move(fn)); break;
        case LongPressEvent::Press: t->OnPress.Subscribe(std::move(fn)); break;
        case LongPressEvent::LongPress: t->OnLongPress.Subscribe(std::move(fn)); break;
    }
}

// The trigger component itself stays, so Has still returns true afterwards.
void StandInLongPressControls::RemoveAllListeners(engine::GameObject* go) {
    if (auto* t = go->GetComponent<StandInLongPressTrigger>()) {
        for (base::Event<>* e : {&t->OnDown, &t->OnUp, &t->OnPress, &t->OnLongPress}) e->Clear();
    }
}

// One object for the whole process, so its starts count carries over from one test to the next,
// even across ResetToStandIns.
std::shared_ptr<MessageManagerStandIn> MessageManagerStandIn::Instance() {
    static auto instance = std::make_shared<MessageManagerStandIn>();
    return instance;
}

std::shared_ptr<RoleControllerStandIn> RoleControllerStandIn::Instance() {
    static auto instance = std::make_shared<RoleControllerStandIn>();
    return instance;
}

std::function<void(double, bool)>& ScriptTimerStandIn::TimePointCallback() {
    static std::function<void(double, bool)> callback;
    return callback;
}

// Fires the due points in ascending order, since the set is sorted, and each registered point
// once. With points 2 and 5, the tick to frame 2 fires 2, and 5 waits for frame 5.
void ScriptTimerStandIn::Tick() {
    ++frame;
    while (!points.empty() && *points.begin() <= static_cast<std::uint64_t>(frame)) {
        std::uint64_t point = *points.begin();
        // Erased before the callback, which may register or reset points itself. A point it
        // registers at or below the current frame fires within this same loop. Due points are used
        // up even when no callback is set.
        points.erase(points.begin());
        if (auto& cb = TimePointCallback()) cb(static_cast<double>(point), scaled);
    }
}

// The message manager and role controller come back as the same shared object each time; the other
// known names get a fresh module per call. An unknown name gives null.
std::shared_ptr<GameModule> MakeStandInModule(const std::string& name) {
    if (name == "PoolModule") return std::make_shared<PoolModuleStandIn>();
    if (name == "MessageManager") return MessageManagerStandIn::Instance();
    if (name == "RoleController") return RoleControllerStandIn::Instance();
    if (name == "CameraModule") return std::make_shared<CameraModuleStandIn>();
    if (name == "TimelineModule") return std::make_shared<TimelineModuleStandIn>();
    if (name == "ScalableScriptTimer") return std::make_shared<ScriptTimerStandIn>(true);
    if (name == "NormalScriptTimer") return std::make_shared<ScriptTimerStandIn>(false);
    return nullptr;
}

// ---- the publisher sign-in screen: none without the login subsystem

namespace {
class StandInPublisherSignIn final : public IPublisherSignIn {
public:
    bool SignOutAsync(engine::GameObject*) override { return false; }
    bool SignInAsync(engine::GameObject*, const std::string&, const std::string&) override { return false; }
    bool LiveSignInAsync(const std::string&, const std::string&) override { return false; }
};
}  // namespace

// ---- the root

namespace {
template <int Tag>
ManagerFactory StandInFactory() {
    return [](Facade& facade, const std::string& name) -> engine::Component* {
        // The tag makes each manager a distinct class, so a lookup by type cannot return a
        // neighbour's manager.
        return facade.AddManager<StandInManager<Tag>>(name);
    };
}
}  // namespace

void ResetToStandIns(CoreServices& s) {
    s.resources = std::make_unique<StandInResources>();
    s.login = std::make_unique<StandInLogin>();
    s.sdk = std::make_unique<StandInSdk>();
    s.launch = std::make_unique<StandInLaunch>();
    s.ui = std::make_unique<StandInUi>();
    s.audio = std::make_unique<StandInAudio>();
    s.longPress = std::make_unique<StandInLongPressControls>();
    s.update = std::make_unique<StandInUpdate>();
    s.network = std::make_unique<StandInNetwork>();
    s.waiting.reset();
    s.publisherSignIn = std::make_unique<StandInPublisherSignIn>();
    s.loginManager = StandInFactory<kLoginManagerTag>();
    s.sceneScheduler = StandInFactory<kSceneSchedulerTag>();
    s.bundleManager = StandInFactory<kBundleManagerTag>();
    s.panelManager = StandInFactory<kPanelManagerTag>();
    s.resourceManager = StandInFactory<kResourceManagerTag>();
    s.audioManager = StandInFactory<kAudioManagerTag>();
    s.pushManager = StandInFactory<kPushManagerTag>();
    s.downloadManager = StandInFactory<kDownloadManagerTag>();
    s.gameModule = MakeStandInModule;
    // Stores into the callback shared by both timers, so it may be set before or after the timer
    // modules are made.
    s.setTimePointCallback = [](std::function<void(double, bool)> cb) {
        ScriptTimerStandIn::TimePointCallback() = std::move(cb);
    };
    s.singleton = [](std::string_view) -> engine::Object* { return nullptr; };
    s.scriptSingleton = [](std::string_view) -> IScriptObject* { return nullptr; };
    s.interfaceText = [](int) { return std::string(); };
    s.sceneCamera = []() -> engine::Camera* { return nullptr; };
    s.gameInitialized = [] { return false; };
    s.startUpCommand = nullptr;
    s.binder = nullptr;
    s.scriptFolder.reset();
}

namespace {
// A test that links the stand-ins starts from them, as the lower folders' tests expect.
const bool installed = (ResetToStandIns(), true);
}  // namespace

}  // namespace AppFramework

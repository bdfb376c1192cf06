/*
 * Supplies in-memory replacements for the application's services and keeps them in one
 * process-wide CoreServices registry. Calls are answered from plain fields, such as maps, counters
 * and stored callbacks, which the code driving the application can fill or read. User actions and
 * the passing of time are driven from outside: PressOK and PressCancel answer a message box,
 * EndFade finishes a fade, and Tick advances a script timer. CoreServices fills its slots when
 * first fetched, and ResetToStandIns replaces them again later. Modules are made by name through
 * MakeStandInModule, managers through the tagged factories.
 */
#include "core/CoreStandIns.h"

#include <google/protobuf/message.h>

#include <stdexcept>
#include <utility>

#include "base/Clock.h"

#include "core/Facade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"

namespace AppFramework {

// Completes before returning, so the callback already sees loaded as true.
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

// Boxes are told apart by content alone. A request whose text is already open is dropped along
// with its title and callbacks, and boxesShown does not rise.
void StandInUi::ShowMessageBoxOKCancel(const std::string& title, const std::string& content, std::function<void()> onOk,
                                       std::function<void()> onCancel) {
    for (const Box& b : boxes) {
        if (b.content == content) return;
    }
    boxes.push_back({title, content, std::move(onOk), std::move(onCancel)});
    ++boxesShown;
}

// The counter also rises when no box is open, so boxCloses counts requests rather than boxes
// removed. The newest box goes first.
void StandInUi::CloseMessageBox() {
    ++boxCloses;
    if (!boxes.empty()) boxes.pop_back();
}

// Runs the newest box's OK action but leaves the box open unless that action closes it. The result
// tells whether a box was there, even if it had no action.
bool StandInUi::PressOK() {
    if (boxes.empty()) return false;
    auto action = boxes.back().onOk;  // the action may close the box, so it runs from a copy
    if (action) action();
    return true;
}

bool StandInUi::PressCancel() {
    if (boxes.empty()) return false;
    auto action = boxes.back().onCancel;
    if (action) action();
    return true;
}

// The duration is ignored: the fade stays pending until EndFade is called. Only one completion
// callback is held, so starting another fade first replaces it and the earlier one never runs.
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

bool StandInUi::EndFade() {
    if (!fadeDone) return false;
    // The slot is emptied before the call, so a callback that starts the next fade stores its own
    // completion without having it wiped afterwards.
    auto done = std::exchange(fadeDone, nullptr);
    done();
    return true;
}

void StandInUi::HideWaiting(int floatType) {
    ++waitingHides;
    // A count that reaches zero or lower removes the entry. Hiding a type that was never shown
    // creates it at 0, takes it to -1 and erases it again, so no negative count stays behind.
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

// The name is taken by value so that the coroutine frame holds its own copy. A function counts as
// open exactly when its name is in openFunctions.
engine::Routine StandInLaunch::CheckFunctionState(std::string name, std::function<void(bool)> onFinish) {
    bool open = openFunctions.count(name) != 0;
    if (onFinish) onFinish(open);
    co_return;
}

std::string StandInLaunch::DebugFilePath() {
    if (!groupName) throw std::runtime_error("启动文件未加载，当前可能是测试环境。");
    // No separator is put between the first two parts, so configFolder has to end with one: "cfg/"
    // and "a" give "cfg/a/debug.json".
    return configFolder + *groupName + "/debug.json";
}

namespace {
// A missing key reads as 0, so callers cannot tell an unset value from a stored zero. Using find
// also leaves the map unchanged.
std::int64_t Lookup(const auto& map, auto key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}
// Packs both numbers into one key, kind in the upper 32 bits and id in the lower: kind 2 and id 5
// give 0x200000005. The cast must come before the shift, or kind would be shifted out of its 32
// bits.
std::uint64_t VarKey(std::uint32_t kind, std::uint32_t id) {
    return (static_cast<std::uint64_t>(kind) << 32) | id;
}
}  // namespace

std::int64_t StandInPlayer::GetValue(std::uint32_t key) const { return Lookup(values, key); }
std::int64_t StandInPlayer::GetVar(std::uint32_t kind, std::uint32_t id) const { return Lookup(vars, VarKey(kind, id)); }
std::int64_t StandInGuild::GetValue(std::uint32_t key) const { return Lookup(values, key); }
std::int64_t StandInGuild::GetVar(std::uint32_t kind, std::uint32_t id) const { return Lookup(vars, VarKey(kind, id)); }

void StandInNetwork::Send(std::uint16_t messageId, const google::protobuf::Message& message, bool keep) {
    // The message is serialized at once, so changing it after the call does not alter the recorded
    // bytes.
    sent.push_back({messageId, message.SerializeAsString(), keep});
}

std::uint64_t StandInNetwork::ServerTimeMs() {
    // A tick is 100 ns, so 10000 ticks make one millisecond and any remainder is cut off: 25000
    // ticks give 2 ms.
    auto utc = (base::Clock::Current().UtcNowTicks() - base::UnixEpochTicks) / 10000;
    return static_cast<std::uint64_t>(utc + serverOffsetMs);
}

// Gives local wall-clock time counted from the Unix epoch, so at UTC+1 it reads 3600000 ms more
// than UTC. Unlike ServerTimeMs, it takes no account of serverOffsetMs.
std::uint64_t StandInNetwork::LocalTimeMs() {
    const auto& clock = base::Clock::Current();
    auto ticks = clock.UtcNowTicks();
    return static_cast<std::uint64_t>((ticks + clock.LocalOffset(ticks).Ticks() - base::UnixEpochTicks) / 10000);
}

std::optional<int> StandInAudio::ClickSoundId(engine::GameObject* go) {
    if (auto* s = go->GetComponent<StandInSoundID>()) return s->soundID;
    return std::nullopt;
}

// ---- long press

void StandInLongPressTrigger::ResetHold() {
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
    // A press is a release that is still held, not dragged and not preceded by a long press;
    // repeating triggers never raise it. It comes before OnUp, and ResetHold runs last because
    // this test needs the flags.
    if (held_ && !IsRepeat && !longFired_ && !eventData.dragging) OnPress.Raise();
    OnUp.Raise();
    ResetHold();
}

// Leaving the object cancels the hold without raising an event. A later release there still raises
// OnUp, but no longer OnPress.
void StandInLongPressTrigger::OnPointerExit(engine::PointerEventData&) { ResetHold(); }

// Fires once when the delay runs out, then, if repeating, whenever more than TimeInterval has
// built up. With a delay of 0.5, an interval of 0.3 and frames of 0.2, it fires on frame 3 and
// then on frames 5 and 7. Time beyond the interval is discarded, so there is at most one event per
// frame. Unscaled time keeps holds independent of the game's time scale.
void StandInLongPressTrigger::Update() {
    if (!held_) return;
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
    longFired_ = true;
    sinceFired_ = 0.0f;
    OnLongPress.Raise();
}

bool StandInLongPressControls::Has(engine::GameObject* go) {
    return go->GetComponent<StandInLongPressTrigger>() != nullptr;
}

// Reuses an existing trigger, so its listeners survive a second call. Without an interval, the
// trigger keeps the TimeInterval it already has.
void StandInLongPressControls::SetUp(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) {
    auto* t = go->GetComponent<StandInLongPressTrigger>();
    if (t == nullptr) t = go->AddComponent<StandInLongPressTrigger>();
    t->TimeDelay = delay;
    t->IsRepeat = repeat;
    if (interval) t->TimeInterval = *interval;
}

void StandInLongPressControls::AddListener(engine::GameObject* go, LongPressEvent event, std::function<void()> fn) {
    auto* t = go->GetComponent<StandInLongPressTrigger>();
    // Listeners are dropped silently when the object has no trigger, so SetUp has to come first.
    if (t == nullptr) return;
    switch (event) {
        case LongPressEvent::Down: t->OnDown.Subscribe(std::move(fn)); break;
        case LongPressEvent::Up: t->OnUp.Subscribe(std::move(fn)); break;
        case LongPressEvent::Press: t->OnPress.Subscribe(std::move(fn)); break;
        case LongPressEvent::LongPress: t->OnLongPress.Subscribe(std::move(fn)); break;
    }
}

void StandInLongPressControls::RemoveAllListeners(engine::GameObject* go) {
    if (auto* t = go->GetComponent<StandInLongPressTrigger>()) {
        for (base::Event<>* e : {&t->OnDown, &t->OnUp, &t->OnPress, &t->OnLongPress}) e->Clear();
    }
}

std::shared_ptr<MessageManagerStandIn> MessageManagerStandIn::Instance() {
    static auto instance = std::make_shared<MessageManagerStandIn>();
    return instance;
}

std::shared_ptr<RoleControllerStandIn> RoleControllerStandIn::Instance() {
    static auto instance = std::make_shared<RoleControllerStandIn>();
    return instance;
}

// One callback shared by all timers, scaled or not; the second argument tells the receiver which
// kind fired.
std::function<void(double, bool)>& ScriptTimerStandIn::TimePointCallback() {
    static std::function<void(double, bool)> callback;
    return callback;
}

void ScriptTimerStandIn::Tick() {
    ++frame;
    while (!points.empty() && *points.begin() <= static_cast<std::uint64_t>(frame)) {
        std::uint64_t point = *points.begin();
        // The point is removed before the callback runs, so the loop makes progress and reads the
        // set afresh each time. At frame 5, points 3, 5 and 8 fire 3 and then 5, leaving 8.
        points.erase(points.begin());
        if (auto& cb = TimePointCallback()) cb(static_cast<double>(point), scaled);
    }
}

// The message manager and role controller are shared instances that keep their state between
// calls, while the other known names yield a new object each time. An unknown name yields null.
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

// ---- the root

namespace {
// The tag makes each manager a distinct component type, although they all share one template.
template <int Tag>
ManagerFactory StandInFactory() {
    return [](Facade& facade, const std::string& name) -> engine::Component* {
        return facade.AddManager<StandInManager<Tag>>(name);
    };
}
}  // namespace

CoreServices& CoreServices::Get() {
    // Allocated once and never deleted, so it stays usable while other static objects are being
    // destroyed at exit.
    static CoreServices* services = new CoreServices();
    return *services;
}

CoreServices::CoreServices() { ResetToStandIns(); }

// Destroys the services held until now, so raw pointers to them must not be kept across this call.
// State in function-local statics, such as the timer callback and the shared modules, is not
// touched.
void CoreServices::ResetToStandIns() {
    resources = std::make_unique<StandInResources>();
    login = std::make_unique<StandInLogin>();
    sdk = std::make_unique<StandInSdk>();
    launch = std::make_unique<StandInLaunch>();
    ui = std::make_unique<StandInUi>();
    audio = std::make_unique<StandInAudio>();
    longPress = std::make_unique<StandInLongPressControls>();
    player = std::make_unique<StandInPlayer>();
    guild = std::make_unique<StandInGuild>();
    network = std::make_unique<StandInNetwork>();
    loginManager = StandInFactory<kLoginManagerTag>();
    sceneScheduler = StandInFactory<kSceneSchedulerTag>();
    bundleManager = StandInFactory<kBundleManagerTag>();
    panelManager = StandInFactory<kPanelManagerTag>();
    resourceManager = StandInFactory<kResourceManagerTag>();
    audioManager = StandInFactory<kAudioManagerTag>();
    pushManager = StandInFactory<kPushManagerTag>();
    downloadManager = StandInFactory<kDownloadManagerTag>();
    gameModule = MakeStandInModule;
    setTimePointCallback = [](std::function<void(double, bool)> cb) {
        ScriptTimerStandIn::TimePointCallback() = std::move(cb);
    };
    singleton = [](std::string_view) -> engine::Object* { return nullptr; };
    interfaceText = [](int) { return std::string(); };
    startUpCommand = nullptr;
    binder = nullptr;
    scriptFolder.reset();
}

}  // namespace AppFramework

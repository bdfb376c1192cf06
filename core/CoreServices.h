#pragma once
// The seams of the application core: every neighbour subsystem the core calls is reached through
// one of these small interfaces. Every slot starts empty; the composition root (apps/composition)
// fills each with the real class by assigning the member, so no core code changes when a
// neighbour arrives. Tests of the lower folders put in the stand-ins of core/testing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Facade.h"
#include "core/GameModule.h"
#include "engine/core/Routine.h"
#include "lua/LuaRef.h"

namespace engine {
class Component;
class GameObject;
class Behaviour;
class Camera;
class Object;
}
namespace lua {
class LuaState;
}
namespace google::protobuf {
class Message;
}

namespace AppFramework {

// Bundles, panels and the resource facade.
// A plain (non-engine) object of a higher subsystem handed to the scripts by name; the binding
// layer pushes it as its most-derived bound class.
class IScriptObject {
public:
    virtual ~IScriptObject() = default;
};

class IResourceSystem {
public:
    virtual ~IResourceSystem() = default;
    virtual bool ResourceLoadOk() = 0;
    // Initialises once and calls back when ready (at once when ready already).
    virtual void LoadResource(std::function<void()> onLoaded) = 0;
    // A script's bytes from the preloaded Lua bundles, or none.
    virtual std::optional<std::string> LoadLuaFile(std::string_view name) = 0;
    virtual void ResetLoadCallbacks() = 0;
    virtual bool BundleModuleExists() = 0;
    virtual bool IsLoadingAB() = 0;
    virtual void BundleModuleReset() = 0;
    virtual void ClearPanels() = 0;
};

// Login flow, waiting panel and server list.
class ILoginSystem {
public:
    virtual ~ILoginSystem() = default;
    virtual bool IsInGame() = 0;
    virtual void Logout() = 0;
    virtual void JumpToCheckUpdate() = 0;
    virtual void CreateWaitingPanel() = 0;
    virtual void SetForceSilentMode(bool on) = 0;
    virtual void SetSilentMode(bool on) = 0;
    virtual std::string GetServerNameByID(int id) = 0;

    // What the message handlers and the role controller call of the login manager. The token is
    // the decoded Packet.Token, kept as that object (unknown fields included) for every later
    // token login request; none after a failed login reply.
    virtual void OnLoginVerifyRep(bool success, std::shared_ptr<google::protobuf::Message> token) = 0;
    virtual void OnGameVerifyRep(bool success) = 0;
    virtual void ReadyToEnterGame() = 0;
    virtual void QueueToEnterGame(int waitnum) = 0;
    virtual void OnLogout(int reason) = 0;
    // LoginManager.errorcode_verify (VERIFY_ERROR_LOGIN_PARAM 1, ..._PASSWORD 2, GAME_VERIFY 5,
    // GAME_OVERLOAD 6).
    virtual int ErrorCodeVerify() = 0;
    virtual void SetErrorCodeVerify(int code) = 0;
    // LoginRecord.Add: the zone's record takes the level, or a record is appended; saved.
    virtual void AddLoginRecord(int zone, int level) = 0;
    // The waiting overlay: one hold of a kind (0 NETCONNECTING, 1 NORMALWAITTING) up, after the
    // delay (none: the overlay's default), or one released.
    virtual void ShowWaiting(int kind, std::optional<float> delay) = 0;
    virtual void HideWaiting(int kind) = 0;
    // LoginManager.ShowLoginPanel: the login panel once "Scenes_Login" is loaded (the update
    // screen's last step asks for it).
    virtual void ShowLoginPanel() = 0;
};

// The waiting overlay itself: holds of a kind (0 NETCONNECTING, 1 NORMALWAITTING) counted and
// paired, its delay (none: the overlay's default), its two silent switches and its creation. None
// until the UI core fills it; the login seam's waiting calls are forwarded here when it is set.
class IWaitingOverlay {
public:
    virtual ~IWaitingOverlay() = default;
    virtual void Create() = 0;
    virtual void ShowUI(int kind, std::optional<float> delay) = 0;
    virtual void HideUI(int kind) = 0;
    virtual void SetSilentMode(bool on) = 0;
    virtual void SetForceSilentMode(bool on) = 0;
};

// Device SDK, analytics and device tools.
class ISdkSystem {
public:
    virtual ~ISdkSystem() = default;
    virtual bool IsLogoutSucc() = 0;
    virtual bool IsSwitchAcc() = 0;
    virtual void ClearSwitchAcc() = 0;
    // Clears the SDK login state, both flags included.
    virtual void Initialize() = 0;
    virtual void AnalyticsInit() = 0;
    virtual void KeepResolution() = 0;
    virtual void SetMission(const std::string& name, int state, const std::string& reason) = 0;
    virtual void Purchase(const std::string& item, int count, double price) = 0;
    virtual void SetEvent(const std::string& id, const std::string& json) = 0;
    virtual bool SupportThirdPay() = 0;
    virtual bool SupportWebActivity() = 0;
    virtual void OnTutorialComplete() = 0;
    // The scripts' pay request; every later pay result calls the function stored last.
    virtual void Pay(const std::string& orderJson, const lua::LuaFunction& onResult) = 0;
    virtual void OnChangeLanguage(const std::string& language) = 0;

    // What the message handlers and the synced values report to the SDK front end.
    virtual void OnSDKLoginGame(const std::string& userId, const std::string& userName, const std::string& userToken) = 0;
    virtual void OnRoleCreate(std::uint64_t roleId, const std::string& nickname, std::uint64_t createTime) = 0;
    // Reads the signed-in player (id, level value 5, nickname) for the role report.
    virtual void OnRoleLogin() = 0;
    virtual void OnPlyerLogin(std::uint64_t createTime) = 0;
    virtual void OnValueChanged(std::uint32_t key, std::int64_t delta, std::int32_t source) = 0;
    virtual void Logout() = 0;
    // The crash reporter's user id ("id:<id> name:<nickname>").
    virtual void SetCrashUserId(const std::string& userId) = 0;
    // The installed package's version code as the device reports it; 0 when it cannot be read.
    virtual int VersionCode() = 0;
};

// The store edition's publisher sign-in screen (login/'s SignInControl), for the store SDK that
// lies below it.
class IPublisherSignIn {
public:
    virtual ~IPublisherSignIn() = default;
    // The sign-in screen component on `screen` signs out (signs in); false when it carries none.
    virtual bool SignOutAsync(engine::GameObject* screen) = 0;
    virtual bool SignInAsync(engine::GameObject* screen, const std::string& user, const std::string& password) = 0;
    // The live sign-in screen signs in; false when none lives.
    virtual bool LiveSignInAsync(const std::string& user, const std::string& password) = 0;
};

// Launch flow and its downloaded configuration.
class ILaunchSystem {
public:
    virtual ~ILaunchSystem() = default;
    virtual bool IsIOSSPMode() = 0;
    virtual int GMViewFlag() = 0;
    virtual bool IsOpenInternalPay() = 0;
    virtual std::string ReviewUISuffix() = 0;
    // The package's key number from its key configuration.
    virtual int GetEncryptKey() = 0;
    // Probes run as routines of the host; each calls back once.
    virtual engine::Routine CheckAppState(std::function<void()> onFinish) = 0;
    virtual engine::Routine CheckFunctionState(std::string name, std::function<void(bool)> onFinish) = 0;
    // Throws when no group is selected yet.
    virtual std::string DebugFilePath() = 0;
    virtual std::string PackageConfigFilePath() = 0;
    // Client.Zone: the zone the player chose for this login.
    virtual int Zone() = 0;
};

// An action handed to a message box; shared, so an action made once is seen to be the same one.
using UiAction = std::shared_ptr<const std::function<void()>>;

// UI core and world scenes.
class IUiSystem {
public:
    virtual ~IUiSystem() = default;
    virtual void ReleaseSwitchScreen() = 0;
    virtual bool FadeExists() = 0;
    virtual void CloseFade() = 0;
    virtual void SetFirstEnterHome(bool value) = 0;
    // The camera that renders the UI canvas; none until the UI is built.
    virtual engine::Camera* UICamera() = 0;
    // The UI root ("GUIRoot") panels are placed under, built on first use; none without a UI.
    virtual engine::GameObject* UIRoot() = 0;
    // Forgets the UI root and its camera and finds them again.
    virtual void ResetUIRoot() = 0;
    // A two-button box; a box whose content is already shown or stacked is not shown at all (its
    // actions never run). A box on screen is stacked and comes back when the new one closes.
    virtual void ShowMessageBoxOKCancel(const std::string& title, const std::string& content,
                                        std::function<void()> onOk, std::function<void()> onCancel) = 0;
    // Closes the box on screen; the last stacked one comes back.
    virtual void CloseMessageBox() = 0;
    // Closes the box on screen and forgets every stacked box and remembered unique content.
    virtual void ClearAllMessageBoxes() = 0;
    // The full-screen fade; `onDone` runs once the fade has finished (it may be empty).
    virtual void FadeIn(float seconds, std::function<void()> onDone) = 0;
    virtual void FadeOut(float seconds, std::function<void()> onDone) = 0;
    // The waiting overlay: shows and hides of one kind are counted and paired.
    virtual void ShowWaiting(int floatType) = 0;
    virtual void HideWaiting(int floatType) = 0;
    // The message box with only an OK button. Unique with keep-previous: a box of the same
    // content already shown is not shown again; keep-previous: an open box is put aside and comes
    // back when this one closes. A box never closes itself: its action calls CloseUI.
    virtual void ShowMessageBox_OK(const std::string& title, const std::string& content, UiAction onOk,
                                   const std::string& okLabel, const std::string& cancelLabel, bool showOkIcon,
                                   bool unique, bool keepPrevious) = 0;
    virtual void CloseUI() = 0;
};

// The resource hot update as the game entry sees it.
class IUpdateSystem {
public:
    virtual ~IUpdateSystem() = default;
    // Closes the update screen and destroys the update module; a second call does nothing.
    virtual void ReleaseModule() = 0;
};

// Sound kinds of the audio manager (the audio subsystem takes this over when it lands).
enum class SoundType : std::int32_t { BGM = 0, SE = 1, Skill = 2 };

// Audio: plays a click sound as a sound effect, and knows the sound-id component a control may
// carry for its clicks.
class IAudioSystem {
public:
    virtual ~IAudioSystem() = default;
    virtual void PlaySE(int soundId) = 0;
    // The sound a click on the object plays, when it carries a sound id.
    virtual std::optional<int> ClickSoundId(engine::GameObject* go) = 0;
};

// The input subsystem's long-press trigger on a control: down, up, press (a short tap) and
// long-press events, each an event without arguments.
enum class LongPressEvent { Down, Up, Press, LongPress };

class ILongPressControls {
public:
    virtual ~ILongPressControls() = default;
    virtual bool Has(engine::GameObject* go) = 0;
    // Gets or adds the trigger and sets it up; the interval only in the repeating forms.
    virtual void SetUp(engine::GameObject* go, float delay, bool repeat, std::optional<float> interval) = 0;
    virtual void AddListener(engine::GameObject* go, LongPressEvent event, std::function<void()> fn) = 0;
    // Removes the listeners of all four events.
    virtual void RemoveAllListeners(engine::GameObject* go) = 0;
};

// The network object.
class INetwork {
public:
    virtual ~INetwork() = default;
    // A message body of the generated Packet types; the transport encodes it.
    virtual void Send(std::uint16_t messageId, const google::protobuf::Message& message, bool keep) = 0;
    // Server time and its local-clock counterpart, milliseconds since 1970.
    virtual std::uint64_t ServerTimeMs() = 0;
    virtual std::uint64_t LocalTimeMs() = 0;
};

// A battle or cutscene actor record.
class IActorRecord {
public:
    virtual ~IActorRecord() = default;
    virtual int Id() const = 0;
    virtual std::string Name() const = 0;
};

// The scripts' view of an actor record; each record makes its own.
class LuaActor {
public:
    explicit LuaActor(IActorRecord* actor) : actor_(actor) {}
    IActorRecord* actor() const { return actor_; }

private:
    IActorRecord* actor_;
};

// Adds the manager component of a neighbour to the root object through the facade.
using ManagerFactory = std::function<engine::Component*(Facade& facade, const std::string& name)>;

struct CoreServices {
    static CoreServices& Get();

    std::unique_ptr<IResourceSystem> resources;
    std::unique_ptr<ILoginSystem> login;
    std::unique_ptr<ISdkSystem> sdk;
    std::unique_ptr<ILaunchSystem> launch;
    std::unique_ptr<IUiSystem> ui;
    std::unique_ptr<IAudioSystem> audio;
    std::unique_ptr<ILongPressControls> longPress;
    std::unique_ptr<IUpdateSystem> update;
    std::unique_ptr<INetwork> network;
    std::unique_ptr<IWaitingOverlay> waiting;
    std::unique_ptr<IPublisherSignIn> publisherSignIn;

    // The manager components of neighbours, by manager name.
    ManagerFactory loginManager, sceneScheduler, bundleManager, panelManager, resourceManager,
        audioManager, pushManager, downloadManager;
    // The game modules, by module name ("PoolModule" ... "NormalScriptTimer").
    std::function<std::shared_ptr<GameModule>(const std::string& name)> gameModule;
    // Installs the one callback both script timers call when a time point is reached.
    std::function<void(std::function<void(double point, bool scaled)>)> setTimePointCallback;

    // The scene, UI and display singletons the scripts ask for by name ("GameTownSceneControl",
    // "GameTownShaderControl", "HomeSceneControl", "GuildSceneControl", "DialogueMgr", "ShowUIModel",
    // "ShowCharacterModel"); none until the subsystem that owns one provides it.
    std::function<engine::Object*(std::string_view name)> singleton;
    // The display singletons that are plain objects ("ShowUIModel", "ShowCharacterModel"); none
    // until the world provides them.
    std::function<IScriptObject*(std::string_view name)> scriptSingleton;
    // The camera module's scene camera (its GetCamera) while a game manager is up; none without a
    // game manager or a camera module.
    std::function<engine::Camera*()> sceneCamera;
    // Whether the game manager has finished its start-up (its `initialize`).
    std::function<bool()> gameInitialized;

    // The interface text of an id in the chosen language (the data subsystem's language service);
    // none gives empty texts.
    std::function<std::string(int id)> interfaceText;
    // The command the facade runs on start-up: the script host's, which makes the managers.
    CommandClass startUpCommand;

    // Registers the script bindings with a new Lua state (the binding registry).
    std::function<void(lua::LuaState&)> binder;
    // Development mode: scripts are read from this content folder instead of the Lua bundles.
    std::optional<std::string> scriptFolder;

private:
    CoreServices();
};

}  // namespace AppFramework

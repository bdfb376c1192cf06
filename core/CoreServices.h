#pragma once
// The composition root of the application core: every neighbour subsystem the core calls is
// reached through one of these small interfaces. The defaults are stand-ins with the behaviour the
// core relies on; the runner (or a later subsystem) swaps in the real class by assigning the
// member, so no core code changes when a neighbour arrives.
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
    virtual int GetVersionCode() = 0;
    virtual void SetMission(const std::string& name, int state, const std::string& reason) = 0;
    virtual void Purchase(const std::string& item, int count, double price) = 0;
    virtual void SetEvent(const std::string& id, const std::string& json) = 0;
    virtual bool SupportThirdPay() = 0;
    virtual bool SupportWebActivity() = 0;
    virtual void OnTutorialComplete() = 0;
    virtual void Pay(const std::string& orderJson, std::function<void(const std::string&)> onResult) = 0;
    virtual void OnChangeLanguage(const std::string& language) = 0;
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
};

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
    // The full-screen fade; `onDone` runs once the fade has finished (it may be empty).
    virtual void FadeIn(float seconds, std::function<void()> onDone) = 0;
    virtual void FadeOut(float seconds, std::function<void()> onDone) = 0;
    // The waiting overlay: shows and hides of one kind are counted and paired.
    virtual void ShowWaiting(int floatType) = 0;
    virtual void HideWaiting(int floatType) = 0;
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

// The signed-in player and guild records and the network object.
class IPlayerRecord {
public:
    virtual ~IPlayerRecord() = default;
    virtual std::uint64_t Id() const = 0;
    virtual std::uint64_t GuildId() const = 0;
    virtual void SetGuildId(std::uint64_t id) = 0;
    virtual std::string NickName() const = 0;
    virtual void SetNickName(const std::string& name) = 0;
    virtual std::uint32_t Role() const = 0;
    virtual void SetRole(std::uint32_t role) = 0;
    virtual std::string AutoGraph() const = 0;
    virtual void SetAutoGraph(const std::string& text) = 0;
    virtual std::int64_t GetValue(std::uint32_t key) const = 0;
    virtual std::int64_t GetVar(std::uint32_t kind, std::uint32_t id) const = 0;
};

class IGuildRecord {
public:
    virtual ~IGuildRecord() = default;
    virtual std::uint64_t Id() const = 0;
    virtual std::string Name() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string Declaration() const = 0;
    virtual void SetDeclaration(const std::string& text) = 0;
    virtual int JoinLimit() const = 0;
    virtual void SetJoinLimit(int level) = 0;
    virtual std::int64_t GetValue(std::uint32_t key) const = 0;
    virtual std::int64_t GetVar(std::uint32_t kind, std::uint32_t id) const = 0;
    // Empties the synced values and variables; id, name, declaration and join limit stay.
    virtual void Init() = 0;
};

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
    std::unique_ptr<IPlayerRecord> player;
    std::unique_ptr<IGuildRecord> guild;
    std::unique_ptr<INetwork> network;

    // The manager components of neighbours, by manager name.
    ManagerFactory loginManager, sceneScheduler, bundleManager, panelManager, resourceManager,
        audioManager, pushManager, downloadManager;
    // The game modules, by module name ("PoolModule" ... "NormalScriptTimer").
    std::function<std::shared_ptr<GameModule>(const std::string& name)> gameModule;
    // Installs the one callback both script timers call when a time point is reached.
    std::function<void(std::function<void(double point, bool scaled)>)> setTimePointCallback;

    // The scene, UI and display singletons the scripts ask for by name ("GameTownSceneControl",
    // "GameTownShaderControl", "HomeSceneControl", "GuildSceneControl", "FadeInOutControl",
    // "NetConnectingControl", "DialogueMgr", "ShowUIModel", "ShowCharacterModel"); none until the
    // subsystem that owns one provides it.
    std::function<engine::Object*(std::string_view name)> singleton;

    // The interface text of an id in the chosen language (the data subsystem's language service);
    // the stand-in knows none and gives empty texts.
    std::function<std::string(int id)> interfaceText;
    // The command the facade runs on start-up: the script host's, which makes the managers.
    CommandClass startUpCommand;

    // Registers the script bindings with a new Lua state (the binding registry).
    std::function<void(lua::LuaState&)> binder;
    // Development mode: scripts are read from this content folder instead of the Lua bundles.
    std::optional<std::string> scriptFolder;

    // Puts every stand-in back.
    void ResetToStandIns();

private:
    CoreServices();
};

}  // namespace AppFramework

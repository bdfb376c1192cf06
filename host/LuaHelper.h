#pragma once
// The scripts' doorway to the system's services: managers by name, the player and guild views,
// logic-frame time points, the waiting panel, analytics and payment, the word filter, language
// information and the cached server configuration texts.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "host/LuaViews.h"
#include "lua/LuaRef.h"
#include "ui/core/UI_FadeInOut_Manager.h"
#include "ui/core/UI_Waiting_Panel_Manager.h"

namespace engine {
class Component;
class Object;
}

namespace AppFramework {

class GameManager;
class LuaManager;
class InputManager;

class LuaHelper {
public:
    static engine::Component* GetAudioManager();
    static engine::Component* GetPushManager();
    static engine::Component* GetLoginManager();
    static GameManager* GetGameManager();
    static LuaManager* GetLuaManager();
    static engine::Component* GetDownloadManager();
    static InputManager* GetInputManager();
    static engine::Component* GetPanelManager();
    static engine::Component* GetResManager();

    // Scene and UI singletons of other subsystems; null while a subsystem has not provided one.
    static engine::Object* GetGameTownSceneControl();
    static engine::Object* GetGameTownShaderControl();
    static engine::Object* GetHomeSceneControl();
    static engine::Object* GetGuildSceneControl();
    // The fade service itself (a plain object, made on first use).
    static std::shared_ptr<UI_FadeInOut_Manager> GetFadeInOutControl();
    static std::shared_ptr<UI_Waiting_Panel_Manager> GetNetConnectingControl();
    static engine::Object* GetDialogueMgr();
    static IScriptObject* GetShowUIModel();
    static IScriptObject* GetShowCharacterModel();

    static LuaPlayer* GetMe() { return &LuaPlayer::Self(); }
    static LuaGuild* GetMyGuild() { return &LuaGuild::Self(); }

    static void OnCallLuaFunc(std::span<const std::uint8_t> buffer, const lua::LuaFunction& fn);
    static void OnJsonCallFunc(const std::string& text, const lua::LuaFunction& fn);

    static std::uint64_t GetTickCount();
    static std::uint64_t GetCurTime();
    static std::uint64_t GetCurLocalTime();
    static double RegisterNormalTimePoint(int frames);
    static double RegisterScalableTimePoint(int frames);
    static void RegesiterTimerCallBack(std::function<void(double, bool)> callback);

    static void SetReconnectSilentModel(bool on);
    static void SetReconnectForceSilentModel(bool on);
    static void SetGameData(const std::string& mission, int state, const std::string& reason);
    static void SetEconomy(const std::string& item, int count, float price);
    static void SetAutoDefineEvent(const std::string& id, const std::string& json);
    static void PayItem(const std::string& orderJson, const lua::LuaFunction& callback);
    static void PaySuccess(const std::string&) {}
    static bool IsSupporThirdPay();
    static bool IsSupportWebActivity();
    static void CompleteTutorial();
    static void ChangeLanguage(const std::string& language);
    static void SwitchAccBySDK(int) {}
    static void ShowPersonalCenter() {}
    static void ShowCustomService() {}
    static int GetPlatformFlag() { return 2; }

    static bool HasFilterWord(const std::string& text);
    static bool SetWordFilterPattern(const std::string& extra);
    // The mask is one UTF-16 code unit (scripts give its code as a number).
    static std::string FilterWord(const std::string& text, char16_t mask = u'*');
    static bool IsValidName(const std::string& text);

    static std::string GetSystemLanguageName();
    // None while the launcher texts hold no language list (the scripts see nil, not an empty table).
    static std::optional<std::vector<std::string>> GetCSLangTypeList();
    static bool IsIOSSPMode();
    static bool IsReviewMode() { return IsIOSSPMode(); }
    static void ShowLogForGM();
    static std::string GetServerNameByID(int id);
    static std::string GetServerDebugFileContent();
    static std::string GetServerPackageConfigContent();
};

}  // namespace AppFramework

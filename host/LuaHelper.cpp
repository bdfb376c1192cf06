/*
 * Forwards script calls to the managers, singletons and services of the host, mostly in one step
 * and without state of its own. Managers are looked up by name through AppFacade, while the other
 * services come from CoreServices, whose network, login, sdk and launch members are used without a
 * null check and so must be set before scripts call in. The parts with logic of their own are the
 * time points, which add a frame count to a running counter and register the sum with a timer
 * module, the name check, and the configuration readers, which turn failures into empty text.
 */
#include "host/LuaHelper.h"

#include "base/Files.h"
#include "base/Utf.h"
#include "core/DebugLog.h"
#include "host/GameManager.h"
#include "core/InputManager.h"
#include "host/LuaManager.h"
#include "core/ManagerName.h"
#include "data/LanguageService.h"
#include "data/StringConst.h"
#include "data/WordFilterManager.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"

namespace AppFramework {

namespace {
// The type argument has to suit what is registered under the name. Most getters ask only for the
// engine::Component base, so the concrete manager classes need not be known here.
template <class T>
T* Managed(const char* name) {
    return AppFacade::Instance().GetManager<T>(name);
}

// Turns a delay in frames into an absolute point on one of two counters and returns that point to
// the script: 30 frames asked for at frame 100 give 130. Without a game manager it returns 0 and
// registers nothing.
double RegisterPoint(const char* module, int frames, bool scaled) {
    GameManager* gm = LuaHelper::GetGameManager();
    if (gm == nullptr) return 0;
    // The counter must belong to the module that gets the point, since the battle counter and the
    // plain logic counter are separate values.
    const int now = scaled ? gm->GetBattleLogicFrame() : gm->GetLogicFrame();
    // The sum wraps in 32 bits and is widened with its sign: a negative one becomes a point above
    // every counter value, which never fires.
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(frames) + static_cast<std::uint32_t>(now));
    const auto point = static_cast<std::uint64_t>(static_cast<std::int64_t>(sum));
    // The cast gives null for a module that is absent or is no script timer. Nothing is registered
    // then, but the point is still returned.
    if (auto* timer = dynamic_cast<IScriptTimerModule*>(gm->GetGameModule(module))) timer->Register(point);
    // Points that did not wrap fit in 31 bits, so the double holds them exactly.
    return static_cast<double>(point);
}
}  // namespace

engine::Component* LuaHelper::GetAudioManager() { return Managed<engine::Component>(ManagerName::AudioMgr); }
engine::Component* LuaHelper::GetPushManager() { return Managed<engine::Component>(ManagerName::PushMgr); }
engine::Component* LuaHelper::GetLoginManager() { return Managed<engine::Component>(ManagerName::LoginManager); }
GameManager* LuaHelper::GetGameManager() { return Managed<GameManager>(ManagerName::Game); }
LuaManager* LuaHelper::GetLuaManager() { return Managed<LuaManager>(ManagerName::Lua); }
engine::Component* LuaHelper::GetDownloadManager() { return Managed<engine::Component>(ManagerName::DownloadManager); }
InputManager* LuaHelper::GetInputManager() { return Managed<InputManager>(ManagerName::UserInput); }
engine::Component* LuaHelper::GetPanelManager() { return Managed<engine::Component>(ManagerName::Panel); }
engine::Component* LuaHelper::GetResManager() { return Managed<engine::Component>(ManagerName::Resource); }

namespace {
engine::Object* Singleton(std::string_view name) {
    // The lookup hook may itself be unset, in which case each scene getter returns null rather
    // than calling an empty function.
    auto& find = CoreServices::Get().singleton;
    return find ? find(name) : nullptr;
}
}  // namespace

engine::Object* LuaHelper::GetGameTownSceneControl() { return Singleton("GameTownSceneControl"); }
engine::Object* LuaHelper::GetGameTownShaderControl() { return Singleton("GameTownShaderControl"); }
engine::Object* LuaHelper::GetHomeSceneControl() { return Singleton("HomeSceneControl"); }
engine::Object* LuaHelper::GetGuildSceneControl() { return Singleton("GuildSceneControl"); }
std::shared_ptr<UI_FadeInOut_Manager> LuaHelper::GetFadeInOutControl() { return UI_FadeInOut_Manager::GetInst(); }
std::shared_ptr<UI_Waiting_Panel_Manager> LuaHelper::GetNetConnectingControl() {
    return UI_Waiting_Panel_Manager::GetInstance();
}
engine::Object* LuaHelper::GetDialogueMgr() { return Singleton("DialogueMgr"); }
namespace {
// Script objects have a hook of their own because they are handed out as IScriptObject, not as
// engine::Object.
IScriptObject* ScriptSingleton(std::string_view name) {
    auto& find = CoreServices::Get().scriptSingleton;
    return find ? find(name) : nullptr;
}
}  // namespace

IScriptObject* LuaHelper::GetShowUIModel() { return ScriptSingleton("ShowUIModel"); }
IScriptObject* LuaHelper::GetShowCharacterModel() { return ScriptSingleton("ShowCharacterModel"); }

void LuaHelper::OnCallLuaFunc(std::span<const std::uint8_t> buffer, const lua::LuaFunction& fn) {
    // The string is built with an explicit length, so zero bytes inside the buffer reach the
    // script. The length is logged even when there is no function to call.
    if (fn) CallLuaFunction(fn, {std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size())});
    DebugLog::LogW("OnCallLuaFunc length:>>{0}", buffer.size());
}

void LuaHelper::OnJsonCallFunc(const std::string& text, const lua::LuaFunction& fn) {
    if (fn) CallLuaFunction(fn, {text});
}

std::uint64_t LuaHelper::GetTickCount() { return CoreServices::Get().network->ServerTimeMs(); }
// Whole seconds, rounded down: 1999 ms gives 1. This follows the server clock, while
// GetCurLocalTime reads the local one, so the two can differ.
std::uint64_t LuaHelper::GetCurTime() { return GetTickCount() / 1000; }
std::uint64_t LuaHelper::GetCurLocalTime() { return CoreServices::Get().network->LocalTimeMs() / 1000; }

// The module name and the flag belong together: false selects the logic frame counter, true the
// battle logic frame counter.
double LuaHelper::RegisterNormalTimePoint(int frames) { return RegisterPoint("NormalScriptTimer", frames, false); }
double LuaHelper::RegisterScalableTimePoint(int frames) { return RegisterPoint("ScalableScriptTimer", frames, true); }

void LuaHelper::RegesiterTimerCallBack(std::function<void(double, bool)> callback) {
    CoreServices::Get().setTimePointCallback(std::move(callback));
}

void LuaHelper::SetReconnectSilentModel(bool on) {
    CoreServices::Get().login->SetSilentMode(on);
    DebugLog::Log("设置重连静默模式{0}", on);
}

void LuaHelper::SetReconnectForceSilentModel(bool on) { CoreServices::Get().login->SetForceSilentMode(on); }

void LuaHelper::SetGameData(const std::string& mission, int state, const std::string& reason) {
    CoreServices::Get().sdk->SetMission(mission, state, reason);
}

void LuaHelper::SetEconomy(const std::string& item, int count, float price) {
    // Widening adds no precision: a price of 4.99 is already rounded as a float and goes on as
    // about 4.98999977.
    CoreServices::Get().sdk->Purchase(item, count, static_cast<double>(price));
}

void LuaHelper::SetAutoDefineEvent(const std::string& id, const std::string& json) {
    CoreServices::Get().sdk->SetEvent(id, json);
}

void LuaHelper::PayItem(const std::string& orderJson, const lua::LuaFunction& callback) {
    // The callback is only handed on; nothing here calls it or reports a result.
    CoreServices::Get().sdk->Pay(orderJson, callback);
}

bool LuaHelper::IsSupporThirdPay() { return CoreServices::Get().sdk->SupportThirdPay(); }
bool LuaHelper::IsSupportWebActivity() { return CoreServices::Get().sdk->SupportWebActivity(); }
void LuaHelper::CompleteTutorial() { CoreServices::Get().sdk->OnTutorialComplete(); }
void LuaHelper::ChangeLanguage(const std::string& language) { CoreServices::Get().sdk->OnChangeLanguage(language); }

bool LuaHelper::HasFilterWord(const std::string& text) { return WordFilterManager::Instance().HasFilterWord(std::string_view(text)); }

bool LuaHelper::SetWordFilterPattern(const std::string& extra) {
    // The filter takes its pattern as UTF-16, so the script's text is read as UTF-8 and converted
    // first.
    return WordFilterManager::Instance().SetWordFilterPattern(base::Utf8ToUtf16(extra));
}

std::string LuaHelper::FilterWord(const std::string& text, char16_t mask) {
    return WordFilterManager::Instance().Filter(std::string_view(text), mask);
}

// A name must pass both tests: no content the filter counts as non-text, and no filtered word. An
// empty name gets no check of its own here.
bool LuaHelper::IsValidName(const std::string& text) {
    auto& filter = WordFilterManager::Instance();
    if (filter.HasNontext(std::string_view(text))) return false;
    return !filter.HasFilterWord(std::string_view(text));
}

std::string LuaHelper::GetSystemLanguageName() {
    return std::string(engine::ToString(engine::Application::systemLanguage()));
}

std::optional<std::vector<std::string>> LuaHelper::GetCSLangTypeList() {
    // Null means that there is no list, while a list that exists but is empty comes back as an
    // empty vector. The caller gets a copy.
    if (const auto* list = StringConst::CSLanguageTypeList()) return *list;
    return std::nullopt;
}

// IsReviewMode returns this same answer, so a change here alters both.
bool LuaHelper::IsIOSSPMode() { return CoreServices::Get().launch->IsIOSSPMode(); }

void LuaHelper::ShowLogForGM() { engine::Debug::Log("[LogViewer] show"); }

std::string LuaHelper::GetServerNameByID(int id) { return CoreServices::Get().login->GetServerNameByID(id); }

std::string LuaHelper::GetServerDebugFileContent() {
    // The path lookup is inside the try as well, so a failure there is also logged and becomes
    // empty text. Scripts cannot tell a failed read from an empty file.
    try {
        return base::ReadAllText(CoreServices::Get().launch->DebugFilePath());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return {};
    }
}

// Handles failure just as GetServerDebugFileContent does, for the package configuration file; a
// change to the error handling of one usually belongs in both.
std::string LuaHelper::GetServerPackageConfigContent() {
    try {
        return base::ReadAllText(CoreServices::Get().launch->PackageConfigFilePath());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return {};
    }
}

}  // namespace AppFramework

/*
 * Composes one ordered table of script registrations and runs it on a Lua state. The rows come
 * from the constant arrays below and from lua::EngineRegistrations(), whose placeholder rows are
 * swapped for the matching rows of kSystemEntries without moving them. Registrations builds the
 * table on its first call and hands out a view of that same table afterwards. Bind passes the view
 * to lua::RunRegistrations and logs the time taken. A new game type needs a wrapper function and a
 * row in one of the arrays; the composing code stays as it is.
 */
#include "bindings/LuaBinder.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Format.h"
#include "bindings/api/AdventureWraps.h"
#include "bindings/api/BattleWraps.h"
#include "bindings/api/CameraWraps.h"
#include "bindings/api/CarouselWraps.h"
#include "bindings/api/DataWraps.h"
#include "bindings/api/DialogueWraps.h"
#include "bindings/api/GestureWraps.h"
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/LaunchWraps.h"
#include "bindings/api/ListWraps.h"
#include "bindings/api/LoginWraps.h"
#include "bindings/api/MessageWraps.h"
#include "bindings/api/PointerWraps.h"
#include "bindings/api/ResourceWraps.h"
#include "bindings/api/RuntimeWraps.h"
#include "bindings/api/SdkWraps.h"
#include "bindings/api/TextWraps.h"
#include "bindings/api/UiWraps.h"
#include "bindings/api/WorldWraps.h"
#include "bindings/api/WrapSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "lua/engine/EngineModule.h"
#include "runtime/pools/PoolCtrl.h"
#include "timeline/OrbitBattleEngine.h"
#include "ui/lists/UIDiffSizeWarpContent.h"
#include "ui/lists/UIGroupWarpContent.h"
#include "ui/lists/UIRingWrapContent.h"
#include "ui/lists/UIWarpContent.h"

namespace {

namespace w = bindings::wrap;
using lua::Class;
using lua::Constructor;
using lua::Enumeration;
using lua::Library;
using lua::Registration;

// Module for rows whose table stands at global scope. The module decides how a script reaches a
// type: the row "DeviceTool" with this module is used as DeviceTool, while the row "Util" with the
// module "AppFramework" is used as AppFramework.Util.
constexpr const char* kGlobal = "";
// Bases are given by their full dotted name, module and type together, as in
// "uTools.uTween_float"; a global type is named alone, as in "Manager". Since these are plain
// strings, the compiler does not notice a misspelt base.
constexpr const char* kRoot = "System.Object";          // the base library's root object type
// Base for types that sit on game objects as components, while kRoot serves plain objects. A base
// may be named before its own row appears: LoginManager names "Manager" and View names "Base", and
// both rows come later in kGameTypes. The array order therefore cannot be read as bases first, and
// code that walks the rows must accept a base it has not yet met.
constexpr const char* kScript = "OrbitEngine.Behaviour";  // the engine's script component

// The game's own types at global scope, in the scripts' registration order.
constexpr Registration kGameTypes[] = {
    Library("LuaProfiler", kGlobal, &w::LuaProfiler),
    Class("TestBattle", kGlobal, kScript, &w::TestBattle),
    Class("CameraModule", kGlobal, "GameModule", &w::CameraModule),
    Class("OrbitBattleEngine", kGlobal, kRoot, &w::OrbitBattleEngine),
    Class("OrbitBattleFormation", kGlobal, kRoot, &w::OrbitBattleFormation),
    Class("OrbitActorCtrl", kGlobal, "GameBase.PoolCtrl", &w::OrbitActorCtrl),
    Class("HpBarFollow3DGameObject", kGlobal, kScript, &w::HpBarFollow3DGameObject),
    Class("DelayTimeRemove", kGlobal, kScript, &w::DelayTimeRemove),
    Class("BattleCountDown", kGlobal, kScript, &w::BattleCountDown),
    Class("SmoothTranslateSortObj", kGlobal, kScript, &w::SmoothTranslateSortObj),
    Class("TextHPValueCtrl", kGlobal, kScript, &w::TextHPValueCtrl),
    Class("UITools", kGlobal, kScript, &w::UITools),
    Class("HPBarFollow", kGlobal, kScript, &w::HPBarFollow),
    Enumeration("RootType", kGlobal, &w::RootType),
    Enumeration("AnimType", kGlobal, &w::AnimType),
    Class("LuaPlayer", kGlobal, kRoot, &w::LuaPlayer),
    Class("LuaGuild", kGlobal, kRoot, &w::LuaGuild),
    Class("LuaActor", kGlobal, kRoot, &w::LuaActor),
    Class("ScrollViewLayout", kGlobal, kScript, &w::ScrollViewLayout),
    Class("LongPressEventTrigger", kGlobal, kScript, &w::LongPressEventTrigger),
    Class("CameraPreview", kGlobal, kScript, &w::CameraPreview),
    Class("PointerTrigger", kGlobal, kScript, &w::PointerTrigger),
    Class("GameTownShaderControl", kGlobal, kScript, &w::GameTownShaderControl),
    Class("TextPic", kGlobal, "OrbitEngine.UI.Text", &w::TextPic),
    Class("SceneDollBase", kGlobal, kScript, &w::SceneDollBase),
    Class("GameTownSceneControl", kGlobal, "SceneDollBase", &w::GameTownSceneControl),
    Class("AdventureLevelCtrl", kGlobal, "SceneDollBase", &w::AdventureLevelCtrl),
    Class("SceneSchedulerNative", kGlobal, "Manager", &w::SceneSchedulerNative),
    Class("UI_FadeInOut_Manager", kGlobal, kRoot, &w::UI_FadeInOut_Manager),
    Enumeration("FloatType", kGlobal, &w::FloatType),
    Class("UI_Waiting_Panel_Manager", kGlobal, kRoot, &w::UI_Waiting_Panel_Manager),
    Class("UI_MessageInfo_Update", kGlobal, kScript, &w::UI_MessageInfo_Update),
    Class("UIWarpContent", kGlobal, kScript, &w::UIWarpContent),
    Class("UIGroupWarpContent", kGlobal, kScript, &w::UIGroupWarpContent),
    Class("UIRingWrapContent", kGlobal, kScript, &w::UIRingWrapContent),
    Enumeration("TextType", kGlobal, &w::TextType),
    Class("LanguageService", kGlobal, kRoot, &w::LanguageService),
    Class("OrbitCmtTimeLineCtrl", kGlobal, "GameBase.PoolCtrl", &w::OrbitCmtTimeLineCtrl),
    Class("FriendChatTools", kGlobal, kScript, &w::FriendChatTools),
    Class("HighLightHelper", kGlobal, kScript, &w::HighLightHelper),
    Class("UIDiffSizeWarpContent", kGlobal, kScript, &w::UIDiffSizeWarpContent),
    Class("DramaWordPlay", kGlobal, kScript, &w::DramaWordPlay),
    Class("ShowCharacterModel", kGlobal, kRoot, &w::ShowCharacterModel),
    Class("PageScrollTool", kGlobal, kScript, &w::PageScrollTool),
    Class("CaretPosRecorder", kGlobal, kScript, &w::CaretPosRecorder),
    Class("CountDownTimer", kGlobal, kScript, &w::CountDownTimer),
    Class("ReScrollRect", kGlobal, "OrbitEngine.UI.ScrollRect", &w::ReScrollRect),
    Class("PrefabHelper", kGlobal, kScript, &w::PrefabHelper),
    Class("EffectPlayer", kGlobal, kScript, &w::EffectPlayer),
    Class("EnhancedScrollView", kGlobal, kScript, &w::EnhancedScrollView),
    Class("EnhancedScrollView2D", kGlobal, kScript, &w::EnhancedScrollView2D),
    Class("UIScreenAdapter", kGlobal, kScript, &w::UIScreenAdapter),
    Enumeration("SlideType", kGlobal, &w::SlideType),
    Class("SortingLayerController", kGlobal, kScript, &w::SortingLayerController),
    Class("FileCacheManager", kGlobal, kRoot, &w::FileCacheManager),
    Class("DropDownHelper", kGlobal, kScript, &w::DropDownHelper),
    Class("AnimationCurveHelper", kGlobal, kScript, &w::AnimationCurveHelper),
    Class("GameHomeSceneControl", kGlobal, "SceneDollBase", &w::GameHomeSceneControl),
    Class("GameGuildSceneControl", kGlobal, "SceneDollBase", &w::GameGuildSceneControl),
    Class("DropHandCard", kGlobal, kScript, &w::DropHandCard),
    Class("DragHandCard", kGlobal, kScript, &w::DragHandCard),
    Class("ClickHandCard", kGlobal, kScript, &w::ClickHandCard),
    Class("Gradient", kGlobal, "OrbitEngine.UI.BaseMeshEffect", &w::Gradient),
    Class("SDKPushMgr", kGlobal, "Manager", &w::SDKPushMgr),
    Class("AudioManager", kGlobal, "Manager", &w::AudioManager),
    Enumeration("SoundType", kGlobal, &w::SoundType),
    Class("AnimationCtrl", kGlobal, kRoot, &w::AnimationCtrl),
    Class("GestureForLua", kGlobal, kRoot, &w::GestureForLua),
    Enumeration("PlayTimeLineMode", kGlobal, &w::PlayTimeLineMode),
    Enumeration("CameraAnimMode", kGlobal, &w::CameraAnimMode),
    Class("BeastieRotateController", kGlobal, kScript, &w::BeastieRotateController),
    Class("IsleOfConquestSceneControl", kGlobal, "SceneCharCtrl", &w::IsleOfConquestSceneControl),
    Class("BlurShotManager", kGlobal, kRoot, &w::BlurShotManager),
    Class("DialogueMgr", kGlobal, kScript, &w::DialogueMgr),
    Class("DStepInfo", kGlobal, kRoot, &w::DStepInfo),
    Class("DialogueAction", kGlobal, kScript, &w::DialogueAction),
    Class("ShowUIModel", kGlobal, kRoot, &w::ShowUIModel),
    Class("BubbleInfo", kGlobal, kScript, &w::BubbleInfo),
    Class("NodeRange", kGlobal, kScript, &w::NodeRange),
    Class("AdventureMapCtrl", kGlobal, kScript, &w::AdventureMapCtrl),
    Class("DungeonMapPect", kGlobal, kScript, &w::DungeonMapPect),
    Class("KVProfiler", kGlobal, kScript, &w::KVProfiler),
    Class("PlayerPrefsX", kGlobal, kRoot, &w::PlayerPrefsX),
    Library("Client", kGlobal, &w::Client),
    Class("LoginManager", kGlobal, "Manager", &w::LoginManager),
    Class("LanguageMgr", kGlobal, kRoot, &w::LanguageMgr),
    Class("TutorialHelper", kGlobal, kScript, &w::TutorialHelper),
    Enumeration("ElementSide", kGlobal, &w::ElementSide),
    Class("TutorialLookAt", kGlobal, kScript, &w::TutorialLookAt),
    Class("TutorialNav", kGlobal, kScript, &w::TutorialNav),
    Class("UI_MaskScreenSwitch_Update", kGlobal, kScript, &w::UI_MaskScreenSwitch_Update),
    Class("NoDrawBlock", kGlobal, "OrbitEngine.UI.MaskableGraphic", &w::NoDrawBlock),
    Class("DeviceTool", kGlobal, kRoot, &w::DeviceTool),
    Class("AdvChallengeCtrl", kGlobal, kScript, &w::AdvChallengeCtrl),
    Class("LerpMoveCamera", kGlobal, kScript, &w::LerpMoveCamera),
    Class("RoleController", kGlobal, "GameModule", &w::RoleController),
    Class("ShrinkText", kGlobal, "OrbitEngine.UI.Text", &w::ShrinkText),
    Class("UIIsleCtrl", kGlobal, kScript, &w::UIIsleCtrl),
    Class("UIReplaceDisplayItem", kGlobal, kScript, &w::UIReplaceDisplayItem),
    Class("UIDisplayOneByOne", kGlobal, kScript, &w::UIDisplayOneByOne),
    Class("ShadowProjector", kGlobal, kScript, &w::ShadowProjector),
    Class("GenericMapSceneCtrl", kGlobal, kScript, &w::GenericMapSceneCtrl),
    Class("MapCameraCtrl", kGlobal, kRoot, &w::MapCameraCtrl),
    Class("UIImageText", kGlobal, kScript, &w::UIImageText),
    Library("MaterialTool", kGlobal, &w::MaterialTool),
    Class("MaterialHolder", kGlobal, kScript, &w::MaterialHolder),
    Enumeration("DeviceLevel", kGlobal, &w::DeviceLevel),
    Class("PlayerMoveController", kGlobal, kScript, &w::PlayerMoveController),
    Enumeration("PoolRootType", kGlobal, &w::PoolRootType),
    Class("DelayLuaFun", kGlobal, kRoot, &w::DelayLuaFun),
    Class("EmojiText", kGlobal, "OrbitEngine.UI.Text", &w::EmojiText),
    Class("FTPTool", kGlobal, kRoot, &w::FTPTool),
    Library("DailyFlag", kGlobal, &w::DailyFlag),
    Class("HeadLookCameraConfigObj", kGlobal, kScript, &w::HeadLookCameraConfigObj),
    Class("HeadLookCameraConfig", kGlobal, kRoot, &w::HeadLookCameraConfig),
    Class("RTCameraCtrl", kGlobal, kRoot, &w::RTCameraCtrl),
    Class("DebugConfig", kGlobal, kRoot, &w::DebugConfig),
    Enumeration("VoiceType", kGlobal, &w::VoiceType),
    Class("UICharLimit", kGlobal, kScript, &w::UICharLimit),
    Class("ClientConfig", kGlobal, "OrbitEngine.DataAsset", &w::ClientConfig),
    Class("UIDragCtrl", kGlobal, "OrbitEngine.EventSystems.UIBehaviour", &w::UIDragCtrl),
    Class("OrbitBattleVersion", kGlobal, kRoot, &w::OrbitBattleVersion),
    Class("DynamicResolution", kGlobal, kScript, &w::DynamicResolution),
    Class("View", kGlobal, "Base", &w::View),
    Class("Base", kGlobal, kScript, &w::Base),
    Class("Manager", kGlobal, "Base", &w::Manager),
    Class("GameModule", kGlobal, kRoot, &w::GameModule),
    Class("SceneCharCtrl", kGlobal, "SceneDollBase", &w::SceneCharCtrl),
};

// The system's own lines among the engine's and System's (lua::EngineRegistrations), where they
// stand without a wrapper: that library sits below the system's classes.
constexpr Registration kSystemEntries[] = {
    Class("HollowOutMask", "OrbitEngine.UI", "OrbitEngine.UI.MaskableGraphic", &w::OrbitEngine_UI_HollowOutMask),
    Constructor("Action_NotiData", "System", &w::System_Action_NotiData),
    Constructor("Action_PlayerMoveController_OrbitEngine_Vector3_OrbitEngine_GameObject", "System",
                &w::System_Action_PlayerMoveController),
};

// The framework, the pool controller, the tween kits, the nested class and the joysticks, then the
// constructors of the system's nested delegate types, each in the module of its class.
constexpr Registration kFrameworkAndKits[] = {
    Class("Util", "AppFramework", kRoot, &w::Util),
    Class("AppConst", "AppFramework", kRoot, &w::AppConst),
    Library("LuaHelper", "AppFramework", &w::LuaHelper),
    Class("LuaBehaviour", "AppFramework", "View", &w::LuaBehaviour),
    Class("GameManager", "AppFramework", "Manager", &w::GameManager),
    Class("LuaManager", "AppFramework", "Manager", &w::LuaManager),
    Class("PanelManager", "AppFramework", kScript, &w::AppFramework_PanelManager),
    Class("ThreadManager", "AppFramework", "Manager", &w::ThreadManager),
    Class("ResourceManager", "AppFramework", kScript, &w::AppFramework_ResourceManager),
    Class("DownloadManager", "AppFramework", "Manager", &w::AppFramework_DownloadManager),
    Class("PoolCtrl", "GameBase", kScript, &w::GameBase_PoolCtrl),
    Constructor<GameBase::PoolCtrl::ReleaseFunc>("ReleaseFunc", "GameBase.PoolCtrl"),
    Class("MyDragObject", "uTools", kScript, &w::uTools_MyDragObject),
    Class("uTweenFloat", "uTools", "uTools.uTween_float", &w::uTools_uTweenFloat),
    Class("uTweenText", "uTools", "uTools.uTween_float", &w::uTools_uTweenText),
    Class("uTweenImage", "uTools", "uTools.uTweener", &w::uTools_uTweenImage),
    Class("uTweenPosition", "uTools", "uTools.uTween_OrbitEngine_Vector3", &w::uTools_uTweenPosition),
    Class("uTweenRect", "uTools", "uTools.uTween_OrbitEngine_Vector2", &w::uTools_uTweenRect),
    Class("uTweenSliderExt", "uTools", "uTools.uTween_float", &w::uTools_uTweenSliderExt),
    Class("uTweenWorldPosition", "uTools", "uTools.uTween_OrbitEngine_Vector3", &w::uTools_uTweenWorldPosition),
    Class("uTweenLocalPosition", "uTools", "uTools.uTween_OrbitEngine_Vector3", &w::uTools_uTweenLocalPosition),
    Class("uTweenGameObjectTranslate", "uTools", "uTools.uTween_OrbitEngine_GameObject",
          &w::uTools_uTweenGameObjectTranslate),
    Class("uTweenGameObjectTranslatePosToScreen", "uTools", "uTools.uTween_OrbitEngine_GameObject",
          &w::uTools_uTweenGameObjectTranslatePosToScreen),
    Class("uTweenPath", "uTools", "uTools.uTweener", &w::uTools_uTweenPath),
    Class("uTweenBezier", "uTools", "uTools.uTweener", &w::uTools_uTweenBezier),
    Enumeration("EaseType", "uTools", &w::uTools_EaseType),
    Class("uTweenScale", "uTools", "uTools.uTween_OrbitEngine_Vector3", &w::uTools_uTweenScale),
    Class("uTweenAlpha", "uTools", "uTools.uTween_float", &w::uTools_uTweenAlpha),
    Class("uTweenScrollbar", "uTools", "uTools.uTween_float", &w::uTools_uTweenScrollbar),
    Class("uTweenShake", "uTools", "uTools.uTweener", &w::uTools_uTweenShake),
    Class("uTween_float", "uTools", "uTools.uTweener", &w::uTools_uTween_float),
    Class("uTweener", "uTools", kScript, &w::uTools_uTweener),
    Class("uTween_OrbitEngine_Vector3", "uTools", "uTools.uTweener", &w::uTools_uTween_Vector3),
    Class("uTween_OrbitEngine_Vector2", "uTools", "uTools.uTweener", &w::uTools_uTween_Vector2),
    Class("uTween_OrbitEngine_GameObject", "uTools", "uTools.uTweener", &w::uTools_uTween_GameObject),
    Class("IntTween", "TweenLib", "TweenLib.TweenBase_int", &w::TweenLib_IntTween),
    Class("FloatTween", "TweenLib", "TweenLib.TweenBase_float", &w::TweenLib_FloatTween),
    Class("Vector2Tween", "TweenLib", "TweenLib.TweenBase_Vector2", &w::TweenLib_Vector2Tween),
    Class("Vector3Tween", "TweenLib", "TweenLib.TweenBase_Vector3", &w::TweenLib_Vector3Tween),
    Class("Vector4Tween", "TweenLib", "TweenLib.TweenBase_Vector4", &w::TweenLib_Vector4Tween),
    Class("RotationTween", "TweenLib", "TweenLib.TweenBase_Quaternion", &w::TweenLib_RotationTween),
    Class("ColorTween", "TweenLib", "TweenLib.TweenBase_Color", &w::TweenLib_ColorTween),
    Class("Color32Tween", "TweenLib", "TweenLib.TweenBase_Color32", &w::TweenLib_Color32Tween),
    Class("RectTween", "TweenLib", "TweenLib.TweenBase_Rect", &w::TweenLib_RectTween),
    Class("TweenChain", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenChain),
    Enumeration("TweenEase", "TweenLib", &w::TweenLib_TweenEase),
    Class("ActionTask", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_ActionTask),
    Library("Tweens", "TweenLib", &w::TweenLib_Tweens),
    Class("TweenBase_int", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_int),
    Class("TweenBase_float", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_float),
    Class("TweenBase_Vector2", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_Vector2),
    Class("TweenBase_Vector3", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_Vector3),
    Class("TweenBase_Vector4", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_Vector4),
    Class("TweenBase_Quaternion", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_Quaternion),
    Class("TweenBase_Color", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_Color),
    Class("TweenBase_Color32", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_Color32),
    Class("TweenBase_Rect", "TweenLib", "TweenLib.Tweenable", &w::TweenLib_TweenBase_Rect),
    Class("Tweenable", "TweenLib", kRoot, &w::TweenLib_Tweenable),
    Class("Config", "LanguageMgr", kRoot, &w::LanguageMgr_Config),
    Class("CustomJoystick", "Joyna", "Joyna.SimpleJoystick", &w::Joyna_CustomJoystick),
    Class("SimpleJoystick", "Joyna", kScript, &w::Joyna_SimpleJoystick),
    Constructor<::OrbitBattleEngine::PauseEvent>("PauseEvent", "OrbitBattleEngine"),
    Constructor<::OrbitBattleEngine::StopEvent>("StopEvent", "OrbitBattleEngine"),
    Constructor<::UIWarpContent::OnInitializeItem>("OnInitializeItem", "UIWarpContent"),
    Constructor<::UIWarpContent::OnStopFun>("OnStopFun", "UIWarpContent"),
    Constructor<::UIWarpContent::OnStartDragFun>("OnStartDragFun", "UIWarpContent"),
    Constructor<::UIGroupWarpContent::OnInitializeItem>("OnInitializeItem", "UIGroupWarpContent"),
    Constructor<::UIGroupWarpContent::OnStopFun>("OnStopFun", "UIGroupWarpContent"),
    Constructor<::UIGroupWarpContent::OnStartDragFun>("OnStartDragFun", "UIGroupWarpContent"),
    Constructor<::UIRingWrapContent::OnInitializeItem>("OnInitializeItem", "UIRingWrapContent"),
    Constructor<::UIDiffSizeWarpContent::OnInitializeItem>("OnInitializeItem", "UIDiffSizeWarpContent"),
    Constructor<::UIDiffSizeWarpContent::OnLoadHistoryItem>("OnLoadHistoryItem", "UIDiffSizeWarpContent"),
    Constructor("OnScrollBeginDrag", "ReScrollRect", &w::ReScrollRect_Callback),
    Constructor("OnScrollBeginDragWithParam", "ReScrollRect", &w::ReScrollRect_EventCallback),
    Constructor("OnScrollEndDrag", "ReScrollRect", &w::ReScrollRect_Callback),
    Constructor("OnScrollEndDragWithParam", "ReScrollRect", &w::ReScrollRect_EventCallback),
    Constructor("OnScrollDrag", "ReScrollRect", &w::ReScrollRect_Callback),
    Constructor("OnScrollDragWithParam", "ReScrollRect", &w::ReScrollRect_EventCallback),
    Constructor("OnScrollExit", "ReScrollRect", &w::ReScrollRect_Callback),
    Constructor("OnScrollExitWithParam", "ReScrollRect", &w::ReScrollRect_EventCallback),
};

// Tells whether two rows stand for the same entry. The kind, the name and the module together form
// the identity; the base and the wrapper are left out because those are what a replacement row
// brings. The name alone would not do, since names repeat across modules: OnInitializeItem occurs
// under UIWarpContent, UIGroupWarpContent, UIRingWrapContent and UIDiffSizeWarpContent.
bool SameLine(const Registration& a, const Registration& b) {
    // The string_view on the left makes this a comparison of characters. Two const char pointers
    // compared directly would compare addresses, and equal literals from different source files
    // need not share one. Neither pointer may be null, because a string_view cannot be made from a
    // null pointer.
    return a.kind == b.kind && std::string_view(a.name) == b.name && std::string_view(a.module) == b.module;
}

// Every line in order: the game's types, the engine's and System's with the system's entries
// filled in, then the rest.
std::vector<Registration> Compose() {
    // The table starts as a copy of the game's rows, so these are registered before the engine's.
    // The constant array itself is not changed by what follows.
    std::vector<Registration> table(std::begin(kGameTypes), std::end(kGameTypes));
    // The row is taken by value on purpose: it may be overwritten below, and that must change this
    // copy and not the engine library's own list.
    for (Registration line : lua::EngineRegistrations()) {
        // Supplied marks a row that the engine library lists but leaves to this layer to fill.
        // Rows without the mark go into the table unchanged.
        if (line.Supplied()) {
            // A linear search is enough for an array this small, and it runs just for the marked
            // rows. The first match wins, so a second row with the same kind, name and module in
            // kSystemEntries would have no effect. For a marked constructor row "Action_NotiData"
            // in "System", the search stops at the row that carries w::System_Action_NotiData.
            auto entry = std::find_if(std::begin(kSystemEntries), std::end(kSystemEntries),
                                      [&](const Registration& e) { return SameLine(e, line); });
            // A marked row without an entry here stops the composing with the row's name in the
            // message, instead of letting a type without a wrapper into the table. The reverse is
            // not reported: a row in kSystemEntries that matches no marked line simply does not
            // reach the table. After adding an entry, make sure its kind, name and module agree
            // with the engine's line.
            if (entry == std::end(kSystemEntries)) throw std::logic_error(std::string("no entry for ") + line.name);
            // The whole row is replaced, not just its wrapper. The base written in kSystemEntries
            // therefore counts: HollowOutMask gets OrbitEngine.UI.MaskableGraphic from there,
            // whatever the marked row held.
            line = *entry;
        }
        // Filled and untouched rows are appended at the same point, so a replaced row keeps the
        // position the engine's list gave it. Appending kSystemEntries as a block would lose that
        // order.
        table.push_back(line);
    }
    // The framework, the tween kits, the joysticks and the nested delegate constructors come last.
    // By then the classes that serve as modules for the delegates, such as ReScrollRect and
    // UIWarpContent, already have their rows, since these stand in kGameTypes. GameBase.PoolCtrl
    // has its row directly above its ReleaseFunc.
    table.insert(table.end(), std::begin(kFrameworkAndKits), std::end(kFrameworkAndKits));
    return table;
}

}  // namespace

// Gives a read-only view of the composed table, in registration order. The rows belong to the
// static vector inside, so a caller may keep the span after the call without owning or freeing
// anything. The first call can throw the logic_error from Compose.
std::span<const Registration> LuaBinder::Registrations() {
    // Built on the first call and reused later, so binding a second Lua state does not compose the
    // table again. The language makes this initialisation happen once even when several threads
    // arrive together. If Compose throws, the static stays uninitialised and the next call tries
    // again, failing the same way as long as the arrays are unchanged.
    static const std::vector<Registration> table = Compose();
    // The vector converts to a span over its elements. That view stays valid because the vector is
    // const and so cannot grow and move its rows.
    return table;
}

// Registers the script types in the given state. The signature fits the host's binder slot, which
// the test fixtures fill with &LuaBinder::Bind before InitStart. No state is remembered between
// calls: what the calls share is the constant table, so each new Lua state can be bound in turn.
void LuaBinder::Bind(lua::LuaState& state) {
    // The clock is read before Registrations() is called, so the first bind in a process also
    // counts the time for composing the table. Later binds count the registering alone and can
    // show a smaller figure.
    const float start = engine::Time::realtimeSinceStartup();
    // The table is an argument, so it is complete before the first row is run. If composing fails,
    // the exception leaves Bind with the Lua state still untouched by it.
    lua::RunRegistrations(state, Registrations());
    // Reached when the registrations have returned normally; an exception above skips the message.
    // The {0} is replaced by the difference between the two clock readings.
    engine::Debug::Log(base::Format("Register lua type cost time: {0}", engine::Time::realtimeSinceStartup() - start));
}

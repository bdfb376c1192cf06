#include "bindings/LuaBinder.h"

#include "base/Format.h"
#include "bindings/api/AdventureWraps.h"
#include "bindings/api/BattleWraps.h"
#include "bindings/api/CameraWraps.h"
#include "bindings/api/CarouselWraps.h"
#include "bindings/api/DataWraps.h"
#include "bindings/api/GestureWraps.h"
#include "bindings/api/InputControlWraps.h"
#include "bindings/api/LaunchWraps.h"
#include "bindings/api/ListWraps.h"
#include "bindings/api/LoginWraps.h"
#include "bindings/api/MessageWraps.h"
#include "bindings/api/PointerWraps.h"
#include "bindings/api/ResourceWraps.h"
#include "bindings/api/SdkWraps.h"
#include "bindings/api/RuntimeWraps.h"
#include "bindings/api/TextWraps.h"
#include "bindings/api/UiWraps.h"
#include "bindings/api/WorldWraps.h"
#include "bindings/api/DialogueWraps.h"
#include "bindings/api/WrapSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "lua/BindSteps.h"
#include "lua/engine/EngineModule.h"

namespace {
using namespace bindings::wrap;
using lua::CloseModule;
using lua::OpenModule;
using lua::Reg;

// One line per class; classes of other subsystems join their place in these lists as they land.
// The game's own types at global scope; the global scope stays open for the engine and System
// modules that follow.
constexpr lua::BindStep kGlobalTypes[] = {
    OpenModule(nullptr),
    Reg(&LuaProfiler),
    Reg(&bindings::wrap::TestBattle),
    Reg(&bindings::wrap::CameraModule),
    Reg(&bindings::wrap::OrbitBattleEngine),
    Reg(&bindings::wrap::OrbitBattleFormation),
    Reg(&bindings::wrap::OrbitActorCtrl),
    Reg(&bindings::wrap::HpBarFollow3DGameObject),
    Reg(&bindings::wrap::DelayTimeRemove),
    Reg(&bindings::wrap::BattleCountDown),
    Reg(&bindings::wrap::SmoothTranslateSortObj),
    Reg(&bindings::wrap::TextHPValueCtrl),
    Reg(&bindings::wrap::UITools),
    Reg(&bindings::wrap::HPBarFollow),
    Reg(&bindings::wrap::RootType),
    Reg(&bindings::wrap::AnimType),
    Reg(&LuaPlayer),
    Reg(&LuaGuild),
    Reg(&LuaActor),
    Reg(&bindings::wrap::ScrollViewLayout),
    Reg(&bindings::wrap::LongPressEventTrigger),
    Reg(&bindings::wrap::CameraPreview),
    Reg(&bindings::wrap::PointerTrigger),
    Reg(&bindings::wrap::GameTownShaderControl),
    Reg(&bindings::wrap::TextPic),
    Reg(&bindings::wrap::SceneDollBase),
    Reg(&bindings::wrap::GameTownSceneControl),
    Reg(&bindings::wrap::AdventureLevelCtrl),
    Reg(&bindings::wrap::SceneSchedulerNative),
    Reg(&bindings::wrap::UI_FadeInOut_Manager),
    Reg(&bindings::wrap::FloatType),
    Reg(&bindings::wrap::UI_Waiting_Panel_Manager),
    Reg(&bindings::wrap::UI_MessageInfo_Update),
    Reg(&bindings::wrap::UIWarpContent),
    Reg(&bindings::wrap::UIGroupWarpContent),
    Reg(&bindings::wrap::UIRingWrapContent),
    Reg(&bindings::wrap::TextType),
    Reg(&bindings::wrap::LanguageService),
    Reg(&bindings::wrap::OrbitCmtTimeLineCtrl),
    Reg(&bindings::wrap::FriendChatTools),
    Reg(&bindings::wrap::HighLightHelper),
    Reg(&bindings::wrap::UIDiffSizeWarpContent),
    Reg(&bindings::wrap::DramaWordPlay),
    Reg(&bindings::wrap::ShowCharacterModel),
    Reg(&bindings::wrap::PageScrollTool),
    Reg(&bindings::wrap::CaretPosRecorder),
    Reg(&bindings::wrap::CountDownTimer),
    Reg(&bindings::wrap::ReScrollRect),
    Reg(&bindings::wrap::PrefabHelper),
    Reg(&bindings::wrap::EffectPlayer),
    Reg(&bindings::wrap::EnhancedScrollView),
    Reg(&bindings::wrap::EnhancedScrollView2D),
    Reg(&bindings::wrap::UIScreenAdapter),
    Reg(&bindings::wrap::SlideType),
    Reg(&bindings::wrap::SortingLayerController),
    Reg(&bindings::wrap::FileCacheManager),
    Reg(&bindings::wrap::DropDownHelper),
    Reg(&bindings::wrap::AnimationCurveHelper),
    Reg(&bindings::wrap::GameHomeSceneControl),
    Reg(&bindings::wrap::GameGuildSceneControl),
    Reg(&bindings::wrap::DropHandCard),
    Reg(&bindings::wrap::DragHandCard),
    Reg(&bindings::wrap::ClickHandCard),
    Reg(&bindings::wrap::Gradient),
    Reg(&bindings::wrap::SDKPushMgr),
    Reg(&bindings::wrap::AudioManager),
    Reg(&SoundType),
    Reg(&bindings::wrap::AnimationCtrl),
    Reg(&bindings::wrap::GestureForLua),
    Reg(&bindings::wrap::PlayTimeLineMode),
    Reg(&bindings::wrap::CameraAnimMode),
    Reg(&bindings::wrap::BeastieRotateController),
    Reg(&bindings::wrap::IsleOfConquestSceneControl),
    Reg(&bindings::wrap::BlurShotManager),
    Reg(&bindings::wrap::DialogueMgr),
    Reg(&bindings::wrap::DStepInfo),
    Reg(&bindings::wrap::DialogueAction),
    Reg(&bindings::wrap::ShowUIModel),
    Reg(&bindings::wrap::BubbleInfo),
    Reg(&bindings::wrap::NodeRange),
    Reg(&bindings::wrap::AdventureMapCtrl),
    Reg(&bindings::wrap::DungeonMapPect),
    Reg(&KVProfiler),
    Reg(&bindings::wrap::PlayerPrefsX),
    Reg(&bindings::wrap::Client),
    Reg(&bindings::wrap::LoginManager),
    Reg(&bindings::wrap::LanguageMgr),
    Reg(&bindings::wrap::TutorialHelper),
    Reg(&bindings::wrap::ElementSide),
    Reg(&bindings::wrap::TutorialLookAt),
    Reg(&bindings::wrap::TutorialNav),
    Reg(&bindings::wrap::UI_MaskScreenSwitch_Update),
    Reg(&bindings::wrap::NoDrawBlock),
    Reg(&bindings::wrap::DeviceTool),
    Reg(&bindings::wrap::AdvChallengeCtrl),
    Reg(&bindings::wrap::LerpMoveCamera),
    Reg(&bindings::wrap::RoleController),
    Reg(&bindings::wrap::ShrinkText),
    Reg(&bindings::wrap::UIIsleCtrl),
    Reg(&bindings::wrap::UIReplaceDisplayItem),
    Reg(&bindings::wrap::UIDisplayOneByOne),
    Reg(&bindings::wrap::ShadowProjector),
    Reg(&bindings::wrap::GenericMapSceneCtrl),
    Reg(&bindings::wrap::MapCameraCtrl),
    Reg(&bindings::wrap::UIImageText),
    Reg(&bindings::wrap::MaterialTool),
    Reg(&bindings::wrap::MaterialHolder),
    Reg(&bindings::wrap::DeviceLevel),
    Reg(&bindings::wrap::PlayerMoveController),
    Reg(&bindings::wrap::PoolRootType),
    Reg(&DelayLuaFun),
    Reg(&bindings::wrap::EmojiText),
    Reg(&bindings::wrap::FTPTool),
    Reg(&bindings::wrap::DailyFlag),
    Reg(&bindings::wrap::HeadLookCameraConfigObj),
    Reg(&bindings::wrap::HeadLookCameraConfig),
    Reg(&bindings::wrap::RTCameraCtrl),
    Reg(&bindings::wrap::DebugConfig),
    Reg(&bindings::wrap::VoiceType),
    Reg(&bindings::wrap::UICharLimit),
    Reg(&bindings::wrap::ClientConfig),
    Reg(&bindings::wrap::UIDragCtrl),
    Reg(&OrbitBattleVersion),
    Reg(&bindings::wrap::DynamicResolution),
    Reg(&View),
    Reg(&Base),
    Reg(&Manager),
    Reg(&GameModule),
    Reg(&bindings::wrap::SceneCharCtrl),
};

// The framework, the pool controller, the tween kits and the nested modules, then the global scope
// closes.
constexpr lua::BindStep kFrameworkAndKits[] = {
    OpenModule("AppFramework"),
    Reg(&Util),
    Reg(&AppConst),
    Reg(&LuaHelper),
    Reg(&LuaBehaviour),
    Reg(&GameManager),
    Reg(&LuaManager),
    Reg(&bindings::wrap::AppFramework_PanelManager),
    Reg(&ThreadManager),
    Reg(&bindings::wrap::AppFramework_ResourceManager),
    Reg(&bindings::wrap::AppFramework_DownloadManager),
    CloseModule(),
    OpenModule("GameBase"),
    Reg(&bindings::wrap::GameBase_PoolCtrl),
    OpenModule("PoolCtrl"),
    Reg(&bindings::wrap::GameBase_PoolCtrl_ReleaseFunc),
    CloseModule(),
    CloseModule(),
    OpenModule("uTools"),
    Reg(&bindings::wrap::uTools_MyDragObject),
    Reg(&bindings::wrap::uTools_uTweenFloat),
    Reg(&bindings::wrap::uTools_uTweenText),
    Reg(&bindings::wrap::uTools_uTweenImage),
    Reg(&bindings::wrap::uTools_uTweenPosition),
    Reg(&bindings::wrap::uTools_uTweenRect),
    Reg(&bindings::wrap::uTools_uTweenSliderExt),
    Reg(&bindings::wrap::uTools_uTweenWorldPosition),
    Reg(&bindings::wrap::uTools_uTweenLocalPosition),
    Reg(&bindings::wrap::uTools_uTweenGameObjectTranslate),
    Reg(&bindings::wrap::uTools_uTweenGameObjectTranslatePosToScreen),
    Reg(&bindings::wrap::uTools_uTweenPath),
    Reg(&bindings::wrap::uTools_uTweenBezier),
    Reg(&bindings::wrap::uTools_EaseType),
    Reg(&bindings::wrap::uTools_uTweenScale),
    Reg(&bindings::wrap::uTools_uTweenAlpha),
    Reg(&bindings::wrap::uTools_uTweenScrollbar),
    Reg(&bindings::wrap::uTools_uTweenShake),
    Reg(&bindings::wrap::uTools_uTween_float),
    Reg(&bindings::wrap::uTools_uTweener),
    Reg(&bindings::wrap::uTools_uTween_Vector3),
    Reg(&bindings::wrap::uTools_uTween_Vector2),
    Reg(&bindings::wrap::uTools_uTween_GameObject),
    CloseModule(),
    OpenModule("TweenLib"),
    Reg(&bindings::wrap::TweenLib_IntTween),
    Reg(&bindings::wrap::TweenLib_FloatTween),
    Reg(&bindings::wrap::TweenLib_Vector2Tween),
    Reg(&bindings::wrap::TweenLib_Vector3Tween),
    Reg(&bindings::wrap::TweenLib_Vector4Tween),
    Reg(&bindings::wrap::TweenLib_RotationTween),
    Reg(&bindings::wrap::TweenLib_ColorTween),
    Reg(&bindings::wrap::TweenLib_Color32Tween),
    Reg(&bindings::wrap::TweenLib_RectTween),
    Reg(&bindings::wrap::TweenLib_TweenChain),
    Reg(&bindings::wrap::TweenLib_TweenEase),
    Reg(&bindings::wrap::TweenLib_ActionTask),
    Reg(&bindings::wrap::TweenLib_Tweens),
    Reg(&bindings::wrap::TweenLib_TweenBase_int),
    Reg(&bindings::wrap::TweenLib_TweenBase_float),
    Reg(&bindings::wrap::TweenLib_TweenBase_Vector2),
    Reg(&bindings::wrap::TweenLib_TweenBase_Vector3),
    Reg(&bindings::wrap::TweenLib_TweenBase_Vector4),
    Reg(&bindings::wrap::TweenLib_TweenBase_Quaternion),
    Reg(&bindings::wrap::TweenLib_TweenBase_Color),
    Reg(&bindings::wrap::TweenLib_TweenBase_Color32),
    Reg(&bindings::wrap::TweenLib_TweenBase_Rect),
    Reg(&bindings::wrap::TweenLib_Tweenable),
    CloseModule(),
    OpenModule("LanguageMgr"),
    Reg(&bindings::wrap::LanguageMgr_Config),
    CloseModule(),
    OpenModule("Joyna"),
    Reg(&bindings::wrap::Joyna_CustomJoystick),
    Reg(&bindings::wrap::Joyna_SimpleJoystick),
    CloseModule(),
    // The nested delegate types of the system's classes, each in the module named after its class.
    OpenModule("OrbitBattleEngine"),
    Reg(&bindings::wrap::OrbitBattleEngine_Delegates),
    CloseModule(),
    OpenModule("UIWarpContent"),
    Reg(&bindings::wrap::UIWarpContent_Delegates),
    CloseModule(),
    OpenModule("UIGroupWarpContent"),
    Reg(&bindings::wrap::UIGroupWarpContent_Delegates),
    CloseModule(),
    OpenModule("UIRingWrapContent"),
    Reg(&bindings::wrap::UIRingWrapContent_Delegates),
    CloseModule(),
    OpenModule("UIDiffSizeWarpContent"),
    Reg(&bindings::wrap::UIDiffSizeWarpContent_Delegates),
    CloseModule(),
    OpenModule("ReScrollRect"),
    Reg(&bindings::wrap::ReScrollRect_Delegates),
    CloseModule(),
    CloseModule(),
};
}  // namespace

void LuaBinder::Bind(lua::LuaState& state) {
    float start = engine::Time::realtimeSinceStartup();
    lua::RunBindSteps(state, kGlobalTypes);
    lua::EngineBindHooks hooks{};
    hooks.hollowOutMask = &bindings::wrap::OrbitEngine_UI_HollowOutMask;
    hooks.actionNotiData = &System_Action_NotiData;
    hooks.actionPlayerMoveController = &bindings::wrap::System_Action_PlayerMoveController;
    lua::BindEngineModule(state, hooks);
    lua::BindSystemModule(state, hooks);
    lua::RunBindSteps(state, kFrameworkAndKits);
    engine::Debug::Log(base::Format("Register lua type cost time: {0}", engine::Time::realtimeSinceStartup() - start));
}

#include "lua/engine/EngineModule.h"

#include "lua/BindSteps.h"
#include "lua/engine/Wraps.h"

namespace lua {

namespace {

using namespace engine_wrap;

void RunHook(LuaState& state, void (*hook)(LuaState&)) {
    if (hook != nullptr) hook(state);
}

constexpr BindStep kBaseTypes[] = {
    OpenModule(nullptr),
    Reg(&RegisterTypeOf),
    OpenModule("System"),
    Reg(&RegisterRootObject),
    Reg(&RegisterString),
    Reg(&RegisterDelegateBase),
    Reg(&RegisterEnumBase),
    Reg(&RegisterArray),
    Reg(&RegisterType),
    OpenModule("Collections"),
    Reg(&RegisterEnumerator),
    OpenModule("Generic"),
    Reg(&RegisterListBase),
    Reg(&RegisterDictionaryBase),
    CloseModule(),
    CloseModule(),
    CloseModule(),
    OpenModule("OrbitEngine"),
    Reg(&RegisterEngineObjectBase),
    Reg(&RegisterCoroutine),
    CloseModule(),
    CloseModule(),
};

// OrbitEngine: 45 classes, 8 static libraries and 12 enumerations, grouped by area (the list with
// counts is in lua/README.md), then the scene-management sub-module.
constexpr BindStep kEngineTypes[] = {
    OpenModule("OrbitEngine"),
    Reg(&RegisterDebug),
    Reg(&RegisterLogType),
    Reg(&RegisterObject),
    Reg(&RegisterComponent),
    Reg(&RegisterBehaviour),
    Reg(&RegisterGameObject),
    Reg(&RegisterTransform),
    Reg(&RegisterSpace),
    Reg(&RegisterApplication),
    Reg(&RegisterRuntimePlatform),
    Reg(&RegisterNetworkReachability),
    Reg(&RegisterScreen),
    Reg(&RegisterScreenOrientation),
    Reg(&RegisterTime),
    Reg(&RegisterSleepTimeout),
    Reg(&RegisterQualitySettings),
    Reg(&RegisterPhysics),
    Reg(&RegisterQueryTriggerInteraction),
    Reg(&RegisterRigidbody),
    Reg(&RegisterForceMode),
    Reg(&RegisterCollider),
    Reg(&RegisterBoxCollider),
    Reg(&RegisterSphereCollider),
    Reg(&RegisterCapsuleCollider),
    Reg(&RegisterMeshCollider),
    Reg(&RegisterPhysics2D),
    Reg(&RegisterCollider2D),
    Reg(&RegisterBoxCollider2D),
    Reg(&RegisterCircleCollider2D),
    Reg(&RegisterLayerMask),
    Reg(&RegisterTexture),
    Reg(&RegisterTexture2D),
    Reg(&RegisterRenderTexture),
    Reg(&RegisterShader),
    Reg(&RegisterMaterial),
    Reg(&RegisterRenderer),
    Reg(&RegisterMeshRenderer),
    Reg(&RegisterSkinnedMeshRenderer),
    Reg(&RegisterSpriteRenderer),
    Reg(&RegisterLineRenderer),
    Reg(&RegisterTrailRenderer),
    Reg(&RegisterSprite),
    Reg(&RegisterLight),
    Reg(&RegisterCamera),
    Reg(&RegisterCameraClearFlags),
    Reg(&RegisterCanvas),
    Reg(&RegisterAnimation),
    Reg(&RegisterAnimationClip),
    Reg(&RegisterAnimationCurve),
    Reg(&RegisterAnimationState),
    Reg(&RegisterAnimationWrapMode),
    Reg(&RegisterAnimationBlendMode),
    Reg(&RegisterPlayMode),
    Reg(&RegisterAnimator),
    Reg(&RegisterAudioSource),
    Reg(&RegisterAudioClip),
    Reg(&RegisterRectTransform),
    Reg(&RegisterRectTransformUtility),
    Reg(&RegisterLayoutRebuilder),
    Reg(&RegisterWebRequest),
    Reg(&RegisterDownloadHandler),
    Reg(&RegisterAssetBundle),
    Reg(&RegisterDataAsset),
    Reg(&RegisterAssetBundleRequest),
    Reg(&RegisterAsyncOperation),
    Reg(&RegisterParticleSystem),
    Reg(&RegisterKeyCode),
    OpenModule("SceneManagement"),
    Reg(&RegisterSceneManager),
    Reg(&RegisterScene),
    CloseModule(),
};

constexpr BindStep kEngineAfterUi[] = {
    OpenModule("Events"),
    Reg(&RegisterEventClasses),
    Reg(&RegisterEventsDelegates),
    CloseModule(),
    OpenModule("AI"),
    Reg(&RegisterNavMeshObstacle),
    CloseModule(),
    OpenModule("EventSystems"),
    Reg(&RegisterUIBehaviour),
    CloseModule(),
    OpenModule("Application"),
    Reg(&RegisterApplicationDelegates),
    CloseModule(),
    OpenModule("AudioClip"),
    Reg(&RegisterAudioClipDelegates),
    CloseModule(),
    OpenModule("Canvas"),
    Reg(&RegisterCanvasDelegates),
    CloseModule(),
    OpenModule("Camera"),
    Reg(&RegisterCameraDelegates),
    CloseModule(),
    OpenModule("RectTransform"),
    Reg(&RegisterRectTransformDelegates),
    CloseModule(),
    CloseModule(),
};

constexpr BindStep kUiBeforeMask[] = {
    OpenModule("UI"),
    Reg(&RegisterButton),
    Reg(&RegisterToggle),
    Reg(&RegisterToggleGroup),
    Reg(&RegisterHorizontalLayoutGroup),
    Reg(&RegisterVerticalLayoutGroup),
    Reg(&RegisterGridLayoutGroup),
    Reg(&RegisterLayoutGroup),
    Reg(&RegisterLayoutElement),
    Reg(&RegisterSlider),
    Reg(&RegisterCanvasScaler),
    Reg(&RegisterInputField),
    Reg(&RegisterScrollbar),
    Reg(&RegisterImage),
    Reg(&RegisterRawImage),
    Reg(&RegisterScrollRect),
    Reg(&RegisterText),
};

constexpr BindStep kUiAfterMask[] = {
    Reg(&RegisterOutline),
    Reg(&RegisterShadow),
    Reg(&RegisterSelectable),
    Reg(&RegisterMaskableGraphic),
    Reg(&RegisterGraphic),
    Reg(&RegisterBaseMeshEffect),
    OpenModule("Button"),
    Reg(&RegisterButtonEvents),
    CloseModule(),
    OpenModule("Toggle"),
    Reg(&RegisterToggleEvents),
    CloseModule(),
    OpenModule("Scrollbar"),
    Reg(&RegisterScrollbarEvents),
    CloseModule(),
    OpenModule("InputField"),
    Reg(&RegisterInputFieldDelegates),
    CloseModule(),
    CloseModule(),
};

constexpr BindStep kSystemHead[] = {
    OpenModule("System"),
    Reg(&RegisterDateTime),
    Reg(&RegisterGenericDelegatesHead),
};
constexpr BindStep kSystemMiddle[] = {Reg(&RegisterGenericDelegatesMiddle)};
constexpr BindStep kSystemTail[] = {
    Reg(&RegisterGenericDelegatesTail),
    OpenModule("Collections"),
    OpenModule("Generic"),
    Reg(&RegisterListInt),
    Reg(&RegisterListString),
    CloseModule(),
    CloseModule(),
    CloseModule(),
};

}  // namespace

void RegisterBaseTypes(LuaState& state) { RunBindSteps(state, kBaseTypes); }

void BindEngineModule(LuaState& state, const EngineBindHooks& hooks) {
    RunBindSteps(state, kEngineTypes);
    RunBindSteps(state, kUiBeforeMask);
    RunHook(state, hooks.hollowOutMask);
    RunBindSteps(state, kUiAfterMask);
    RunBindSteps(state, kEngineAfterUi);
}

void BindSystemModule(LuaState& state, const EngineBindHooks& hooks) {
    RunBindSteps(state, kSystemHead);
    RunHook(state, hooks.actionNotiData);
    RunBindSteps(state, kSystemMiddle);
    RunHook(state, hooks.actionPlayerMoveController);
    RunBindSteps(state, kSystemTail);
}

}  // namespace lua

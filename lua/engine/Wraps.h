#pragma once

// Registration routines of the engine wrappers, one per bound type, named by the registry lines in
// EngineModule.cpp and called while the type's module is open.

#include "lua/engine/WrapKit.h"

namespace lua::engine_wrap {

// GetComponent and its family, shared by GameObject and Component (argument 1 is the receiver,
// argument 2 the type, argument 3 includeInactive where the query takes it).
enum class ComponentQuery { One, All, InChildren, AllInChildren, InParent };
int GameObjectComponentQuery(lua_State* L, const engine::GameObject* go, ComponentQuery query);

// The five queries, for a receiver whose object `Self` finds (raising the nil-index error).
template <const engine::GameObject* (*Self)(lua_State*), ComponentQuery Q>
int QueryEntry(lua_State* L) {
    return Protected(L, [](lua_State* L) { return GameObjectComponentQuery(L, Self(L), Q); });
}
template <const engine::GameObject* (*Self)(lua_State*)>
void RegisterComponentQueries(LuaState& s) {
    s.RegFunction("GetComponent", QueryEntry<Self, ComponentQuery::One>);
    s.RegFunction("GetComponents", QueryEntry<Self, ComponentQuery::All>);
    s.RegFunction("GetComponentInChildren", QueryEntry<Self, ComponentQuery::InChildren>);
    s.RegFunction("GetComponentsInChildren", QueryEntry<Self, ComponentQuery::AllInChildren>);
    s.RegFunction("GetComponentInParent", QueryEntry<Self, ComponentQuery::InParent>);
    // The searches of the hierarchy also take includeInactive.
    constexpr auto searched = [] { return WithOptional("System.Type", {"boolean"}, "OrbitEngine.Component"); };
    constexpr auto allSearched = [] { return WithOptional("System.Type", {"boolean"}, "{OrbitEngine.Component}"); };
    static const bool described =
        FileDescription(QueryEntry<Self, ComponentQuery::One>, Calling::Instance,
                        &Written<"(System.Type) -> OrbitEngine.Component">) &&
        FileDescription(QueryEntry<Self, ComponentQuery::All>, Calling::Instance,
                        &Written<"(System.Type) -> {OrbitEngine.Component}">) &&
        FileDescription(QueryEntry<Self, ComponentQuery::InChildren>, Calling::Instance, searched) &&
        FileDescription(QueryEntry<Self, ComponentQuery::AllInChildren>, Calling::Instance, allSearched) &&
        FileDescription(QueryEntry<Self, ComponentQuery::InParent>, Calling::Instance, searched);
    (void)described;
}

// Base types (before Bind)
void RegisterRootObject(LuaState&);
void RegisterString(LuaState&);
void RegisterDelegateBase(LuaState&);
void RegisterEnumBase(LuaState&);
void RegisterArray(LuaState&);
void RegisterType(LuaState&);
void RegisterEnumerator(LuaState&);
void RegisterListBase(LuaState&);
void RegisterDictionaryBase(LuaState&);
void RegisterEngineObjectBase(LuaState&);
void RegisterCoroutine(LuaState&);
void RegisterTypeOf(LuaState&);  // global `typeof`
void RegisterCalendarTime(LuaState&);  // os.time and os.date read base::Clock::Calendar()

// OrbitEngine
void RegisterDebug(LuaState&);
void RegisterLogType(LuaState&);
void RegisterObject(LuaState&);
void RegisterComponent(LuaState&);
void RegisterBehaviour(LuaState&);
void RegisterGameObject(LuaState&);
void RegisterTransform(LuaState&);
void RegisterSpace(LuaState&);
void RegisterApplication(LuaState&);
void RegisterRuntimePlatform(LuaState&);
void RegisterNetworkReachability(LuaState&);
void RegisterScreen(LuaState&);
void RegisterScreenOrientation(LuaState&);
void RegisterTime(LuaState&);
void RegisterSleepTimeout(LuaState&);
void RegisterQualitySettings(LuaState&);
void RegisterPhysics(LuaState&);
void RegisterQueryTriggerInteraction(LuaState&);
void RegisterRigidbody(LuaState&);
void RegisterForceMode(LuaState&);
void RegisterCollider(LuaState&);
void RegisterBoxCollider(LuaState&);
void RegisterSphereCollider(LuaState&);
void RegisterCapsuleCollider(LuaState&);
void RegisterMeshCollider(LuaState&);
void RegisterPhysics2D(LuaState&);
void RegisterCollider2D(LuaState&);
void RegisterBoxCollider2D(LuaState&);
void RegisterCircleCollider2D(LuaState&);
void RegisterLayerMask(LuaState&);
void RegisterTexture(LuaState&);
void RegisterTexture2D(LuaState&);
void RegisterRenderTexture(LuaState&);
void RegisterShader(LuaState&);
void RegisterMaterial(LuaState&);
void RegisterRenderer(LuaState&);
void RegisterMeshRenderer(LuaState&);
void RegisterSkinnedMeshRenderer(LuaState&);
void RegisterSpriteRenderer(LuaState&);
void RegisterLineRenderer(LuaState&);
void RegisterTrailRenderer(LuaState&);
void RegisterSprite(LuaState&);
void RegisterLight(LuaState&);
void RegisterCamera(LuaState&);
void RegisterCameraClearFlags(LuaState&);
void RegisterAnimation(LuaState&);
void RegisterAnimationClip(LuaState&);
void RegisterAnimationCurve(LuaState&);
void RegisterAnimationState(LuaState&);
void RegisterAnimationWrapMode(LuaState&);
void RegisterAnimationBlendMode(LuaState&);
void RegisterPlayMode(LuaState&);
void RegisterAnimator(LuaState&);
void RegisterAudioSource(LuaState&);
void RegisterAudioClip(LuaState&);
void RegisterWebRequest(LuaState&);
void RegisterDownloadHandler(LuaState&);
void RegisterAssetBundle(LuaState&);
void RegisterDataAsset(LuaState&);
void RegisterAssetBundleRequest(LuaState&);
void RegisterAsyncOperation(LuaState&);
void RegisterParticleSystem(LuaState&);
void RegisterKeyCode(LuaState&);

// UI types of the engine module itself, the event system and the events module
void RegisterCanvas(LuaState&);
void RegisterRectTransform(LuaState&);
void RegisterRectTransformUtility(LuaState&);
void RegisterLayoutRebuilder(LuaState&);
void RegisterUIBehaviour(LuaState&);
void RegisterUIEvent(LuaState&);
void RegisterUIEventBase(LuaState&);
void RegisterUIEventBool(LuaState&);
void RegisterUIEventFloat(LuaState&);

// OrbitEngine.UI (the system's HollowOutMask is the 17th)
void RegisterButton(LuaState&);
void RegisterToggle(LuaState&);
void RegisterToggleGroup(LuaState&);
void RegisterHorizontalLayoutGroup(LuaState&);
void RegisterVerticalLayoutGroup(LuaState&);
void RegisterGridLayoutGroup(LuaState&);
void RegisterLayoutGroup(LuaState&);
void RegisterLayoutElement(LuaState&);
void RegisterSlider(LuaState&);
void RegisterCanvasScaler(LuaState&);
void RegisterInputField(LuaState&);
void RegisterScrollbar(LuaState&);
void RegisterImage(LuaState&);
void RegisterRawImage(LuaState&);
void RegisterScrollRect(LuaState&);
void RegisterText(LuaState&);
void RegisterOutline(LuaState&);
void RegisterShadow(LuaState&);
void RegisterSelectable(LuaState&);
void RegisterMaskableGraphic(LuaState&);
void RegisterGraphic(LuaState&);
void RegisterBaseMeshEffect(LuaState&);
void RegisterButtonEvents(LuaState&);
void RegisterToggleEvents(LuaState&);
void RegisterScrollbarEvents(LuaState&);

// OrbitEngine.SceneManagement
void RegisterSceneManager(LuaState&);
void RegisterScene(LuaState&);

// OrbitEngine.AI
void RegisterNavMeshObstacle(LuaState&);

// System
void RegisterDateTime(LuaState&);
void RegisterListInt(LuaState&);
void RegisterListString(LuaState&);

}  // namespace lua::engine_wrap

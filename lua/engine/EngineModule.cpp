/*
 * Holds the tables that say which types scripts get, under which module and base, and which
 * function fills each one in. RegisterBaseTypes binds the global typeof, the calendar time and the
 * small base table. BindEngineModule then runs the large table, which relies on those base types,
 * and EngineRegistrations hands out that same table for reading. OrbitEngine.Object has a row in
 * both: the base table creates it early and the large one adds its members. Rows made with
 * Supplied name a type but carry no function from here.
 */
#include "lua/engine/EngineModule.h"

#include "base/DateTime.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TypedTweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "lua/engine/Wraps.h"

namespace lua {

namespace {

using namespace engine_wrap;
using Kind = Registration::Kind;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::Vector3;
using Obj = std::any;

// These constants fill the module column only. The base column repeats the dotted names as
// literals, such as "System.Object", so changing a constant here without those strings would leave
// bases naming a module that no row uses. System has rows in both tables: the root types in the
// base table, the date and the generic delegates in the large one.
constexpr const char* kSystem = "System";
// Used by a single row, IEnumerator in the base table. The generic collections have a module path
// of their own, below.
constexpr const char* kCollections = "System.Collections";
// Shared by both tables. List and Dictionary come from the base table, while List_int and
// List_string come from the large one, and those two name System.Object as their base, not List.
constexpr const char* kGeneric = "System.Collections.Generic";
// A type nested in a class uses its owner's full path as its module, written as a literal:
// LowMemoryCallback sits in "OrbitEngine.Application", which is also the path of the Application
// library. One path can thus be both a type and a module. In the large table the rows of such
// nested types come after the row of their owner, and a new one should keep to that.
constexpr const char* kEngine = "OrbitEngine";
// Besides being the module of SceneManager and Scene, this path is part of the delegate names that
// take a scene, there with underscores for dots. Renaming the module would mean renaming those
// delegates too, in the table and in the functions that register them.
constexpr const char* kSceneManagement = "OrbitEngine.SceneManagement";
// Rows in this module are not sorted with bases first. Outline names Shadow, Shadow names
// BaseMeshEffect, and each of those bases has its row further down. Do not take a row's position
// as proof that its base has already been filled in.
constexpr const char* kUi = "OrbitEngine.UI";
// Delegate names are unique only within a module. Action and Action_bool stand both here and in
// System with the same signatures, so a search by bare name finds two rows, and a change of
// signature has to consider both.
constexpr const char* kEvents = "OrbitEngine.Events";
// Holds one type, NavMeshObstacle, whose base is Behaviour in the main engine module.
constexpr const char* kAi = "OrbitEngine.AI";
// Has one row, UIBehaviour, but carries much of the UI: Canvas, Selectable, Graphic, LayoutGroup
// and others name it as their base. Those rows all stand above its own. From Button, the chain
// runs through Selectable, UIBehaviour, Behaviour, Component and OrbitEngine.Object up to
// System.Object.
constexpr const char* kEventSystems = "OrbitEngine.EventSystems";

// What the binding layer itself provides before any registry runs: the base library's root types
// and the engine's object base and routine type, which later registrations add to; and the engine
// types the conversions and bases need without being among the engine module's registered types
// (layer mask names, the curve a tween or curve helper holds, the data asset base).
constexpr Registration kBaseTypes[] = {
    Class("Object", kSystem, "", &RegisterRootObject),
    Class("String", kSystem, "System.Object", &RegisterString),
    Class("Delegate", kSystem, "System.Object", &RegisterDelegateBase),
    Class("Enum", kSystem, "System.Object", &RegisterEnumBase),
    Class("Array", kSystem, "System.Object", &RegisterArray),
    Class("Type", kSystem, "System.Object", &RegisterType),
    Class("IEnumerator", kCollections, "System.Object", &RegisterEnumerator),
    Class("List", kGeneric, "System.Object", &RegisterListBase),
    Class("Dictionary", kGeneric, "System.Object", &RegisterDictionaryBase),
    Class("Object", kEngine, "System.Object", &RegisterEngineObjectBase),
    Class("Coroutine", kEngine, "System.Object", &RegisterCoroutine),
    Library("LayerMask", kEngine, &RegisterLayerMask),
    Class("AnimationCurve", kEngine, "System.Object", &RegisterAnimationCurve),
    Class("DataAsset", kEngine, "OrbitEngine.Object", &RegisterDataAsset),
};

// The engine module with its sub-modules, then System: 64 types in OrbitEngine itself (45 classes,
// 7 static libraries, 12 enumerations), the sub-modules' 34 types and 23 delegate constructors, and
// System's date, 44 generic delegate constructors and two lists. Three lines are the system's own
// and filled in by its registry.
constexpr Registration kEngineAndSystem[] = {
    Library("Debug", kEngine, &RegisterDebug),
    Enumeration("LogType", kEngine, &RegisterLogType),
    Class("Object", kEngine, "System.Object", &RegisterObject),
    Class("Component", kEngine, "OrbitEngine.Object", &RegisterComponent),
    Class("Behaviour", kEngine, "OrbitEngine.Component", &RegisterBehaviour),
    Class("GameObject", kEngine, "OrbitEngine.Object", &RegisterGameObject),
    Class("Transform", kEngine, "OrbitEngine.Component", &RegisterTransform),
    Enumeration("Space", kEngine, &RegisterSpace),
    Library("Application", kEngine, &RegisterApplication),
    Enumeration("RuntimePlatform", kEngine, &RegisterRuntimePlatform),
    Enumeration("NetworkReachability", kEngine, &RegisterNetworkReachability),
    Library("Screen", kEngine, &RegisterScreen),
    Enumeration("ScreenOrientation", kEngine, &RegisterScreenOrientation),
    Library("Time", kEngine, &RegisterTime),
    Library("SleepTimeout", kEngine, &RegisterSleepTimeout),
    Library("QualitySettings", kEngine, &RegisterQualitySettings),
    Library("Physics", kEngine, &RegisterPhysics),
    Enumeration("QueryTriggerInteraction", kEngine, &RegisterQueryTriggerInteraction),
    Class("Rigidbody", kEngine, "OrbitEngine.Component", &RegisterRigidbody),
    Enumeration("ForceMode", kEngine, &RegisterForceMode),
    Class("Collider", kEngine, "OrbitEngine.Component", &RegisterCollider),
    Class("BoxCollider", kEngine, "OrbitEngine.Collider", &RegisterBoxCollider),
    Class("SphereCollider", kEngine, "OrbitEngine.Collider", &RegisterSphereCollider),
    Class("CapsuleCollider", kEngine, "OrbitEngine.Collider", &RegisterCapsuleCollider),
    Class("MeshCollider", kEngine, "OrbitEngine.Collider", &RegisterMeshCollider),
    Class("Physics2D", kEngine, "System.Object", &RegisterPhysics2D),
    Class("Collider2D", kEngine, "OrbitEngine.Component", &RegisterCollider2D),
    Class("BoxCollider2D", kEngine, "OrbitEngine.Collider2D", &RegisterBoxCollider2D),
    Class("CircleCollider2D", kEngine, "OrbitEngine.Collider2D", &RegisterCircleCollider2D),
    Class("Texture", kEngine, "OrbitEngine.Object", &RegisterTexture),
    Class("Texture2D", kEngine, "OrbitEngine.Texture", &RegisterTexture2D),
    Class("RenderTexture", kEngine, "OrbitEngine.Texture", &RegisterRenderTexture),
    Class("Shader", kEngine, "OrbitEngine.Object", &RegisterShader),
    Class("Material", kEngine, "OrbitEngine.Object", &RegisterMaterial),
    Class("Renderer", kEngine, "OrbitEngine.Component", &RegisterRenderer),
    Class("MeshRenderer", kEngine, "OrbitEngine.Renderer", &RegisterMeshRenderer),
    Class("SkinnedMeshRenderer", kEngine, "OrbitEngine.Renderer", &RegisterSkinnedMeshRenderer),
    Class("SpriteRenderer", kEngine, "OrbitEngine.Renderer", &RegisterSpriteRenderer),
    Class("LineRenderer", kEngine, "OrbitEngine.Renderer", &RegisterLineRenderer),
    Class("TrailRenderer", kEngine, "OrbitEngine.Renderer", &RegisterTrailRenderer),
    Class("Sprite", kEngine, "OrbitEngine.Object", &RegisterSprite),
    Class("Light", kEngine, "OrbitEngine.Behaviour", &RegisterLight),
    Class("Camera", kEngine, "OrbitEngine.Behaviour", &RegisterCamera),
    Enumeration("CameraClearFlags", kEngine, &RegisterCameraClearFlags),
    Class("Canvas", kEngine, "OrbitEngine.EventSystems.UIBehaviour", &RegisterCanvas),
    Class("Animation", kEngine, "OrbitEngine.Behaviour", &RegisterAnimation),
    Class("AnimationClip", kEngine, "OrbitEngine.Object", &RegisterAnimationClip),
    Class("AnimationState", kEngine, "System.Object", &RegisterAnimationState),
    Enumeration("AnimationWrapMode", kEngine, &RegisterAnimationWrapMode),
    Enumeration("AnimationBlendMode", kEngine, &RegisterAnimationBlendMode),
    Enumeration("PlayMode", kEngine, &RegisterPlayMode),
    Class("Animator", kEngine, "OrbitEngine.Behaviour", &RegisterAnimator),
    Class("AudioSource", kEngine, "OrbitEngine.Behaviour", &RegisterAudioSource),
    Class("AudioClip", kEngine, "OrbitEngine.Object", &RegisterAudioClip),
    Class("RectTransform", kEngine, "OrbitEngine.Transform", &RegisterRectTransform),
    Class("RectTransformUtility", kEngine, "System.Object", &RegisterRectTransformUtility),
    Class("LayoutRebuilder", kEngine, "System.Object", &RegisterLayoutRebuilder),
    Class("WebRequest", kEngine, "System.Object", &RegisterWebRequest),
    Class("DownloadHandler", kEngine, "System.Object", &RegisterDownloadHandler),
    Class("AssetBundle", kEngine, "OrbitEngine.Object", &RegisterAssetBundle),
    Class("AssetBundleRequest", kEngine, "OrbitEngine.AsyncOperation", &RegisterAssetBundleRequest),
    Class("AsyncOperation", kEngine, "System.Object", &RegisterAsyncOperation),
    Class("ParticleSystem", kEngine, "OrbitEngine.Behaviour", &RegisterParticleSystem),
    Enumeration("KeyCode", kEngine, &RegisterKeyCode),
    Class("SceneManager", kSceneManagement, "System.Object", &RegisterSceneManager),
    Class("Scene", kSceneManagement, "System.Object", &RegisterScene),
    Class("Button", kUi, "OrbitEngine.UI.Selectable", &RegisterButton),
    Class("Toggle", kUi, "OrbitEngine.UI.Selectable", &RegisterToggle),
    Class("ToggleGroup", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterToggleGroup),
    Class("HorizontalLayoutGroup", kUi, "OrbitEngine.UI.LayoutGroup", &RegisterHorizontalLayoutGroup),
    Class("VerticalLayoutGroup", kUi, "OrbitEngine.UI.LayoutGroup", &RegisterVerticalLayoutGroup),
    Class("GridLayoutGroup", kUi, "OrbitEngine.UI.LayoutGroup", &RegisterGridLayoutGroup),
    Class("LayoutGroup", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterLayoutGroup),
    Class("LayoutElement", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterLayoutElement),
    Class("Slider", kUi, "OrbitEngine.UI.Selectable", &RegisterSlider),
    Class("CanvasScaler", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterCanvasScaler),
    Class("InputField", kUi, "OrbitEngine.UI.Selectable", &RegisterInputField),
    Class("Scrollbar", kUi, "OrbitEngine.UI.Selectable", &RegisterScrollbar),
    Class("Image", kUi, "OrbitEngine.UI.MaskableGraphic", &RegisterImage),
    Class("RawImage", kUi, "OrbitEngine.UI.MaskableGraphic", &RegisterRawImage),
    Class("ScrollRect", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterScrollRect),
    Class("Text", kUi, "OrbitEngine.UI.MaskableGraphic", &RegisterText),
    Supplied(Kind::Class, "HollowOutMask", kUi, "OrbitEngine.UI.MaskableGraphic"),
    Class("Outline", kUi, "OrbitEngine.UI.Shadow", &RegisterOutline),
    Class("Shadow", kUi, "OrbitEngine.UI.BaseMeshEffect", &RegisterShadow),
    Class("Selectable", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterSelectable),
    Class("MaskableGraphic", kUi, "OrbitEngine.UI.Graphic", &RegisterMaskableGraphic),
    Class("Graphic", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterGraphic),
    Class("BaseMeshEffect", kUi, "OrbitEngine.EventSystems.UIBehaviour", &RegisterBaseMeshEffect),
    Class("ButtonClickedEvent", "OrbitEngine.UI.Button", "System.Object", &RegisterButtonEvents),
    Class("ToggleEvent", "OrbitEngine.UI.Toggle", "System.Object", &RegisterToggleEvents),
    Class("ScrollEvent", "OrbitEngine.UI.Scrollbar", "System.Object", &RegisterScrollbarEvents),
    Constructor<Delegate<char16_t(std::string, int, char16_t)>>("OnValidateInput", "OrbitEngine.UI.InputField"),
    Class("UIEvent", kEvents, "System.Object", &RegisterUIEvent),
    Class("UIEventBase", kEvents, "System.Object", &RegisterUIEventBase),
    Class("UIEvent_bool", kEvents, "System.Object", &RegisterUIEventBool),
    Class("UIEvent_float", kEvents, "System.Object", &RegisterUIEventFloat),
    GenericConstructor<Delegate<void()>>("Action", kEvents),
    GenericConstructor<Delegate<void(Scene, LoadSceneMode)>>(
        "Action_OrbitEngine_SceneManagement_Scene_OrbitEngine_SceneManagement_LoadSceneMode", kEvents),
    GenericConstructor<Delegate<void(Scene)>>("Action_OrbitEngine_SceneManagement_Scene", kEvents),
    GenericConstructor<Delegate<void(Scene, Scene)>>(
        "Action_OrbitEngine_SceneManagement_Scene_OrbitEngine_SceneManagement_Scene", kEvents),
    GenericConstructor<Delegate<void(bool)>>("Action_bool", kEvents),
    GenericConstructor<Delegate<void(float)>>("Action_float", kEvents),
    Class("NavMeshObstacle", kAi, "OrbitEngine.Behaviour", &RegisterNavMeshObstacle),
    Class("UIBehaviour", kEventSystems, "OrbitEngine.Behaviour", &RegisterUIBehaviour),
    Constructor<Delegate<void(std::string, bool, std::string)>>("AdvertisingIdentifierCallback",
                              "OrbitEngine.Application"),
    Constructor<Delegate<void()>>("LowMemoryCallback", "OrbitEngine.Application"),
    Constructor<Delegate<void(std::string, std::string, engine::LogType)>>("LogCallback", "OrbitEngine.Application"),
    Constructor<Delegate<void(std::vector<float>)>>("PCMReaderCallback", "OrbitEngine.AudioClip"),
    Constructor<Delegate<void(int)>>("PCMSetPositionCallback", "OrbitEngine.AudioClip"),
    Constructor<Delegate<void()>>("WillRenderCanvases", "OrbitEngine.Canvas"),
    Constructor<Delegate<void(engine::Camera*)>>("CameraCallback", "OrbitEngine.Camera"),
    Constructor<Delegate<void(engine::RectTransform*)>>("ReapplyDrivenProperties", "OrbitEngine.RectTransform"),
    Class("DateTime", kSystem, "System.Object", &RegisterDateTime),
    GenericConstructor<Delegate<void()>>("Action", kSystem),
    GenericConstructor<Delegate<bool(int)>>("Predicate_int", kSystem),
    GenericConstructor<Delegate<void(int)>>("Action_int", kSystem),
    GenericConstructor<Delegate<int(int, int)>>("Comparison_int", kSystem),
    GenericConstructor<Delegate<int(int)>>("Func_int_int", kSystem),
    GenericConstructor<Delegate<void(bool)>>("Action_bool", kSystem),
    GenericConstructor<Delegate<bool()>>("Func_bool", kSystem),
    GenericConstructor<Delegate<void(engine::AsyncOperation*)>>("Action_OrbitEngine_AsyncOperation", kSystem),
    GenericConstructor<Delegate<void(double, bool)>>("Action_double_bool", kSystem),
    GenericConstructor<Delegate<void(GameObject*)>>("Action_OrbitEngine_GameObject", kSystem),
    Supplied(Kind::Constructor, "Action_NotiData", kSystem),
    GenericConstructor<Delegate<void(Obj)>>("Action_object", kSystem),
    GenericConstructor<Delegate<void(std::string)>>("Action_string", kSystem),
    GenericConstructor<Delegate<void(engine::Sprite*)>>("Action_OrbitEngine_Sprite", kSystem),
    GenericConstructor<Delegate<void(std::vector<engine::RaycastHit>)>>("Action_OrbitEngine_RaycastHits", kSystem),
    GenericConstructor<Delegate<void(engine::Vector2)>>("Action_OrbitEngine_Vector2", kSystem),
    GenericConstructor<Delegate<void(int, int)>>("Action_int_int", kSystem),
    GenericConstructor<Delegate<void(int, GameObject*, GameObject*)>>(
        "Action_int_OrbitEngine_GameObject_OrbitEngine_GameObject", kSystem),
    GenericConstructor<Delegate<void(GameObject*, bool)>>("Action_OrbitEngine_GameObject_bool", kSystem),
    Supplied(Kind::Constructor, "Action_PlayerMoveController_OrbitEngine_Vector3_OrbitEngine_GameObject", kSystem),
    GenericConstructor<Delegate<void(LuaTable, GameObject*, int)>>("Action_lua_LuaTable_OrbitEngine_GameObject_int",
                                     kSystem),
    GenericConstructor<Delegate<void(GameObject*, bool, int)>>("Action_OrbitEngine_GameObject_bool_int", kSystem),
    GenericConstructor<Delegate<void(Obj, Obj)>>("Action_object_object", kSystem),
    GenericConstructor<Delegate<void(Vector3, Obj, Obj)>>("Action_OrbitEngine_Vector3_object_object", kSystem),
    GenericConstructor<Delegate<void(Vector3)>>("Action_OrbitEngine_Vector3", kSystem),
    GenericConstructor<Delegate<void(Obj, Obj, GameObject*)>>("Action_object_object_OrbitEngine_GameObject", kSystem),
    GenericConstructor<Delegate<void(Obj, int)>>("Action_object_int", kSystem),
    GenericConstructor<Delegate<void(engine::IntTween*)>>("Action_TweenLib_IntTween", kSystem),
    GenericConstructor<Delegate<void(engine::FloatTween*)>>("Action_TweenLib_FloatTween", kSystem),
    GenericConstructor<Delegate<void(engine::Vector2Tween*)>>("Action_TweenLib_Vector2Tween", kSystem),
    GenericConstructor<Delegate<void(engine::Vector3Tween*)>>("Action_TweenLib_Vector3Tween", kSystem),
    GenericConstructor<Delegate<void(engine::Vector4Tween*)>>("Action_TweenLib_Vector4Tween", kSystem),
    GenericConstructor<Delegate<void(engine::RotationTween*)>>("Action_TweenLib_RotationTween", kSystem),
    GenericConstructor<Delegate<void(engine::ColorTween*)>>("Action_TweenLib_ColorTween", kSystem),
    GenericConstructor<Delegate<void(engine::Color32Tween*)>>("Action_TweenLib_Color32Tween", kSystem),
    GenericConstructor<Delegate<void(engine::RectTween*)>>("Action_TweenLib_RectTween", kSystem),
    GenericConstructor<Delegate<void(engine::TweenChain*)>>("Action_TweenLib_TweenChain", kSystem),
    GenericConstructor<Delegate<void(engine::ActionTask*)>>("Action_TweenLib_ActionTask", kSystem),
    GenericConstructor<Delegate<void(float, float)>>("Action_float_float", kSystem),
    GenericConstructor<Delegate<void(LuaTable, std::string)>>("Action_lua_LuaTable_string", kSystem),
    GenericConstructor<Delegate<void(engine::Collider*)>>("Action_OrbitEngine_Collider", kSystem),
    GenericConstructor<Delegate<void(engine::Collider*, bool)>>("Action_OrbitEngine_Collider_bool", kSystem),
    GenericConstructor<Delegate<bool(std::string)>>("Predicate_string", kSystem),
    GenericConstructor<Delegate<int(std::string, std::string)>>("Comparison_string", kSystem),
    Class("List_int", kGeneric, "System.Object", &RegisterListInt),
    Class("List_string", kGeneric, "System.Object", &RegisterListString),
};

}  // namespace

// Must run on a state before BindEngineModule, since rows there name bases that are made here,
// System.Object above all. The base table in turn starts with System.Object, because the other
// classes in it lead back to that root.
void RegisterBaseTypes(LuaState& state) {
    // A null name opens the top level instead of a named module, which is what makes typeof a
    // global that scripts call without a prefix.
    state.BeginModule(nullptr);
    // Registering typeof before the Type class is fine, because its body runs only when a script
    // calls it. The object it returns gets Name, FullName and ToString from the Type row, so a
    // call is fully useful only once the base table below has run.
    RegisterTypeOf(state);
    // Closes the top level opened above. The pair has to stay balanced, or the registrations that
    // follow would start inside a scope they did not open.
    state.EndModule();
    // Called on its own and not as a row, so it does not appear in either table. It runs outside
    // the BeginModule and EndModule pair above and gets nothing but the state.
    RegisterCalendarTime(state);
    // Besides the root types, this binds LayerMask, AnimationCurve and DataAsset, which have no
    // row in the large table. Taking one of them out here would therefore remove it from scripts
    // altogether.
    RunRegistrations(state, kBaseTypes);
}

// The span points at a constexpr array with static storage, so it stays valid for the whole run
// and the caller owns nothing. Its rows are const: a caller that wants to complete the Supplied
// ones has to work on its own copy.
std::span<const Registration> EngineRegistrations() { return kEngineAndSystem; }

// Runs the same array that EngineRegistrations returns, with the Supplied rows still as written
// here, so a row added to the table reaches both functions without further change. Call it after
// RegisterBaseTypes on the same state.
void BindEngineModule(LuaState& state) { RunRegistrations(state, kEngineAndSystem); }

}  // namespace lua

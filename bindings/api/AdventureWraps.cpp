// Wrappers of the adventure level, the world and challenge maps, the map scenes and the isle.
#include "bindings/api/AdventureWraps.h"

#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "world/scenes/AdvChallengeCtrl.h"
#include "world/scenes/AdventureLevelCtrl.h"
#include "world/scenes/AdventureMapCtrl.h"
#include "world/scenes/GenericMapSceneCtrl.h"
#include "world/scenes/IsleOfConquestSceneControl.h"
#include "world/scenes/NodeRange.h"

namespace bindings::wrap {

namespace {
// The out position and rotation come back as two results; placeholders passed for them are ignored.
int GetCurrentCamPosAndRot(lua_State* L) {
    // The lambda captures nothing and takes the state as its own parameter, so everything it works
    // on has to come from the Lua stack: the controller sits at index 1.
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* map = lua::ReadObject<::AdventureMapCtrl>(S, 1);
        // ThrowNilIndex must not return, because map is dereferenced just below without another
        // test.
        if (map == nullptr) lua::ThrowNilIndex(S);
        engine::Vector3 pos;
        // Starting from the identity means the script gets a valid rotation even if the call
        // leaves rot unwritten.
        engine::Quaternion rot = engine::Quaternion::identity();
        map->GetCurrentCamPosAndRot(pos, rot);
        lua::Stack<engine::Vector3>::Push(S, pos);
        lua::Stack<engine::Quaternion>::Push(S, rot);
        // Lua takes the top two stack values in push order, so the position is the first result
        // and the rotation the second. Swapping the pushes would break both the scripts and the
        // text registered below.
        return 2;
    });
}
// The flag exists for its initialiser: FileDescription runs during static initialisation, and
// nobody reads the result. A raw lua_CFunction shows nothing of its arguments or results in its
// C++ type, so the signature is written by hand and has to be changed together with the function
// body.
[[maybe_unused]] const bool kCamPoseDescribed =
    lua::FileDescription(&GetCurrentCamPosAndRot, lua::Calling::Instance, &lua::Written<"() -> Vector3, Quaternion">);

// The controller keeps the very record the script hands it, shared with the script's userdata; a
// record Lua only borrows cannot be shared and is refused.
int SetCameraCtrl(lua_State* L) {
    // Written against the raw stack instead of with lua::Setter because it needs the userdata's
    // Box at index 2 as well as the object pointer, to get at the owner stored there.
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* scene = lua::ReadObject<::GenericMapSceneCtrl>(S, 1);
        if (scene == nullptr) lua::ThrowNilIndex(S);
        auto* ctrl = lua::ReadObject<::MapCameraCtrl>(S, 2);
        // A value that reads as null is not an error here: the scene gives up its share of the
        // current record and the field becomes empty. This test has to come before the Box check,
        // which would otherwise reject the clearing assignment.
        if (ctrl == nullptr) {
            scene->CameraCtrl = nullptr;
            return 0;
        }
        lua::Box* box = lua::ToBox(S, 2);
        // luaL_error does not return, so the next line can rely on a Box with an owner. A failed
        // assignment leaves the previous CameraCtrl in place.
        if (box == nullptr || !box->owner) luaL_error(S, "GenericMapSceneCtrl.CameraCtrl: a map camera made by New is expected");
        // The aliasing constructor shares the reference count of box->owner while pointing at
        // ctrl. Building a shared_ptr from ctrl alone would start a second count and delete the
        // record twice. This way it lives until both the scene and the script's side have let go.
        scene->CameraCtrl = std::shared_ptr<::MapCameraCtrl>(box->owner, ctrl);
        return 0;
    });
}
using Level = ::AdventureLevelCtrl;

// Registers a data member for reading and writing under the given script name. The member pointer
// is a template argument, so each field gets its own pair of plain functions with no state to
// carry: Rw<&T::CanClick>(L, "CanClick") makes one getter and one setter for that member.
// callbackArgs stays empty unless the field holds a callback whose parameters should be named.
template <auto Field>
void Rw(lua::LuaState& L, const char* name, lua::ArgNames callbackArgs = {}) {
    L.RegVar(name, lua::Getter<Field>::Call, lua::Setter<Field>::Call, callbackArgs);
}

// The out arguments come back as further results; placeholders passed for them are ignored.
int RandomPoint(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* level = lua::ReadObject<Level>(S, 1);
        if (level == nullptr) lua::ThrowNilIndex(S);
        const auto centre = lua::Stack<engine::Vector3>::Read(S, 2);
        // luaL_checknumber raises a Lua error for anything that is not a number or convertible to
        // one, so the level is not called with a bad range. The Lua number is then narrowed to
        // float.
        const auto range = static_cast<float>(luaL_checknumber(S, 3));
        engine::Vector3 point;
        const bool found = level->RandomPoint(centre, range, point);
        lua_pushboolean(S, found);
        // The point is pushed even when found is false, which keeps the result count at two.
        // Scripts have to test the first result before they use the second.
        lua::Stack<engine::Vector3>::Push(S, point);
        return 2;
    });
}
// The text lists only the two inputs the function reads, centre and range. The point appears on
// the result side, since it is returned and not passed in.
[[maybe_unused]] const bool kRandomPointDescribed =
    lua::FileDescription(&RandomPoint, lua::Calling::Instance, &lua::Written<"(Vector3, number) -> boolean, Vector3">);
// Gives the script two booleans: first what the level's method returns, then the value it writes
// through its second parameter. Keep that order, because the two cannot be told apart by type.
int NodeMonsterMoveToPlayer(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* level = lua::ReadObject<Level>(S, 1);
        if (level == nullptr) lua::ThrowNilIndex(S);
        // Initialised so that the second result is defined even when the call returns without
        // writing it.
        bool there = false;
        const bool started = level->NodeMonsterMoveToPlayer(static_cast<int>(luaL_checkinteger(S, 2)), there);
        lua_pushboolean(S, started);
        lua_pushboolean(S, there);
        return 2;
    });
}
[[maybe_unused]] const bool kMoveToPlayerDescribed =
    lua::FileDescription(&NodeMonsterMoveToPlayer, lua::Calling::Instance,
                         &lua::Written<"(number) -> boolean, boolean">);
// A free function with the level as first parameter, so lua::Method can bind it as if it were a
// member. The level reports failure by returning false; this turns it into an exception, and the
// script has no result to check.
void CreatePet(Level& level, std::string model, int scale, int playerId, engine::Vector3 pos, bool needShadow) {
    if (!level.CreatePet(model, scale, playerId, pos, needShadow)) {
        throw std::runtime_error("AdventureLevelCtrl.CreatePet: the own player must be created first");
    }
}
// Same pattern as CreatePet: a false return becomes an exception. Scripts therefore have to create
// the own player before they switch the joystick on or off.
void SetCanUseJoyStick(Level& level, bool on) {
    if (!level.SetCanUseJoyStick(on)) {
        throw std::runtime_error("AdventureLevelCtrl.SetCanUseJoyStick: the own player must be created first");
    }
}

using Isle = ::IsleOfConquestSceneControl;

// An odd outline leaves the bound as it was and fails in the calling script.
void InitSceneBound(std::vector<float> outline) {
    // The outline is a flat list of x and z pairs. With {0, 0, 10, 5, 20} the last x, 20, has no
    // partner, so the call returns false and the exception is thrown.
    if (!Isle::Lua_InitSceneBound(outline)) {
        throw std::out_of_range("IsleOfConquestSceneControl.Lua_InitSceneBound: the outline's last x has no z");
    }
}
// This form and the next give each argument count a function of its own, which lua::Overloads can
// tell apart. Without stopDie, the choice is left to PlayPlayerAnime.
void PlayAnime2(Isle& isle, int id, AnimType anim) { isle.PlayPlayerAnime(id, anim); }
void PlayAnime3(Isle& isle, int id, AnimType anim, bool stopDie) { isle.PlayPlayerAnime(id, anim, stopDie); }
}  // namespace

// This function has the same name as the class it registers, and inside this namespace the plain
// name means the function. That is why the class is reached through a leading :: or an alias such
// as Level; the other routines below follow the same rule.
void AdventureLevelCtrl(lua::LuaState& L) {
    using T = Level;
    // Opens the class with SceneDollBase as its base. The registrations that follow belong to it
    // until EndClass, so they have to stay between the two calls.
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "AdventureLevelCtrl");
    // The names in braces follow the order of the script's arguments and leave out the object
    // itself. A name with parentheses, such as callback(nodeId), stands for a function and shows
    // what it is called with.
    L.RegFunction("SetUseSubCamera", lua::Method<&T::SetUseSubCamera>::Call, {"on"});
    L.RegFunction("ResetCameraPos", lua::Method<&T::ResetCameraPos>::Call, {"point"});
    L.RegFunction("InitLevel", lua::Method<&T::InitLevel>::Call);
    L.RegFunction("AddCameraLayerNames", lua::Method<&T::AddCameraLayerNames>::Call, {"name"});
    L.RegFunction("SetSwitchScreenParam", lua::Method<&T::SetSwitchScreenParam>::Call, {"depthBits", "texHeight"});
    L.RegFunction("DoSwitchScreen", lua::Method<&T::DoSwitchScreen>::Call, {"delay", "hold", "autoClose", "done"});
    L.RegFunction("SetSwitchScreenBlackBGShow", lua::Method<&T::SetSwitchScreenBlackBGShow>::Call, {"show"});
    L.RegFunction("SetSwitchScreenPrefabName", lua::Method<&T::SetSwitchScreenPrefabName>::Call, {"effect", "cover"});
    L.RegFunction("ReleaseSwitchScreen", lua::Method<&T::ReleaseSwitchScreen>::Call);
    L.RegFunction("ResetAll", lua::Method<&T::ResetAll>::Call);
    L.RegFunction("SetUpdateCameraPosState", lua::Method<&T::SetUpdateCameraPosState>::Call, {"on"});
    // The ignored names hold positions four, six and seven. A script still has to pass something
    // there, or pos would not be fifth and needShadow not eighth.
    L.RegFunction("CreateOwnPlayer", lua::Method<&T::CreateOwnPlayer>::Call,
                  {"modelName", "scale", "playerId", "ignored", "pos", "ignoredNumber", "ignoredFlag", "needShadow"});
    L.RegFunction("SetOwePlayerStopDistance", lua::Method<&T::SetOwePlayerStopDistance>::Call, {"distance"});
    L.RegFunction("SetOwnPlayerCanRunState", lua::Method<&T::SetOwnPlayerCanRunState>::Call, {"canRun"});
    // Binds the throwing wrapper above, not the member of the same name. Using
    // &T::SetCanUseJoyStick would hand the script a boolean instead of an error.
    L.RegFunction("SetCanUseJoyStick", lua::Method<&SetCanUseJoyStick>::Call, {"on"});
    L.RegFunction("CreatePet", lua::Method<&CreatePet>::Call, {"modelName", "scale", "playerId", "pos", "needShadow"});
    // Registered directly, without lua::Method, because the function reads the stack and pushes
    // its two results itself. NodeMonsterMoveToPlayer is registered the same way.
    L.RegFunction("RandomPoint", &RandomPoint, {"centre", "range"});
    // The fifth position is a placeholder here too, so withAgent is the sixth argument and the
    // callback the seventh.
    L.RegFunction("LoadNode", lua::Method<&T::LoadNode>::Call,
                  {"modelName", "scale", "anchor", "nodeId", "ignored", "withAgent", "callback(nodeId, modelObj, nodeObj)"});
    L.RegFunction("NodeChangeModel", lua::Method<&T::NodeChangeModel>::Call,
                  {"modelName", "scale", "nodeId", "callback(nodeId, modelObj, nodeObj)"});
    L.RegFunction("SetNodeShowState", lua::Method<&T::SetNodeShowState>::Call, {"nodeId", "show"});
    L.RegFunction("LetNodeStopMove", lua::Method<&T::LetNodeStopMove>::Call, {"nodeId"});
    L.RegFunction("LetNodeCanMove", lua::Method<&T::LetNodeCanMove>::Call, {"nodeId"});
    L.RegFunction("LetNodeStartMonsterEvent", lua::Method<&T::LetNodeStartMonsterEvent>::Call, {"nodeId"});
    L.RegFunction("CallNodeStartMonsterEvent", lua::Method<&T::CallNodeStartMonsterEvent>::Call, {"nodeId"});
    L.RegFunction("NodeDie", lua::Method<&T::NodeDie>::Call, {"nodeId", "goldBox", "callback(nodeId)"});
    L.RegFunction("NodeMonsterMoveToPlayer", &NodeMonsterMoveToPlayer, {"nodeId"});
    L.RegFunction("GetNodeObj", lua::Method<&T::GetNodeObj>::Call, {"nodeId"});
    L.RegFunction("GetNodeModelObj", lua::Method<&T::GetNodeModelObj>::Call, {"nodeId"});
    L.RegFunction("SetNodeModelCustomPosRot", lua::Method<&T::SetNodeModelCustomPosRot>::Call,
                  {"nodeId", "pos", "rot", "agentOff"});
    L.RegFunction("RemoveNode", lua::Method<&T::RemoveNode>::Call, {"nodeId"});
    L.RegFunction("SetAllNodeObjShowState", lua::Method<&T::SetAllNodeObjShowState>::Call, {"show", "exceptId"});
    L.RegFunction("SetEventRangeFunc", lua::Method<&T::SetEventRangeFunc>::Call,
                  {"enter(obj)", "exit(obj)", "stay(obj, inside)"});
    L.RegFunction("GetSubCamera", lua::Method<&T::GetSubCamera>::Call);
    L.RegFunction("GetUICamera", lua::Method<&T::GetUICamera>::Call);
    L.RegFunction("LetNpcRandomWalk", lua::Method<&T::LetNpcRandomWalk>::Call, {"nodeId", "centre", "radius"});
    L.RegFunction("LetNpcFaceToPlayer", lua::Method<&T::LetNpcFaceToPlayer>::Call, {"nodeId"});
    L.RegFunction("LetPlayerFaceToNpc", lua::Method<&T::LetPlayerFaceToNpc>::Call, {"nodeId"});
    L.RegFunction("DelayCallLuaFunction", lua::Method<&T::DelayCallLuaFunction>::Call, {"delay", "callback"});
    L.RegFunction("OwnPlayerPlayAnim", lua::Method<&T::OwnPlayerPlayAnim>::Call, {"type", "fade"});
    L.RegFunction("SetOwnPlayerShowState", lua::Method<&T::SetOwnPlayerShowState>::Call,
                  {"show", "includePlayer", "includePet"});
    L.RegFunction("SetOwnPlayerCustomPosRot", lua::Method<&T::SetOwnPlayerCustomPosRot>::Call,
                  {"pos", "rot", "agentOff"});
    L.RegFunction("SetCameraPosLimit", lua::Method<&T::SetCameraPosLimit>::Call, {"left", "right"});
    L.RegFunction("SetCameraPosLeftLimit", lua::Method<&T::SetCameraPosLeftLimit>::Call, {"pos"});
    L.RegFunction("SetCameraPosRightLimit", lua::Method<&T::SetCameraPosRightLimit>::Call, {"pos"});
    L.RegFunction("SetCameraPosLeftLimitObj", lua::Method<&T::SetCameraPosLeftLimitObj>::Call, {"obj"});
    L.RegFunction("SetCameraPosRightLimitObj", lua::Method<&T::SetCameraPosRightLimitObj>::Call, {"obj"});
    L.RegFunction("ResetLastOkCameraPos", lua::Method<&T::ResetLastOkCameraPos>::Call);
    L.RegFunction("AddExcludeOnUIModuleList", lua::Method<&T::AddExcludeOnUIModuleList>::Call, {"name"});
    L.RegFunction("SetPanCheckMoveValue", lua::Method<&T::SetPanCheckMoveValue>::Call, {"pixels", "centimetres"});
    L.RegFunction("SetPanLeftCallbackFunc", lua::Method<&T::SetPanLeftCallbackFunc>::Call, {"callback(touchStart)"});
    L.RegFunction("SetTapCallbackFunc", lua::Method<&T::SetTapCallbackFunc>::Call, {"callback(tappedObj)"});
    L.RegFunction("LetOwnPlayerAutoGoTo", lua::Method<&T::LetOwnPlayerAutoGoTo>::Call, {"point", "arrived"});
    L.RegFunction("StopOwnPlayerAutoGoTo", lua::Method<&T::StopOwnPlayerAutoGoTo>::Call);
    L.RegFunction("GetOwnActorCtrl", lua::Method<&T::GetOwnActorCtrl>::Call);
    L.RegFunction("GetOwnPetActorCtrl", lua::Method<&T::GetOwnPetActorCtrl>::Call);
    L.RegFunction("GetNodeActorCtrl", lua::Method<&T::GetNodeActorCtrl>::Call, {"nodeId"});
    // From here on the members themselves are exposed. This code adds no check or notification to
    // an assignment, so a script's value goes to the field as it is.
    Rw<&T::m_MainCameraOrginPos>(L, "m_MainCameraOrginPos");
    Rw<&T::m_CameraAndPlayerOffset>(L, "m_CameraAndPlayerOffset");
    Rw<&T::SceneObj>(L, "SceneObj");
    Rw<&T::PlayerRoot>(L, "PlayerRoot");
    Rw<&T::EventRoot>(L, "EventRoot");
    Rw<&T::PlayerMoveObj>(L, "PlayerMoveObj");
    Rw<&T::PlayerPetMoveObj>(L, "PlayerPetMoveObj");
    Rw<&T::PlayerModelObj>(L, "PlayerModelObj");
    Rw<&T::PlayerPetModelObj>(L, "PlayerPetModelObj");
    Rw<&T::m_CameraPosOffset>(L, "m_CameraPosOffset");
    Rw<&T::m_CameraRot>(L, "m_CameraRot");
    Rw<&T::m_CameraOriginPos>(L, "m_CameraOriginPos");
    Rw<&T::PlayerMoveSpeed>(L, "PlayerMoveSpeed");
    Rw<&T::MoveIsUseTimeDelta>(L, "MoveIsUseTimeDelta");
    Rw<&T::MoveDisPerFrame>(L, "MoveDisPerFrame");
    Rw<&T::PetMoveIsUseTimeDelta>(L, "PetMoveIsUseTimeDelta");
    Rw<&T::PetMoveDisPerFrame>(L, "PetMoveDisPerFrame");
    Rw<&T::PetMoveSpeed>(L, "PetMoveSpeed");
    Rw<&T::IsPetUseJoystickMode>(L, "IsPetUseJoystickMode");
    Rw<&T::PlayerMoveAcceleration>(L, "PlayerMoveAcceleration");
    Rw<&T::PlayerMoveAniSpeed>(L, "PlayerMoveAniSpeed");
    Rw<&T::OffsetOfDesAndMaster>(L, "OffsetOfDesAndMaster");
    Rw<&T::OffsetOfPetAndMaster>(L, "OffsetOfPetAndMaster");
    Rw<&T::NpcForwardHalfAngle>(L, "NpcForwardHalfAngle");
    Rw<&T::IsCanJoyStickUntilAutoGoto>(L, "IsCanJoyStickUntilAutoGoto");
    Rw<&T::NodeMoveSpeed>(L, "NodeMoveSpeed");
    Rw<&T::NodeMoveAcceleration>(L, "NodeMoveAcceleration");
    // The one field here that passes callback names, since its value is a function called with
    // touchStart.
    Rw<&T::PanLeftCallback>(L, "PanLeftCallback", {"touchStart"});
    Rw<&T::CanClick>(L, "CanClick");
    L.EndClass();
}

void NodeRange(lua::LuaState& L) {
    using T = ::NodeRange;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "NodeRange");
    L.RegFunction("RemoveCollider", lua::Method<&T::RemoveCollider>::Call);
    L.RegFunction("ReCreateCollider", lua::Method<&T::ReCreateCollider>::Call);
    L.RegFunction("SetRangeType", lua::Method<&T::SetRangeType>::Call, {"type"});
    L.RegFunction("SetRangeLength", lua::Method<&T::SetRangeLength>::Call, {"length", "lengthY", "lengthZ"});
    L.RegFunction("GetRangeLength", lua::Method<&T::GetRangeLength>::Call);
    L.RegFunction("SetForwardAngle", lua::Method<&T::SetForwardAngle>::Call, {"degrees"});
    // The getter returns the colour by value. Changing a component of the colour a script has read
    // does not touch the range; the script has to assign the whole colour back.
    L.RegVar("m_Color", lua::Getter<[](T& t) { return t.m_Color; }>::Call,
             lua::Setter<[](T& t, engine::Color v) { t.m_Color = v; }>::Call);
    // Assigning this writes the field and nothing else, whereas SetForwardAngle above goes through
    // the component's own method.
    L.RegVar("m_fForwardAngle", lua::Getter<[](T& t) { return t.m_fForwardAngle; }>::Call,
             lua::Setter<[](T& t, float v) { t.m_fForwardAngle = v; }>::Call);
    L.EndClass();
}

void AdventureMapCtrl(lua::LuaState& L) {
    using T = ::AdventureMapCtrl;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "AdventureMapCtrl");
    L.RegFunction("InitCallback", lua::Method<&T::InitCallback>::Call, {"tapFunc(self, objName)", "self"});
    // Takes no arguments besides the object; the pose comes back as two results from the
    // hand-written function at the top.
    L.RegFunction("GetCurrentCamPosAndRot", &GetCurrentCamPosAndRot);
    L.RegVar("IsCanMoveCamera", lua::Getter<[](T& t) { return t.IsCanMoveCamera; }>::Call,
             lua::Setter<[](T& t, bool v) { t.IsCanMoveCamera = v; }>::Call);
    // Goes through the accessor pair, unlike IsCanMoveCamera, so an assignment from a script runs
    // SetCurvePect. Replacing it with direct field access would skip that call.
    L.RegVar("CurvePect", lua::Getter<[](T& t) { return t.CurvePect(); }>::Call,
             lua::Setter<[](T& t, float v) { t.SetCurvePect(v); }>::Call);
    L.EndClass();
}

void DungeonMapPect(lua::LuaState& L) {
    using T = ::DungeonMapPect;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "DungeonMapPect");
    // The null setter makes this property read-only for scripts.
    L.RegVar("AreaPect", lua::Getter<[](T& t) { return t.AreaPect(); }>::Call, nullptr);
    L.EndClass();
}

void AdvChallengeCtrl(lua::LuaState& L) {
    using T = ::AdvChallengeCtrl;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "AdvChallengeCtrl");
    L.RegFunction("Focus", lua::Method<&T::Focus>::Call, {"bossId", "immediate"});
    L.RegFunction("Back", lua::Method<&T::Back>::Call);
    L.RegFunction("Reset", lua::Method<&T::Reset>::Call);
    L.RegFunction("GetBossAnchor", lua::Method<&T::GetBossAnchor>::Call, {"bossId"});
    // The table arrives by value and is moved into the member, which avoids one more copy of the
    // handle. TapAction does the same with its function.
    L.RegVar("LuaSelf", lua::Getter<[](T& t) { return t.LuaSelf; }>::Call,
             lua::Setter<[](T& t, lua::LuaTable v) { t.LuaSelf = std::move(v); }>::Call);
    L.RegVar("TapAction", lua::Getter<[](T& t) { return t.TapAction; }>::Call,
             lua::Setter<[](T& t, lua::LuaFunction f) { t.TapAction = std::move(f); }>::Call);
    // The reverse of a read-only property: there is no getter, so scripts can set EnableCtrl but
    // cannot ask for its current value.
    L.RegVar("EnableCtrl", nullptr, lua::Setter<[](T& t, bool on) { t.SetEnableCtrl(on); }>::Call);
    L.EndClass();
}

void GenericMapSceneCtrl(lua::LuaState& L) {
    using T = ::GenericMapSceneCtrl;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "GenericMapSceneCtrl");
    L.RegFunction("SetRayActions", lua::Method<&T::SetRayActions>::Call, {"onTap(tappedObj)", "onPan(x, z)"});
    // Reading uses the ordinary getter, while writing goes through SetCameraCtrl so that ownership
    // is shared with the script's userdata.
    L.RegVar("CameraCtrl", lua::Getter<[](T& t) { return t.CameraCtrl; }>::Call, &SetCameraCtrl);
    // The member is a handle, not a plain pointer: get() unwraps it for the script, and assigning
    // a Transform pointer wraps it again.
    L.RegVar("ModelRoot", lua::Getter<[](T& t) { return t.ModelRoot.get(); }>::Call,
             lua::Setter<[](T& t, engine::Transform* v) { t.ModelRoot = v; }>::Call);
    L.EndClass();
}

void IsleOfConquestSceneControl(lua::LuaState& L) {
    using T = Isle;
    lua::engine_wrap::BeginComponent<T, ::SceneCharCtrl>(L, "IsleOfConquestSceneControl");
    L.RegFunction("Clear", lua::Method<&T::Clear>::Call);
    L.RegFunction("CreatePlayer", lua::Method<&T::CreatePlayer>::Call, {"id", "modelName", "scale", "onLoaded"});
    L.RegFunction("MovePlayer", lua::Method<&T::MovePlayer>::Call, {"id", "path", "onFinish"});
    // Both forms share one script name and one list of argument names, so stopDie can be left out.
    L.RegFunction("PlayPlayerAnime", lua::Overloads<lua::Method<&PlayAnime2>, lua::Method<&PlayAnime3>>::Call,
                  {"id", "anim", "stopDie"});
    L.RegFunction("IsInFrustum", lua::Method<&T::IsInFrustum>::Call, {"target"});
    L.RegFunction("SetPointerRot", lua::Method<&T::SetPointerRot>::Call, {"target", "pointer"});
    // lua::Static means there is no object argument: the outline is the first thing the script
    // passes. The same holds for the other Lua_ functions below.
    L.RegFunction("Lua_InitSceneBound", lua::Static<&InitSceneBound>::Call, {"outline"});
    L.RegFunction("Lua_GetRandomHeight", lua::Static<&T::Lua_GetRandomHeight>::Call);
    L.RegFunction("Lua_CameraFollowTarget", lua::Static<&T::Lua_CameraFollowTarget>::Call, {"target"});
    L.RegFunction("Lua_RegisterGestureEventHandlers", lua::Static<&T::Lua_RegisterGestureEventHandlers>::Call,
                  {"onTap(tappedObj)", "onPan(x, z)", "onPanComplete(x, y)"});
    L.RegFunction("Lua_ClearGestureEventHandlers", lua::Static<&T::Lua_ClearGestureEventHandlers>::Call);
    // A property of the class, not of an object, which is why neither lambda takes a T&. Assigning
    // to it replaces the instance that later reads return.
    L.RegVar("Instance", lua::Getter<[] { return T::Instance(); }>::Call,
             lua::Setter<[](T* isle) { T::SetInstance(isle); }>::Call);
    L.RegVar("UpdateFun", lua::Getter<[](T& t) { return t.UpdateFun; }>::Call,
             lua::Setter<[](T& t, T::UpdateFunc f) { t.UpdateFun = std::move(f); }>::Call);
    // Computed by a method at each read and closed to assignment by the null setter.
    L.RegVar("UiCamera", lua::Getter<[](T& t) { return t.UiCamera(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap

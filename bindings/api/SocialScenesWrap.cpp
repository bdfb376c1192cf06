// Wrappers of the town, home and guild scene controllers. Native results that come as a found
// flag and a value reach the scripts as two results.
#include <string>
#include <utility>
#include <vector>

#include "bindings/api/WorldWraps.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/EngineStack.h"
#include "lua/engine/WrapKit.h"
#include "world/scenes/GameGuildSceneControl.h"
#include "world/scenes/GameHomeSceneControl.h"
#include "world/scenes/GameTownSceneControl.h"

namespace bindings::wrap {

namespace {
using Town = ::GameTownSceneControl;
using Home = ::GameHomeSceneControl;
using Guild = ::GameGuildSceneControl;

// Pushes the flag first and then the value, and returns 2, the number of results Lua is to take.
// The value is pushed even when the flag is false, so scripts must test the flag before they use
// it.
template <class P>
int PushPair(lua_State* S, const P& p) {
    lua::Stack<bool>::Push(S, p.first);
    // decay_t strips a reference or const from the member's type, so the plain type's Stack is
    // picked.
    lua::Stack<std::decay_t<decltype(p.second)>>::Push(S, p.second);
    return 2;
}

// (self, args...) -> found, value.
template <class T, auto F, class... A>
int PairOf(lua_State* L) {
    // The lambda captures nothing: T, F and A are template parameters and known inside it. Errors
    // thrown by the checks and reads below stay within Protected.
    return lua::Protected(L, [](lua_State* S) -> int {
        // The count must match exactly, self included: with one int in A, two values are expected.
        // Entries made this way therefore have no optional arguments.
        if (lua_gettop(S) != 1 + static_cast<int>(sizeof...(A))) lua::ThrowCountError(S);
        T* self = lua::ReadObject<T>(S, 1);
        if (self == nullptr) lua::ThrowNilIndex(S);
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return PushPair(S, F(*self, lua::Stack<A>::Read(S, 2 + static_cast<int>(I))...));
        }(std::index_sequence_for<A...>{});
    });
}

// Registers a pair entry with its description: "(args) -> boolean, value".
template <class T, auto F, class... A>
void RegPair(lua::LuaState& L, const char* name, lua::ArgNames argNames = {}) {
    // Each combination of T, F and A makes its own PairOf function, so its address is distinct and
    // can link the entry to its description.
    L.RegFunction(name, &PairOf<T, F, A...>, argNames);
    // A static local, so the description is filed once, at the first registration, even if the
    // routine runs again for another Lua state.
    static const bool described = lua::FileDescription(&PairOf<T, F, A...>, lua::Calling::Instance, [] {
        using Value = decltype(F(std::declval<T&>(), std::declval<A>()...).second);
        // The signature is asked for with a void result and the two results are appended by hand,
        // because a pair reaches Lua as two values. Value is worked out from F's return type
        // without calling F.
        return lua::ScriptSignature<void, std::tuple<A...>>() + " -> boolean, " + lua::ScriptTypeName<Value>();
    });
    (void)described;
}

// Static (centre [, radius]) -> found, position.
template <class T>
int RandomPoint(lua_State* L) {
    // There is no self here: the centre is in slot 1 and the optional radius in slot 2, unlike in
    // PairOf, where the arguments start at 2.
    return lua::Protected(L, [](lua_State* S) -> int {
        const int n = lua_gettop(S);
        if (n != 1 && n != 2) lua::ThrowCountError(S);
        const engine::Vector3 centre = lua::Stack<engine::Vector3>::Read(S, 1);
        // Without a radius the native function is called with the centre alone, so its own default
        // applies and no number has to be repeated here. An explicit nil counts as a second
        // argument and is read as a float.
        return PushPair(S, n == 2 ? T::RandomPoint(centre, lua::Stack<float>::Read(S, 2)) : T::RandomPoint(centre));
    });
}

// Registers it with its description.
template <class T>
void RegRandomPoint(lua::LuaState& L) {
    L.RegFunction("RandomPoint", &RandomPoint<T>, {"centre", "radius"});
    static const bool described = lua::FileDescription(&RandomPoint<T>, lua::Calling::Static, [] {
        // The optional number is given apart from the required Vector3, so the description shows
        // both forms of the call.
        return lua::WithOptional("Vector3", {"number"}, "boolean, Vector3");
    });
    (void)described;
}

// Registers a field for reading and writing. T is passed beside Field because the address of an
// inherited member has the base class's type, and self would then be read as the base.
template <auto Field, class T>
void Rw(lua::LuaState& L, const char* name, lua::ArgNames callbackArgs = {}) {
    // The getter returns a copy, and the setter takes the field's own type by value and moves it
    // in, which suits numbers as well as strings and functions. Nothing else runs on a write, so a
    // change takes effect when the native code next reads the field.
    L.RegVar(name, lua::Getter<[](T& t) { return t.*Field; }>::Call,
             lua::Setter<[](T& t, std::decay_t<decltype(std::declval<T&>().*Field)> v) { t.*Field = std::move(v); }>::Call,
             callbackArgs);
}

// Fixes the call to these four arguments, so scripts have to pass the turn flag too. The text is
// taken by value and lives until the call returns.
void TownHeadWord(Town& t, int id, std::string text, float s, bool turn) { t.SetOnePlayerHeadWord(id, text, s, turn); }
void TownOwnHeadWord(Town& t, std::string text, float s, bool turn) { t.SetOwnHeadWord(text, s, turn); }
// Calls the native function with the object alone, so this is the one form scripts get; the
// function below does the same for a position.
bool TownGotoObj(Town& t, engine::GameObject* o) { return t.OwnPlayerGotoObj(o); }
bool TownGoto(Town& t, engine::Vector3 p) { return t.OwnPlayerGoto(p); }
// The numbers the town's members take and its callbacks get, from the enumerations' own names.
std::string TownNumbers() {
    std::string objs;
    // Starts at 1, so a value of 0 is left out, and stops before SceneFuncObj_Num, which serves as
    // the end mark. It relies on the enumerators being consecutive; one added before the end mark
    // appears in the text without a change here.
    for (int v = 1; v < static_cast<int>(SceneObjEnum::SceneFuncObj_Num); ++v) {
        // The separator goes before every item but the first, giving a list of the form 1 `name`,
        // 2 `name`.
        objs += (v == 1 ? "" : ", ") + std::to_string(v) + " `" + ToString(static_cast<SceneObjEnum>(v)) + "`";
    }
    // Just the scene object list is derived from the enumeration. The click kinds, the negative
    // ids and the model kinds are written out by hand and must be changed together with the native
    // code that sends them.
    return "A scene object (`sceneObj`, and a `clickId` of 2 or 3) is a number: " + objs +
           ". A tap reports each object it hits, nearest first, to `click` with its `clickKind`: 1 the ground "
           "(`clickId` -3, `hitPoint` where it was hit), 2 a point's or 3 an area's object (`clickId` its scene "
           "object's number, or -1), 4 the own player (-2), 5 the own pet, 6 another player, 7 another player's pet "
           "(`clickId` the player's id), 0 anything else; then `clickEnd`. `modelKind`: 1 the own player, 2 "
           "another player, 3 a pet, 4 an NPC. Creating a character, `scale` is in percent and `headOffset` the "
           "height of its name and bubble above it, in hundredths of a unit scaled with the character (the doll's "
           "`HPOffsetY`); `recreate` keeps the pet when a character of that id is already there and is replaced.";
}
}  // namespace

// Registers the town controller on top of SceneDollBase. Lookups that may fail go through RegPair
// and give a flag and a value; plain calls are bound directly, and tunable fields go through Rw at
// the end.
void GameTownSceneControl(lua::LuaState& L) {
    using T = Town;
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "GameTownSceneControl");
    // The text is put together at registration, so it follows the enumeration of the running
    // build.
    L.Describe(TownNumbers());
    L.RegFunction("GetInst", lua::Static<&T::GetInst>::Call);
    L.RegFunction("LoadSceneNode", lua::Method<&T::LoadSceneNode>::Call);
    L.RegFunction("SetCanHideObjShowState", lua::Method<&T::SetCanHideObjShowState>::Call,
                  {"show", "keepScene", "canClick"});
    // The lambda fixes the parameter type and the form of the call, and it can be a template
    // argument because it captures nothing.
    RegPair<T, [](T& t, SceneObjEnum e) { return t.GetSceneObjPos(e); }, SceneObjEnum>(L, "GetSceneObjPos",
        {"sceneObj"});
    RegPair<T, [](T& t, SceneObjEnum e) { return t.GetSceneObj(e); }, SceneObjEnum>(L, "GetSceneObj", {"sceneObj"});
    RegPair<T, [](T& t, SceneObjEnum e) { return t.GetSceneBubbleInfo(e); }, SceneObjEnum>(
        L, "GetSceneBubbleInfo", {"sceneObj"});
    // The first argument is the script's own object, and the labels show it coming back as the
    // first argument of every callback, so methods of a Lua table can be passed as they are. The
    // order of the five functions matters, as they are told apart by position alone.
    L.RegFunction("SetClickObjCallbackLuaFunc", lua::Method<&T::SetClickObjCallbackLuaFunc>::Call,
                  {"self", "click(self, clickKind, hitPoint, obj, clickId)", "clickEnd(self)", "arrive(self, obj)",
                   "syncPos(self, pos)", "delayClick(self, clickKind, obj, clickId)"});
    // The native function is static and ignores the instance, but RegPair reads a self first.
    // Scripts therefore have to call it on a controller, and on nil it fails like any other
    // method.
    RegPair<T, [](T&, std::string n) { return T::ChangeGameObjectNameToSceneObjEnum(n); }, std::string>(
        L, "ChangeGameObjectNameToSceneObjEnum", {"name"});
    L.RegFunction("CreateGroundEffect", lua::Method<&T::CreateGroundEffect>::Call, {"pos"});
    L.RegFunction("DeleteGroundEffect", lua::Method<&T::DeleteGroundEffect>::Call);
    L.RegFunction("ResetModelShadowCaster", lua::Method<&T::ResetModelShadowCaster>::Call);
    // Takes eight arguments by position. Its fifth is the position and its sixth the recreate
    // flag, where ReCreateOwnPlayer has the hide flag fifth and no position, so the two argument
    // lists cannot be exchanged.
    L.RegFunction("CreateOwnPlayer", lua::Method<&T::CreateOwnPlayer>::Call,
                  {"model", "scale", "id", "nickname", "pos", "recreate", "needShadow", "headOffset"});
    L.RegFunction("SetCanUseJoyStick", lua::Method<&T::SetCanUseJoyStick>::Call, {"on"});
    L.RegFunction("ReCreateOwnPlayer", lua::Method<&T::ReCreateOwnPlayer>::Call,
                  {"model", "scale", "id", "nickname", "hide", "needShadow", "headOffset"});
    // No position is passed here, in contrast to CreatePet, where it comes before the shadow flag.
    L.RegFunction("ReCreatePet", lua::Method<&T::ReCreatePet>::Call, {"model", "scale", "ownerId", "needShadow"});
    L.RegFunction("ResetCameraTarget", lua::Method<&T::ResetCameraTarget>::Call);
    L.RegFunction("CreatePet", lua::Method<&T::CreatePet>::Call, {"model", "scale", "ownerId", "pos", "needShadow"});
    L.RegFunction("SetOwnHeadWord", lua::Method<&TownOwnHeadWord>::Call, {"text", "seconds", "turnWithCamera"});
    // The seventh argument is the random walk flag, while in CreateOwnPlayer the seventh is the
    // shadow flag. Both are booleans, so a mix-up raises no type error.
    L.RegFunction("CreateOtherPlayer", lua::Method<&T::CreateOtherPlayer>::Call,
                  {"model", "scale", "id", "nickname", "pos", "recreate", "randomWalk", "headOffset"});
    L.RegFunction("SetOnePlayerHeadWord", lua::Method<&TownHeadWord>::Call,
                  {"id", "text", "seconds", "turnWithCamera"});
    RegPair<T, [](T& t, int id) { return t.GetOnePlayerPos(id); }, int>(L, "GetOnePlayerPos", {"id"});
    RegPair<T, [](T& t, int id) { return t.GetPetPos(id); }, int>(L, "GetPetPos", {"ownerId"});
    L.RegFunction("GetPetObj", lua::Method<&T::GetPetObj>::Call, {"ownerId"});
    // No argument types follow the lambda, so self is the one value expected. The flag tells a
    // script whether the player was found before it uses the position.
    RegPair<T, [](T& t) { return t.GetOwnPlayerPos(); }>(L, "GetOwnPlayerPos");
    RegPair<T, [](T& t) { return t.GetOwnPetPos(); }>(L, "GetOwnPetPos");
    L.RegFunction("CreateNPC", lua::Method<&T::CreateNPC>::Call, {"model", "scale", "npcId", "name", "headOffset"});
    L.RegFunction("SetOneNPCHeadWord", lua::Method<&T::SetOneNPCHeadWord>::Call,
                  {"npcId", "text", "seconds", "turnWithCamera"});
    L.RegFunction("RemoveOneNpc", lua::Method<&T::RemoveOneNpc>::Call, {"npcId"});
    L.RegFunction("RemoveAllNpc", lua::Method<&T::RemoveAllNpc>::Call);
    L.RegFunction("LetNPCPlayAni", lua::Method<&T::LetNPCPlayAni>::Call, {"npcId", "anim"});
    L.RegFunction("OwnPlayerGoto", lua::Method<&TownGoto>::Call, {"pos"});
    L.RegFunction("OwnPlayerGotoObj", lua::Method<&TownGotoObj>::Call, {"obj"});
    L.RegFunction("SetOwnPlayerTargetObj", lua::Method<&T::SetOwnPlayerTargetObj>::Call, {"obj"});
    L.RegFunction("OnePlayerGoto", lua::Method<&T::OnePlayerGoto>::Call, {"id", "pos"});
    // The second argument decides about the pet as well; the guild's function of the same name
    // takes just the id.
    L.RegFunction("RemoveOnePlayer", lua::Method<&T::RemoveOnePlayer>::Call, {"id", "withPet"});
    L.RegFunction("RemoveOnePet", lua::Method<&T::RemoveOnePet>::Call, {"ownerId"});
    L.RegFunction("RemoveAllPlayer", lua::Method<&T::RemoveAllPlayer>::Call);
    // Registered as a static entry, so it is called on the class table without a controller.
    RegRandomPoint<T>(L);
    L.RegFunction("WorldToScreenPoint", lua::Method<&T::WorldToScreenPoint>::Call, {"pos"});
    L.RegFunction("SyncOwnPlayerPos", lua::Method<&T::SyncOwnPlayerPos>::Call, {"pos"});
    L.RegFunction("Release", lua::Method<&T::Release>::Call);
    L.RegFunction("EnterTownWithLeaveHomeAni", lua::Method<&T::EnterTownWithLeaveHomeAni>::Call, {"callback"});
    L.RegFunction("EnterTownWithFirstEnterTownAni", lua::Method<&T::EnterTownWithFirstEnterTownAni>::Call,
                  {"callback"});
    L.RegFunction("EnterTownWithNoAni", lua::Method<&T::EnterTownWithNoAni>::Call);
    L.RegFunction("CameraAniState", lua::Method<&T::CameraAniState>::Call, {"on"});
    L.RegFunction("SetAllDollShowState", lua::Method<&T::SetAllDollShowState>::Call, {"show"});
    L.RegFunction("SetNpcShowState", lua::Method<&T::SetNpcShowState>::Call, {"npcId", "show"});
    L.RegFunction("ModifyPlayerNickName", lua::Method<&T::ModifyPlayerNickName>::Call, {"id", "nickname"});
    L.RegFunction("StopOwnPlayerWalk", lua::Method<&T::StopOwnPlayerWalk>::Call);
    L.RegFunction("SetHomeDoorObstacleState", lua::Method<&T::SetHomeDoorObstacleState>::Call, {"on"});
    L.RegFunction("TryPlayLeaveHome", lua::Method<&T::TryPlayLeaveHome>::Call);
    L.RegFunction("TryPlayGoHome", lua::Method<&T::TryPlayGoHome>::Call, {"seconds", "callback"});
    L.RegFunction("SetOwnPlayerCanClick", lua::Method<&T::SetOwnPlayerCanClick>::Call, {"on"});
    L.RegFunction("GetOwnPlayerObj", lua::Method<&T::GetOwnPlayerObj>::Call);
    L.RegFunction("SetSceneObjHeadLookCameraTarget", lua::Method<&T::SetSceneObjHeadLookCameraTarget>::Call,
                  {"obj", "on"});
    L.RegFunction("SetOwnPlayerCanRunState", lua::Method<&T::SetOwnPlayerCanRunState>::Call, {"canRun"});
    L.RegFunction("GetHeadLookCameraYawAngle", lua::Method<&T::GetHeadLookCameraYawAngle>::Call);
    L.RegFunction("AddExcludeOnUIModuleList", lua::Method<&T::AddExcludeOnUIModuleList>::Call, {"name"});
    L.RegFunction("SetPanCheckMoveValue", lua::Method<&T::SetPanCheckMoveValue>::Call, {"threshold", "minPanCm"});
    L.RegFunction("SetJoyStickUIPenetrateArea", lua::Method<&T::SetJoyStickUIPenetrateArea>::Call, {"width", "height"});
    L.RegFunction("SetPanLeftCallbackFunc", lua::Method<&T::SetPanLeftCallbackFunc>::Call, {"callback(touchStart)"});
    L.RegFunction("AddHologramMaterial", lua::Method<&T::AddHologramMaterial>::Call, {"obj"});
    L.RegFunction("RemoveHologramMaterial", lua::Method<&T::RemoveHologramMaterial>::Call, {"obj"});
    L.RegFunction("SetLoadModelOkFunc", lua::Method<&T::SetLoadModelOkFunc>::Call, {"callback(userId, modelKind)"});
    // The fields from here on are read and written directly, with no native setter in between that
    // could check or limit a value.
    Rw<&T::PlayerMoveSpeed, T>(L, "PlayerMoveSpeed");
    Rw<&T::MoveIsUseTimeDelta, T>(L, "MoveIsUseTimeDelta");
    Rw<&T::MoveDisPerFrame, T>(L, "MoveDisPerFrame");
    Rw<&T::PlayerMoveAcceleration, T>(L, "PlayerMoveAcceleration");
    Rw<&T::PlayerMoveAniSpeed, T>(L, "PlayerMoveAniSpeed");
    Rw<&T::m_fSyncPosTime, T>(L, "m_fSyncPosTime");
    Rw<&T::IsCanJoyStickUntilAutoGoto, T>(L, "IsCanJoyStickUntilAutoGoto");
    Rw<&T::CheckCameraCanViewLength, T>(L, "CheckCameraCanViewLength");
    Rw<&T::CheckCameraCanViewBound, T>(L, "CheckCameraCanViewBound");
    Rw<&T::OwnPlayerLeaveHomeDoorOpenTime, T>(L, "OwnPlayerLeaveHomeDoorOpenTime");
    Rw<&T::OwnPlayerLeaveHomeAniTime, T>(L, "OwnPlayerLeaveHomeAniTime");
    // A function field: the label says what the callback gets, and assigning replaces the earlier
    // function, so there is one at a time.
    Rw<&T::ClickObjFunc, T>(L, "ClickObjFunc", {"obj"});
    Rw<&T::PanLeftCallback, T>(L, "PanLeftCallback", {"touchStart"});
    Rw<&T::CanClick, T>(L, "CanClick");
    // The player and pet objects come from native functions and have no setter; scripts change
    // them through the create and remove calls.
    L.RegVar("OwnPlayerObj", lua::Getter<[](T& t) { return t.OwnPlayerObj(); }>::Call, nullptr);
    L.RegVar("OwnPetObj", lua::Getter<[](T& t) { return t.OwnPetObj(); }>::Call, nullptr);
    L.EndClass();
}

// Registers the home controller on the same base as the town's. It has no paired lookups, and one
// of its fields belongs to the class and not to an instance.
void GameHomeSceneControl(lua::LuaState& L) {
    using T = Home;
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "GameHomeSceneControl");
    L.RegFunction("GetInst", lua::Static<&T::GetInst>::Call);
    L.RegFunction("CreateHomePlayer", lua::Method<&T::CreateHomePlayer>::Call,
                  {"model", "scale", "id", "nickname", "pos"});
    L.RegFunction("ResetModelShadowCaster", lua::Method<&T::ResetModelShadowCaster>::Call);
    // Scripts pass nothing but self; the empty braces supply a default value for the native
    // parameter. The guild wrapper does the same.
    L.RegFunction("OnClickObjFunc", lua::Method<[](T& t) { t.OnClickObjFunc({}); }>::Call);
    L.RegFunction("ReleaseObj", lua::Method<&T::ReleaseObj>::Call);
    L.RegFunction("SetCanHideObjShowState", lua::Method<&T::SetCanHideObjShowState>::Call, {"show", "withPlayer"});
    L.RegFunction("AddExcludeOnUIModuleList", lua::Method<&T::AddExcludeOnUIModuleList>::Call, {"name"});
    Rw<&T::GetClickObjFun, T>(L, "GetClickObjFun", {"objName"});
    Rw<&T::ClickObjParam, T>(L, "ClickObjParam");
    // A static field, read and written without an instance, so its value outlasts any single
    // controller and is shared by all scripts.
    L.RegVar("isFirstEnterHome", lua::Getter<[] { return T::isFirstEnterHome; }>::Call,
             lua::Setter<[](bool v) { T::isFirstEnterHome = v; }>::Call);
    L.EndClass();
}

// Registers the guild controller. Several names match the town's, but the argument lists differ,
// so a call cannot be carried over from one to the other unchecked.
void GameGuildSceneControl(lua::LuaState& L) {
    using T = Guild;
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "GameGuildSceneControl");
    L.RegFunction("GetInst", lua::Static<&T::GetInst>::Call);
    L.RegFunction("AddExcludeOnUIModuleList", lua::Method<&T::AddExcludeOnUIModuleList>::Call, {"name"});
    L.RegFunction("OnClickObjFunc", lua::Method<[](T& t) { t.OnClickObjFunc({}); }>::Call);
    // There is no recreate flag, so the random walk flag is sixth and the head offset seventh, one
    // place earlier than in the town's version, and the eighth argument says whether the player is
    // the own one.
    L.RegFunction("CreateOtherPlayer", lua::Method<&T::CreateOtherPlayer>::Call,
                  {"model", "scale", "id", "nickname", "pos", "randomWalk", "headOffset", "isOwn"});
    L.RegFunction("OnePlayerGoto", lua::Method<&T::OnePlayerGoto>::Call, {"id", "pos"});
    L.RegFunction("RemoveOnePlayer", lua::Method<&T::RemoveOnePlayer>::Call, {"id"});
    // Stores under an integer key, not a SceneObjEnum value as in the town; GetSceneObjPos below
    // takes the same kind of key.
    L.RegFunction("SetSceneObjPos", lua::Method<&T::SetSceneObjPos>::Call, {"key", "target"});
    // A flag comes first here too, so a script can tell a key without a position from a real
    // position.
    RegPair<T, [](T& t, int k) { return t.GetSceneObjPos(k); }, int>(L, "GetSceneObjPos", {"key"});
    // A separate instance of the template with its own address, so the guild's entry and
    // description do not collide with the town's.
    RegRandomPoint<T>(L);
    L.RegFunction("RemoveAllPlayer", lua::Method<&T::RemoveAllPlayer>::Call);
    L.RegFunction("ModifyPlayerNickName", lua::Method<&T::ModifyPlayerNickName>::Call, {"id", "nickname"});
    L.RegFunction("SetOnePlayerHeadWord", lua::Method<&T::SetOnePlayerHeadWord>::Call,
                  {"id", "text", "seconds", "turnWithCamera"});
    L.RegFunction("Release", lua::Method<&T::Release>::Call);
    L.RegFunction("SetPanLeftCallbackFunc", lua::Method<&T::SetPanLeftCallbackFunc>::Call, {"callback(touchStart)"});
    L.RegFunction("SetJoyStickUIPenetrateArea", lua::Method<&T::SetJoyStickUIPenetrateArea>::Call, {"width", "height"});
    // The callback is labelled as getting the object's name, whereas the town's ClickObjFunc is
    // labelled as getting the object itself.
    Rw<&T::GetClickObjFun, T>(L, "GetClickObjFun", {"objName"});
    Rw<&T::ClickObjParam, T>(L, "ClickObjParam");
    Rw<&T::PlayerMoveSpeed, T>(L, "PlayerMoveSpeed");
    Rw<&T::PlayerMoveAcceleration, T>(L, "PlayerMoveAcceleration");
    Rw<&T::PlayerMoveAniSpeed, T>(L, "PlayerMoveAniSpeed");
    Rw<&T::IsCanJoyStickUntilAutoGoto, T>(L, "IsCanJoyStickUntilAutoGoto");
    L.EndClass();
}

}  // namespace bindings::wrap

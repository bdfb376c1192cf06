// Wrappers of the scene controllers' base, the character scene controller, the movement
// controller and the head bubble.
#include "bindings/api/WorldWraps.h"

#include <string>

#include "lua/LuaDelegate.h"
#include "lua/LuaEnum.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "world/characters/BubbleInfo.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneCharCtrl.h"
#include "world/scenes/SceneDollBase.h"

namespace bindings::wrap {

// Describes four behaviours of the scene layer to the script state and registers one generic
// delegate type under a name its caller supplies. Each class function opens a component, adds its
// members and closes it again. The character controller names the scene base as its parent, so the
// timer methods are registered once, on the base. In the bubble's class some variables read and
// write fields directly while others go through accessor methods, and two of its functions need no
// instance.
void SceneDollBase(lua::LuaState& L) {
    using T = ::SceneDollBase;
    // SetCDTimeCallback hands the scripts its timer, a type with no table of its own: named so
    // that it prints as itself.
    lua::NodeOf<GameBase::Timer>().name = "GameBase.Timer";
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "SceneDollBase");
    L.RegFunction("ReleaseAll", lua::Method<&T::ReleaseAll>::Call);
    L.RegFunction("SetDelayTimeCallback", lua::Method<&T::SetDelayTimeCallback>::Call, {"delay", "action"});
    L.RegFunction("SetCDTimeCallback", lua::Method<&T::SetCDTimeCallback>::Call, {"interval", "action"});
    // The delay goes in front of the interval, so a script that moves here from SetCDTimeCallback
    // has to insert it first and not append it.
    L.RegFunction("SetCDTimeCallbackWithDelay", lua::Method<&T::SetCDTimeCallbackWithDelay>::Call,
                  {"delay", "interval", "action"});
    L.EndClass();
}

void SceneCharCtrl(lua::LuaState& L) {
    using T = ::SceneCharCtrl;
    // The base is SceneDollBase and not Behaviour, which places the callback methods registered
    // there in this class's ancestry; they need no second entry here.
    lua::engine_wrap::BeginComponent<T, ::SceneDollBase>(L, "SceneCharCtrl");
    L.RegFunction("Clear", lua::Method<&T::Clear>::Call);
    L.RegFunction("GetBubbleInfo", lua::Method<&T::GetBubbleInfo>::Call, {"id"});
    L.RegFunction("RemoveBubbleInfo", lua::Method<&T::RemoveBubbleInfo>::Call, {"id"});
    L.RegFunction("ShowPlayerQuickChat", lua::Method<&T::ShowPlayerQuickChat>::Call, {"id", "text", "seconds"});
    // The getter returns a copy of the vector. Changing one component of the value that was read
    // leaves the controller as it was; the script has to assign the whole vector back.
    L.RegVar("BubbleUIOffset", lua::Getter<[](T& t) { return t.BubbleUIOffset; }>::Call,
             lua::Setter<[](T& t, engine::Vector3 v) { t.BubbleUIOffset = v; }>::Call);
    L.EndClass();
}

// Exposes a single method. The type of the controller's movement callback is registered apart from
// it, by System_Action_PlayerMoveController.
void PlayerMoveController(lua::LuaState& L) {
    using T = ::PlayerMoveController;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "PlayerMoveController");
    L.RegFunction("StopWalkAni", lua::Method<&T::StopWalkAni>::Call);
    L.EndClass();
}

void BubbleInfo(lua::LuaState& L) {
    using T = ::BubbleInfo;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "BubbleInfo");
    // This entry and the next are static: scripts call them on the class, without a bubble at
    // hand, whereas the methods after them need an instance.
    L.RegFunction("SetUICanvas3DObjShow", lua::Static<&T::SetUICanvas3DObjShow>::Call, {"show"});
    L.RegFunction("ReleaseAllSubNode", lua::Static<&T::ReleaseAllSubNode>::Call);
    // The callback is the last of four arguments and belongs to this call; LoadUIObjCompleteCall
    // below is a separate variable on the bubble.
    L.RegFunction("Create3DUIByCustomPrefab", lua::Method<&T::Create3DUIByCustomPrefab>::Call,
                  {"objName", "templateName", "overlay", "callback"});
    L.RegFunction("SetCustomTrans", lua::Method<&T::SetCustomTrans>::Call, {"trans"});
    L.RegFunction("SetText", lua::Method<&T::SetText>::Call, {"title", "message"});
    // Takes ids in the places where SetText takes the title and the message themselves, in the
    // same order.
    L.RegFunction("SetTextID", lua::Method<&T::SetTextID>::Call, {"titleId", "messageId"});
    L.RegFunction("Release3DUI", lua::Method<&T::Release3DUI>::Call, {"delayed"});
    L.RegFunction("Set3DUIShowState", lua::Method<&T::Set3DUIShowState>::Call, {"show"});
    L.RegFunction("SetTitleGray", lua::Method<&T::SetTitleGray>::Call, {"gray"});
    L.RegFunction("SetTransToHeadMarkPos", lua::Method<&T::SetTransToHeadMarkPos>::Call, {"use"});
    L.RegFunction("RunUIObjLoadCompleteCallback", lua::Method<&T::RunUIObjLoadCompleteCallback>::Call);
    L.RegFunction("CheckMainCameraCanView", lua::Method<&T::CheckMainCameraCanView>::Call);
    L.RegVar("RotateSameCamera", lua::Getter<[](T& t) { return t.RotateSameCamera; }>::Call,
             lua::Setter<[](T& t, bool v) { t.RotateSameCamera = v; }>::Call);
    L.RegVar("IsAutoSize", lua::Getter<[](T& t) { return t.IsAutoSize; }>::Call,
             lua::Setter<[](T& t, bool v) { t.IsAutoSize = v; }>::Call);
    // The offset, rotation and scale are handed out as copies, like BubbleUIOffset: read the
    // vector, change it and assign it back.
    L.RegVar("UIOffset", lua::Getter<[](T& t) { return t.UIOffset; }>::Call,
             lua::Setter<[](T& t, engine::Vector3 v) { t.UIOffset = v; }>::Call);
    L.RegVar("UIRotation", lua::Getter<[](T& t) { return t.UIRotation; }>::Call,
             lua::Setter<[](T& t, engine::Vector3 v) { t.UIRotation = v; }>::Call);
    L.RegVar("UIScale", lua::Getter<[](T& t) { return t.UIScale; }>::Call,
             lua::Setter<[](T& t, engine::Vector3 v) { t.UIScale = v; }>::Call);
    // The setter moves the new callback into the field, so it replaces the previous one and does
    // not add to it. The trailing name belongs to the argument that the callback receives, not to
    // the setter.
    L.RegVar("LoadUIObjCompleteCall", lua::Getter<[](T& t) { return t.LoadUIObjCompleteCall; }>::Call,
             lua::Setter<[](T& t, T::ObjectCallback f) { t.LoadUIObjCompleteCall = std::move(f); }>::Call, {"uiObj"});
    L.RegVar("CheckCameraCanViewLength", lua::Getter<[](T& t) { return t.CheckCameraCanViewLength; }>::Call,
             lua::Setter<[](T& t, float v) { t.CheckCameraCanViewLength = v; }>::Call);
    // A number of its own beside CheckCameraCanViewLength; setting one leaves the other unchanged.
    L.RegVar("CheckCameraCanViewBound", lua::Getter<[](T& t) { return t.CheckCameraCanViewBound; }>::Call,
             lua::Setter<[](T& t, float v) { t.CheckCameraCanViewBound = v; }>::Call);
    L.RegVar("isShowDebugLine", lua::Getter<[](T& t) { return t.isShowDebugLine; }>::Call,
             lua::Setter<[](T& t, bool v) { t.isShowDebugLine = v; }>::Call);
    // From here on the variables go through member functions and not fields, so an assignment runs
    // the class's setter. The enumeration crosses as TextType itself, without a conversion to a
    // number.
    L.RegVar("TitleType", lua::Getter<[](T& t) { return t.TitleType(); }>::Call,
             lua::Setter<[](T& t, TextType v) { t.SetTitleType(v); }>::Call);
    // The script hands over a bare component pointer, and SetTextTitle decides how it is kept; the
    // two image variables below work the same way.
    L.RegVar("TextTitle", lua::Getter<[](T& t) { return t.TextTitle(); }>::Call,
             lua::Setter<[](T& t, engine::Text* v) { t.SetTextTitle(v); }>::Call);
    L.RegVar("ImageBG", lua::Getter<[](T& t) { return t.ImageBG(); }>::Call,
             lua::Setter<[](T& t, engine::Image* v) { t.SetImageBG(v); }>::Call);
    L.RegVar("ImageBGGray", lua::Getter<[](T& t) { return t.ImageBGGray(); }>::Call,
             lua::Setter<[](T& t, engine::Image* v) { t.SetImageBGGray(v); }>::Call);
    // Read-only, since the setter is null: scripts can use the root object but cannot put another
    // in its place.
    L.RegVar("UIRootObj", lua::Getter<[](T& t) { return t.UIRootObj(); }>::Call, nullptr);
    // Writable as well as readable, so a script can set the loaded state itself through
    // SetIsLoadOk.
    L.RegVar("IsLoadOk", lua::Getter<[](T& t) { return t.IsLoadOk(); }>::Call,
             lua::Setter<[](T& t, bool v) { t.SetIsLoadOk(v); }>::Call);
    L.EndClass();
}

void System_Action_PlayerMoveController(lua::LuaState& L, const char* name) {
    // The script name is passed in by the caller while the C++ type is fixed here, so the two have
    // to be kept matching at the place of the call.
    lua::RegGenericDelegate<::PlayerMoveController::MoveFunc>(L, name);
}

}  // namespace bindings::wrap

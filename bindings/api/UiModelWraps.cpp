// Wrappers of the UI model displays, the drag rotation and the UI layout helpers.
#include "bindings/api/DialogueWraps.h"

#include <memory>

#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "core/LuaValue.h"
#include "engine/core/Debug.h"
#include "lua/engine/EngineStack.h"
#include "world/behaviours/UiLayoutHelpers.h"
#include "world/characters/ShowCharacterModel.h"
#include "world/characters/ShowUIModel.h"

namespace bindings::wrap {

namespace {
using M = ::ShowUIModel;
using V3 = engine::Vector3;

// The scripts' loaded callback, called with the doll object; a failing script is logged.
M::LoadedCallback Loaded(lua::LuaFunction fn) {
    // No script function gives an empty callback, which the receiver can test for. Without this
    // return the lambda below would count as a callback and try to call nothing.
    if (!fn) return {};
    // The lambda takes over the script function, so the function stays referenced for as long as
    // the callback exists, even if the model finishes loading after CreateRT has returned.
    return [fn = std::move(fn)](engine::GameObject* doll) {
        try {
            AppFramework::CallLuaFunction(fn, {AppFramework::LuaObject(doll)});
        } catch (const std::exception& e) {
            // The error ends here: rethrown, it would unwind through the code that invoked the
            // callback.
            engine::Debug::LogException(e);
        }
    };
}

// Exists for its last argument: scripts supply a LuaFunction while CreateUIModelRT wants a
// LoadedCallback, and Loaded converts between them. The other arguments pass through unchanged and
// in the same order, and the integer result goes back to the script.
int CreateRT(M& m, int side, const std::string& name, bool light, int size, V3 pos, V3 rot, engine::Transform* parent,
             int w, int h, engine::RawImage* image, bool mask, lua::LuaFunction loaded) {
    return m.CreateUIModelRT(side, name, light, size, pos, rot, parent, w, h, image, mask, Loaded(std::move(loaded)));
}
}  // namespace

void ShowUIModel(lua::LuaState& L) {
    // BeginClass with RootObject, and not BeginComponent: this is a plain object that is not
    // attached to a game object.
    lua::BeginClass<M, lua::RootObject>(L, "ShowUIModel");
    L.RegFunction("GetInst", lua::Static<&M::GetInst>::Call);
    L.RegFunction("ModifyLight", lua::Method<&M::ModifyLight>::Call, {"key", "intensity", "bounceIntensity"});
    L.RegFunction("ModifyLightTrans", lua::Method<&M::ModifyLightTrans>::Call, {"key", "trans"});
    L.RegFunction("ModifyLightRotation", lua::Method<&M::ModifyLightRotation>::Call, {"key", "euler"});
    L.RegFunction("SetLightOn", lua::Method<&M::SetLightOn>::Call, {"key", "on"});
    // The trailing integer of two forms has no effect.
    L.RegFunction("CreateUIModel",
                  lua::Overloads<
                      lua::Method<[](M& m, int side, const std::string& n, int size, int x, int y, engine::Transform* p) {
                          // The forms differ in count and then in the type of the seventh
                          // argument. Six arguments come here; seven select the rotation form when
                          // the last is a Vector3 and the integer form when it is a number; eight
                          // take the rotation first and the integer last. For example (1, "a",
                          // 200, 0, 0, parent, 3) ends in the same call as without the 3.
                          return m.CreateUIModel(side, n, size, x, y, p);
                      }>,
                      lua::Method<[](M& m, int side, const std::string& n, int size, int x, int y, engine::Transform* p,
                                     V3 rot) { return m.CreateUIModel(side, n, size, x, y, p, rot); }>,
                      lua::Method<[](M& m, int side, const std::string& n, int size, int x, int y, engine::Transform* p,
                                     int) { return m.CreateUIModel(side, n, size, x, y, p); }>,
                      lua::Method<[](M& m, int side, const std::string& n, int size, int x, int y, engine::Transform* p,
                                     V3 rot, int) { return m.CreateUIModel(side, n, size, x, y, p, rot); }>>::Call,
                  {"side", "modelName", "size", "x", "y", "parent"});
    // The twelve names match CreateRT's parameters after the object itself, so a parameter added
    // there needs its name at the same place here.
    L.RegFunction("CreateUIModelRT", lua::Method<&CreateRT>::Call,
                  {"side", "name", "light", "size", "pos", "rot", "parent", "w", "h", "image", "mask", "loaded"});
    L.RegFunction("SetPosAndRot", lua::Method<&M::SetPosAndRot>::Call, {"id", "pos", "rot", "scale"});
    L.RegFunction("SetRot", lua::Method<&M::SetRot>::Call, {"id", "yaw"});
    L.RegFunction("SetModelActive", lua::Method<&M::SetModelActive>::Call, {"id", "active"});
    L.RegFunction("ModelPlayAnimation", lua::Method<&M::ModelPlayAnimation>::Call, {"id", "type"});
    L.RegFunction("DollControlPlayAnimation", lua::Method<&M::DollControlPlayAnimation>::Call, {"doll", "type"});
    L.RegFunction("GetModelAnimationLength", lua::Method<&M::GetModelAnimationLength>::Call, {"id", "type"});
    L.RegFunction("RemoveModelDoll", lua::Method<&M::RemoveModelDoll>::Call, {"id"});
    L.RegFunction("ClearAllModeDoll", lua::Method<&M::ClearAllModeDoll>::Call);
    L.RegFunction("GetModelObj", lua::Method<&M::GetModelObj>::Call, {"id"});
    L.RegFunction("GetTextureRTObj", lua::Method<&M::GetTextureRTObj>::Call, {"id"});
    L.RegFunction("IsSetCustomCtrlModel", lua::Method<&M::IsSetCustomCtrlModel>::Call, {"id", "custom"});
    // Ctor lists no argument types, so New takes no arguments. It constructs an object of its own,
    // whereas GetInst returns what the class's static accessor gives.
    L.RegFunction("New", lua::Constructors<lua::Ctor<M>>::Call);
    // A plain number, copied in both directions.
    L.RegVar("ModelScaleSize", lua::Getter<[](M& m) { return m.ModelScaleSize; }>::Call,
             lua::Setter<[](M& m, float v) { m.ModelScaleSize = v; }>::Call);
    L.EndClass();
}

void ShowCharacterModel(lua::LuaState& L) {
    using T = ::ShowCharacterModel;
    // Follows the pattern of ShowUIModel: a plain object with a static GetInst and a constructor
    // without arguments.
    lua::BeginClass<T, lua::RootObject>(L, "ShowCharacterModel");
    L.RegFunction("GetInst", lua::Static<&T::GetInst>::Call);
    L.RegFunction("ShowPlayerModel", lua::Method<&T::ShowPlayerModel>::Call,
                  {"modelName", "modelScale", "objName", "parent"});
    L.RegFunction("HidePlayerModel", lua::Method<&T::HidePlayerModel>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<T>>::Call);
    L.EndClass();
}

void BeastieRotateController(lua::LuaState& L) {
    using T = ::BeastieRotateController;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "BeastieRotateController");
    // This field and RTTextureObj are handles: get() gives the script the bare object, and an
    // assignment replaces the object the handle refers to without touching the earlier one.
    L.RegVar("rotateGameObject", lua::Getter<[](T& t) { return t.rotateGameObject.get(); }>::Call,
             lua::Setter<[](T& t, engine::GameObject* go) { t.rotateGameObject = go; }>::Call);
    L.RegVar("RTTextureObj", lua::Getter<[](T& t) { return t.RTTextureObj.get(); }>::Call,
             lua::Setter<[](T& t, engine::GameObject* go) { t.RTTextureObj = go; }>::Call);
    L.RegVar("CanUICamera", lua::Getter<[](T& t) { return t.CanUICamera; }>::Call,
             lua::Setter<[](T& t, bool v) { t.CanUICamera = v; }>::Call);
    L.EndClass();
}

// The setter of positionCurve overwrites the curve that the pointer refers to and leaves the
// pointer itself alone. A script that read the curve earlier therefore still holds the helper's
// curve after an assignment, now with the new keys, and the curve that was assigned stays
// independent: editing it later changes nothing here.
void AnimationCurveHelper(lua::LuaState& L) {
    using T = ::AnimationCurveHelper;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "AnimationCurveHelper");
    L.RegFunction("SetAnimationCurveData", lua::Method<&T::SetAnimationCurveData>::Call, {"anchor"});
    L.RegFunction("OpenDebugMode", lua::Method<&T::OpenDebugMode>::Call, {"on"});
    // Reading gives the helper's own curve (a script that edits it bends the list); assigning
    // takes the keys of the curve given (none empties it).
    L.RegVar("positionCurve", lua::Getter<[](T& t) { return t.positionCurve; }>::Call,
             lua::Setter<[](T& t, engine::AnimationCurve* c) {
                 *t.positionCurve = c ? *c : engine::AnimationCurve();
             }>::Call);
    L.EndClass();
}

void SmoothTranslateSortObj(lua::LuaState& L) {
    using T = ::SmoothTranslateSortObj;
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "SmoothTranslateSortObj");
    // The single argument has to come from the script on each call; the component keeps no
    // variable for it in this table.
    L.RegFunction("SmoothTranslateSort", lua::Method<&T::SmoothTranslateSort>::Call, {"immediate"});
    L.EndClass();
}

void NoDrawBlock(lua::LuaState& L) {
    // There are no members to add, but the class still needs its opening and closing pair.
    // Registration gives the type a script table of its own, with MaskableGraphic as its base.
    lua::engine_wrap::BeginComponent<::NoDrawBlock, engine::MaskableGraphic>(L, "NoDrawBlock");
    L.EndClass();
}

}  // namespace bindings::wrap

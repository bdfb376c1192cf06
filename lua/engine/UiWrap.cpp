// The UI types of the engine module itself: Canvas, RectTransform, RectTransformUtility and
// LayoutRebuilder, plus OrbitEngine.EventSystems.UIBehaviour and the OrbitEngine.Events classes.

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIBehaviour.h"
#include "lua/engine/UiEvents.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using engine::Camera;
using engine::Canvas;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Vector2;
using engine::Vector3;

// The two-result point queries: (hit, point or nil).
int ScreenToLocalBody(lua_State* L) {
    if (lua_gettop(L) != 3) ThrowCountError(L);
    Vector2 local;
    bool ok = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        ReadObject<RectTransform>(L, 1), Stack<Vector2>::Read(L, 2), ReadObject<Camera>(L, 3), local);
    lua_pushboolean(L, ok);
    if (ok)
        Stack<Vector2>::Push(L, local);
    else
        lua_pushnil(L);
    return 2;
}

int ScreenToWorldBody(lua_State* L) {
    if (lua_gettop(L) != 3) ThrowCountError(L);
    Vector3 world;
    bool ok = RectTransformUtility::ScreenPointToWorldPointInRectangle(
        ReadObject<RectTransform>(L, 1), Stack<Vector2>::Read(L, 2), ReadObject<Camera>(L, 3), world);
    lua_pushboolean(L, ok);
    if (ok)
        Stack<Vector3>::Push(L, world);
    else
        lua_pushnil(L);
    return 2;
}

int ScreenToLocal(lua_State* L) { return Protected(L, ScreenToLocalBody); }
int ScreenToWorld(lua_State* L) { return Protected(L, ScreenToWorldBody); }
[[maybe_unused]] const bool kScreenPointsDescribed =
    FileDescription(&ScreenToLocal, Calling::Static,
                    &Written<"(OrbitEngine.RectTransform, Vector2, OrbitEngine.Camera) -> boolean, Vector2">) &&
    FileDescription(&ScreenToWorld, Calling::Static,
                    &Written<"(OrbitEngine.RectTransform, Vector2, OrbitEngine.Camera) -> boolean, Vector3">);

// The event base has no members of its own: the typed events carry them.
struct UIEventBase {};
}  // namespace

void RegisterCanvas(LuaState& s) {
    BeginComponent<Canvas, engine::UIBehaviour>(s, "Canvas");
    StaticFn<&Canvas::ForceUpdateCanvases>(s, "ForceUpdateCanvases");
    Var<&Canvas::renderMode, &Canvas::SetRenderMode>(s, "renderMode");
    Var<&Canvas::worldCamera, &Canvas::SetWorldCamera>(s, "worldCamera");
    Var<&Canvas::planeDistance, &Canvas::SetPlaneDistance>(s, "planeDistance");
    Var<&Canvas::scaleFactor, &Canvas::SetScaleFactor>(s, "scaleFactor");
    Var<&Canvas::pixelPerfect, &Canvas::SetPixelPerfect>(s, "pixelPerfect");
    Var<&Canvas::sortingOrder, &Canvas::SetSortingOrder>(s, "sortingOrder");
    Var<&Canvas::overrideSorting, &Canvas::SetOverrideSorting>(s, "overrideSorting");
    Var<&Canvas::sortingLayerID, &Canvas::SetSortingLayerID>(s, "sortingLayerID");
    Var<&Canvas::sortingLayerName, [](Canvas& c, std::string_view n) { c.SetSortingLayerName(n); }>(s,
                                                                                                    "sortingLayerName");
    Var<&Canvas::isRootCanvas>(s, "isRootCanvas");
    Var<&Canvas::rootCanvas>(s, "rootCanvas");
    Var<&Canvas::pixelRect>(s, "pixelRect");
    s.EndClass();
}

void RegisterRectTransform(LuaState& s) {
    using R = RectTransform;
    BeginComponent<RectTransform, engine::Transform>(s, "RectTransform");
    s.RegFunction("SetSizeWithCurrentAnchors", Method<[](R& r, int axis, float size) {
                      r.SetSizeWithCurrentAnchors(static_cast<R::Axis>(axis), size);
                  }>::Call);
    s.RegFunction("SetInsetAndSizeFromParentEdge", Method<[](R& r, int edge, float inset, float size) {
                      r.SetInsetAndSizeFromParentEdge(static_cast<R::Edge>(edge), inset, size);
                  }>::Call);
    Fn<&R::ForceUpdateRectTransforms>(s, "ForceUpdateRectTransforms");
    Var<&R::rect>(s, "rect");
    Var<&R::anchorMin, &R::SetAnchorMin>(s, "anchorMin");
    Var<&R::anchorMax, &R::SetAnchorMax>(s, "anchorMax");
    Var<&R::pivot, &R::SetPivot>(s, "pivot");
    Var<&R::sizeDelta, &R::SetSizeDelta>(s, "sizeDelta");
    Var<&R::anchoredPosition, &R::SetAnchoredPosition>(s, "anchoredPosition");
    Var<&R::anchoredPosition3D>(s, "anchoredPosition3D");
    Var<&R::offsetMin, &R::SetOffsetMin>(s, "offsetMin");
    Var<&R::offsetMax, &R::SetOffsetMax>(s, "offsetMax");
    s.EndClass();
}

void RegisterRectTransformUtility(LuaState& s) {
    using U = RectTransformUtility;
    BeginClass<U, RootObject>(s, "RectTransformUtility");
    StaticFn<&U::ScreenPointToRay>(s, "ScreenPointToRay");
    StaticFn<&U::WorldToScreenPoint>(s, "WorldToScreenPoint");
    s.RegFunction("ScreenPointToLocalPointInRectangle", &ScreenToLocal);
    s.RegFunction("ScreenPointToWorldPointInRectangle", &ScreenToWorld);
    s.RegFunction("RectangleContainsScreenPoint",
                  Overloads<Static<[](RectTransform* r, Vector2 p) { return U::RectangleContainsScreenPoint(r, p); }>,
                            Static<[](RectTransform* r, Vector2 p, Camera* c) {
                                return U::RectangleContainsScreenPoint(r, p, c);
                            }>>::Call);
    s.EndClass();
}

void RegisterLayoutRebuilder(LuaState& s) {
    using engine::LayoutRebuilder;
    BeginClass<LayoutRebuilder, RootObject>(s, "LayoutRebuilder");
    StaticFn<&LayoutRebuilder::ForceRebuildLayoutImmediate>(s, "ForceRebuildLayoutImmediate");
    StaticFn<&LayoutRebuilder::MarkLayoutForRebuild>(s, "MarkLayoutForRebuild");
    s.EndClass();
}

void RegisterUIBehaviour(LuaState& s) {
    using engine::UIBehaviour;
    BeginComponent<UIBehaviour, engine::Behaviour>(s, "UIBehaviour");
    Fn<&UIBehaviour::IsActive>(s, "IsActive");
    Var<&UIBehaviour::rectTransform>(s, "rectTransform");
    s.EndClass();
}

void RegisterUIEvent(LuaState& s) { RegisterUiEvent<>(s, "UIEvent"); }

void RegisterUIEventBase(LuaState& s) {
    BeginClass<UIEventBase, RootObject>(s, "UIEventBase");
    s.EndClass();
}

void RegisterUIEventBool(LuaState& s) { RegisterUiEvent<bool>(s, "UIEvent_bool"); }

void RegisterUIEventFloat(LuaState& s) { RegisterUiEvent<float>(s, "UIEvent_float"); }

}  // namespace lua::engine_wrap

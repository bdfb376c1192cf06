// Wrapper of UITools: every member on the class table but the camera capture, which also has an
// instance form (the two chosen by argument count); EnableUIEvent can only be written.
#include <stdexcept>

#include "bindings/api/UiWraps.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "lua/LuaDelegate.h"
#include "lua/Wrap.h"
#include "lua/engine/WrapKit.h"
#include "ui/core/UITools.h"

namespace bindings::wrap {

namespace {
using T = ::UITools;
using Action = lua::Delegate<void()>;

// Exposes sprite, colour, lookup and capture helpers to scripts, mostly as static functions.
// Adapters cover what the templates cannot take directly: overloads and default arguments get one
// function per arity, and script delegates become std::function objects. The search for a
// component among descendants is written here, as a recursive walk behind a raw Lua function,
// because its second argument is a type and not a plain value.
void SetImageSprite3(engine::Image* image, int type, int id) { T::SetImageSprite(image, type, id); }
void SetImageSprite4(engine::Image* image, int type, int id, int extra) { T::SetImageSprite(image, type, id, extra); }
void SetImageSpriteWithCallback(engine::Image* image, int type, int id, Action callback) {
    std::function<void()> fn;
    // Without a callback fn stays empty, so UITools receives a std::function that tests false.
    // Wrapping the delegate regardless would give one that looks set and then calls an empty
    // delegate.
    if (callback) fn = [callback] { callback(); };
    T::SetImageSpriteWithCallback(image, type, id, std::move(fn));
}
// The load is requested even when no callback was given, since the delegate is tested only when
// the sprite arrives. The lambda copies it because that can be after this function has returned.
void LoadSpriteAsync(int type, int id, lua::Delegate<void(engine::Sprite*)> callback, bool async) {
    T::LoadSpriteAsync(
        type, id,
        [callback](std::shared_ptr<engine::Sprite> sprite) {
            // Scripts get the raw pointer, and the shared_ptr parameter keeps the sprite alive for
            // the length of the call. A null sprite is passed on as a null pointer, so the
            // callback still runs.
            if (callback) callback(sprite.get());
        },
        async);
}
// Leaves `active` to the helper's own default; Find3 passes the script's choice.
engine::GameObject* Find2(engine::GameObject* parent, const std::string& path) { return T::GetObjByFindChild(parent, path); }
engine::GameObject* Find3(engine::GameObject* parent, const std::string& path, bool active) {
    return T::GetObjByFindChild(parent, path, active);
}
std::shared_ptr<engine::Texture2D> CaptureScreen1(engine::Rect rect) { return T::CaptureScreen(rect); }
// The instance form, which needs a UITools object as well as the camera to capture from.
std::shared_ptr<engine::Texture2D> CaptureScreen2(T& self, engine::Camera* camera, engine::Rect rect) {
    return self.CaptureScreen(camera, rect);
}

// (object, component type): the first component of the type on the object or its active
// descendants, in hierarchy order.
engine::Component* FirstInChildren(engine::GameObject* go, const lua::engine_wrap::TypeArg& type) {
    // An inactive object ends its whole branch, not just itself. With an inactive child A and an
    // active child B both holding the type, the result is B's component. This test also covers a
    // null start object.
    if (go == nullptr || !go->activeInHierarchy()) return nullptr;
    // A type that comes with its own getter is looked up through it; any other is looked up by its
    // name.
    engine::Component* found = type.ops && type.ops->get ? type.ops->get(go) : go->GetComponent(type.name);
    if (found != nullptr) return found;
    // Goes depth first: a match on a grandchild under child 0 is returned before child 1 is looked
    // at. An object's own component, tested above, wins over those of its descendants.
    for (int i = 0; i < go->transform()->childCount(); ++i) {
        if (engine::Component* c = FirstInChildren(go->transform()->GetChild(i)->gameObject(), type)) return c;
    }
    return nullptr;
}

// The lambda captures nothing and works on the state it is given, so it can be passed on as a
// plain function. It reads the object from slot 1 and the type from slot 2, then returns one
// result.
int GetComponentInChildren(lua_State* L) {
    return lua::Protected(L, [](lua_State* S) -> int {
        auto* go = lua::ReadObject<engine::GameObject>(S, 1);
        const lua::engine_wrap::TypeArg type = lua::engine_wrap::ReadTypeArg(S, 2);
        lua::PushObject(S, FirstInChildren(go, type));
        return 1;
    });
}
// Run for its effect during static setup: it files the signature as text, since a raw Lua function
// shows no parameter types of its own.
[[maybe_unused]] const bool kInChildrenDescribed =
    lua::FileDescription(&GetComponentInChildren, lua::Calling::Static,
                         &lua::Written<"(OrbitEngine.GameObject, System.Type) -> OrbitEngine.Component">);
}  // namespace

void UITools(lua::LuaState& L) {
    lua::engine_wrap::BeginComponent<T, engine::Behaviour>(L, "UITools");
    L.RegFunction("SetButtonGray", lua::Static<&T::SetButtonGray>::Call, {"go", "grey"});
    L.RegFunction("SetButtonSpriteState", lua::Static<&T::SetButtonSpriteState>::Call, {"go", "type", "id", "state"});
    L.RegFunction("SetGrayImageGo", lua::Static<&T::SetGrayImageGo>::Call, {"go", "grey", "childPath"});
    L.RegFunction("SetGrayImageType", lua::Static<&T::SetGrayImageType>::Call, {"image", "grey"});
    L.RegFunction("SetImageSpriteGo", lua::Static<&T::SetImageSpriteGo>::Call,
                  {"go", "type", "id", "ignored", "childPath"});
    L.RegFunction("SetImageSprite", lua::Overloads<lua::Static<&SetImageSprite3>, lua::Static<&SetImageSprite4>>::Call);
    L.RegFunction("SetImageSpriteWithCallback", lua::Static<&SetImageSpriteWithCallback>::Call,
                  {"image", "type", "id", "callback"});
    L.RegFunction("LoadSpriteAsync", lua::Static<&LoadSpriteAsync>::Call);
    // A static call brings one value, the rect, while self:CaptureScreen(camera, rect) brings
    // three, so the count alone tells the forms apart. Another overload with one or three
    // arguments would blur that.
    L.RegFunction("CaptureScreen", lua::Overloads<lua::Static<&CaptureScreen1>, lua::Method<&CaptureScreen2>>::Call);
    L.RegFunction("GetObjByFindChild", lua::Overloads<lua::Static<&Find2>, lua::Static<&Find3>>::Call);
    // The lambda fixes the call at three arguments, with the component type given as a string.
    L.RegFunction("GetComponentByFindChild",
                  lua::Static<[](engine::GameObject* parent, const std::string& path, const std::string& type) {
                      return T::GetComponentByFindChild(parent, path, type);
                  }>::Call);
    L.RegFunction("GetComponentInChildren", &GetComponentInChildren);
    L.RegFunction("SetImagesColorInChildren", lua::Static<&T::SetImagesColorInChildren>::Call,
                  {"go", "r", "g", "b", "a"});
    L.RegFunction("SetRectSize", lua::Static<&T::SetRectSize>::Call, {"go", "width", "height"});
    L.RegFunction("HideAllUI", lua::Static<&T::HideAllUI>::Call, {"hide"});
    // Reads and writes the static flag directly, so a change applies to the whole process.
    L.RegVar("IsPassedEvent", lua::Getter<[] { return T::IsPassedEvent; }>::Call,
             lua::Setter<[](bool v) { T::IsPassedEvent = v; }>::Call);
    // Writes go through SetEnableUIEvent and not to a field, so its code runs on each assignment.
    // The null getter leaves nothing to read back.
    L.RegVar("EnableUIEvent", nullptr, lua::Setter<[](bool v) { T::SetEnableUIEvent(v); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap

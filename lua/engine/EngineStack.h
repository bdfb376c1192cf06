#pragma once

// Conversions the engine wrappers need beyond the bridge's own: text views, untyped objects,
// the remaining engine value types (rectangles, matrices, 32-bit colours, resolutions, ray-cast
// hits, touches), scenes and dates.

#include <any>
#include <memory>
#include <string_view>

#include "base/DateTime.h"
#include "engine/app/Input.h"
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "lua/EngineValues.h"

namespace lua {

// A view into the Lua string argument: valid for the call, which is all a wrapper needs.
template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static std::string_view Read(lua_State* L, int idx);
    static bool Test(lua_State* L, int idx) { return TestText(L, idx); }
};

// The root object type: any Lua value. Reads keep booleans, numbers (double), text, tables and
// functions (as references) and bound objects (as `ObjectArg`); pushes undo that, and push
// engine objects held as `engine::Object*`.
template <>
struct Stack<std::any> {
    static void Push(lua_State* L, const std::any& v);
    static std::any Read(lua_State* L, int idx);
    static bool Test(lua_State*, int) { return true; }
};

template <>
struct ValueTraits<engine::Rect> {
    static constexpr const char* name = "Rect";
    static constexpr auto fields =
        std::make_tuple(Field("x", &engine::Rect::x), Field("y", &engine::Rect::y),
                        Field("width", &engine::Rect::width), Field("height", &engine::Rect::height));
};
template <>
struct ValueTraits<engine::Color32> {
    static constexpr const char* name = "Color32";
    static constexpr auto fields = std::make_tuple(Field("r", &engine::Color32::r), Field("g", &engine::Color32::g),
                                                   Field("b", &engine::Color32::b), Field("a", &engine::Color32::a));
};
template <>
struct ValueTraits<engine::Matrix4x4> {
    using M = engine::Matrix4x4;
    static constexpr const char* name = "Matrix4x4";
    static constexpr auto fields =
        std::make_tuple(Field("m00", &M::m00), Field("m10", &M::m10), Field("m20", &M::m20), Field("m30", &M::m30),
                        Field("m01", &M::m01), Field("m11", &M::m11), Field("m21", &M::m21), Field("m31", &M::m31),
                        Field("m02", &M::m02), Field("m12", &M::m12), Field("m22", &M::m22), Field("m32", &M::m32),
                        Field("m03", &M::m03), Field("m13", &M::m13), Field("m23", &M::m23), Field("m33", &M::m33));
};
template <>
struct ValueTraits<engine::Resolution> {
    static constexpr const char* name = "Resolution";
    static constexpr auto fields =
        std::make_tuple(Field("width", &engine::Resolution::width), Field("height", &engine::Resolution::height),
                        Field("refreshRate", &engine::Resolution::refreshRate));
};
// `transform` and `rigidbody` are derived from the collider, so they are pushed but never read.
template <>
struct ValueTraits<engine::RaycastHit> {
    using H = engine::RaycastHit;
    static constexpr const char* name = "RaycastHit";
    static constexpr auto fields = std::make_tuple(
        Field("point", &H::point), Field("normal", &H::normal), Field("distance", &H::distance),
        Field("collider", &H::collider), Field("transform", &H::transform), Field("rigidbody", &H::rigidbody));
};
template <>
struct ValueTraits<engine::RaycastHit2D> {
    using H = engine::RaycastHit2D;
    static constexpr const char* name = "RaycastHit2D";
    static constexpr auto fields = std::make_tuple(Field("point", &H::point), Field("normal", &H::normal),
                                                   Field("distance", &H::distance), Field("fraction", &H::fraction),
                                                   Field("collider", &H::collider), Field("transform", &H::transform));
};
template <>
struct ValueTraits<engine::Touch> {
    using T = engine::Touch;
    static constexpr const char* name = "Touch";
    static constexpr auto fields = std::make_tuple(
        Field("fingerId", &T::fingerId), Field("position", &T::position), Field("rawPosition", &T::rawPosition),
        Field("deltaPosition", &T::deltaPosition), Field("deltaTime", &T::deltaTime), Field("tapCount", &T::tapCount),
        Field("phase", &T::phase), Field("pressure", &T::pressure));
};

// Values that cross as objects: each push gives a new object owning its copy; nil reads as the
// default value.
template <class T>
struct CopiedObjectStack {
    static void Push(lua_State* L, const T& v) {
        auto p = std::make_shared<T>(v);
        PushObject(L, p.get(), p);
    }
    static T Read(lua_State* L, int idx) {
        const T* p = ReadObject<T>(L, idx);
        return p ? *p : T();
    }
    static bool Test(lua_State* L, int idx) { return Stack<T*>::Test(L, idx); }
};

// A scene is a handle (`SceneManagement.Scene`), a date a value (`System.DateTime`).
template <>
struct Stack<engine::Scene> : CopiedObjectStack<engine::Scene> {};
template <>
struct Stack<base::DateTime> : CopiedObjectStack<base::DateTime> {};

}  // namespace lua

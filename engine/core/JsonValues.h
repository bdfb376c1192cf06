#pragma once

// JSON forms of the engine's value types for documents: vectors, quaternions and colours as
// arrays ([x, y, z], [r, g, b, a]); objects with named members ({"x": 1, ...}) are read too. Curves
// are arrays of keys.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::json_detail {

// The float members of a value type, with their names and the values missing ones take.
template <class T>
struct Members;

template <class T, std::size_t N>
struct MemberList {
    std::array<float T::*, N> members;
    std::array<const char*, N> keys;
    std::array<float, N> defaults;
};

template <>
struct Members<Vector2> {
    static constexpr MemberList<Vector2, 2> list{{&Vector2::x, &Vector2::y}, {"x", "y"}, {0, 0}};
};
template <>
struct Members<Vector3> {
    static constexpr MemberList<Vector3, 3> list{{&Vector3::x, &Vector3::y, &Vector3::z}, {"x", "y", "z"}, {0, 0, 0}};
};
template <>
struct Members<Vector4> {
    static constexpr MemberList<Vector4, 4> list{
        {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w}, {"x", "y", "z", "w"}, {0, 0, 0, 0}};
};
template <>
struct Members<Quaternion> {
    static constexpr MemberList<Quaternion, 4> list{
        {&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w}, {"x", "y", "z", "w"}, {0, 0, 0, 1}};
};
template <>
struct Members<Color> {
    static constexpr MemberList<Color, 4> list{{&Color::r, &Color::g, &Color::b, &Color::a}, {"r", "g", "b", "a"}, {0, 0, 0, 1}};
};
template <>
struct Members<Rect> {
    static constexpr MemberList<Rect, 4> list{
        {&Rect::x, &Rect::y, &Rect::width, &Rect::height}, {"x", "y", "width", "height"}, {0, 0, 0, 0}};
};

// Written as an array; read from an array (by position) or an object (by name).
template <class T>
struct FloatMembersSerializer {
    static void to_json(nlohmann::json& j, const T& v) {
        j = nlohmann::json::array();
        for (auto m : Members<T>::list.members) j.push_back(v.*m);
    }
    static void from_json(const nlohmann::json& j, T& v) {
        const auto& list = Members<T>::list;
        if (!j.is_array() && !j.is_object()) {
            throw nlohmann::json::type_error::create(302, "expected an array or an object", &j);
        }
        for (std::size_t i = 0; i < list.members.size(); ++i) {
            float value = list.defaults[i];
            if (j.is_array()) {
                if (i < j.size()) value = j[i].template get<float>();
            } else if (auto it = j.find(list.keys[i]); it != j.end()) {
                value = it->template get<float>();
            }
            v.*list.members[i] = value;
        }
    }
};

}  // namespace engine::json_detail

namespace nlohmann {
template <>
struct adl_serializer<engine::Vector2> : engine::json_detail::FloatMembersSerializer<engine::Vector2> {};
template <>
struct adl_serializer<engine::Vector3> : engine::json_detail::FloatMembersSerializer<engine::Vector3> {};
template <>
struct adl_serializer<engine::Vector4> : engine::json_detail::FloatMembersSerializer<engine::Vector4> {};
template <>
struct adl_serializer<engine::Quaternion> : engine::json_detail::FloatMembersSerializer<engine::Quaternion> {};
template <>
struct adl_serializer<engine::Color> : engine::json_detail::FloatMembersSerializer<engine::Color> {};
template <>
struct adl_serializer<engine::Rect> : engine::json_detail::FloatMembersSerializer<engine::Rect> {};

// A curve is its keys as [time, value, inTangent, outTangent]; one that does not clamp at either end
// is {"keys": [...], "preWrapMode": n, "postWrapMode": n} (a missing mode clamps).
template <>
struct adl_serializer<engine::AnimationCurve> {
    static void to_json(json& j, const engine::AnimationCurve& c) {
        json keys = json::array();
        for (const auto& k : c.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
        if (c.preWrapMode() == engine::WrapMode::Clamp && c.postWrapMode() == engine::WrapMode::Clamp) {
            j = std::move(keys);
            return;
        }
        j = {{"keys", std::move(keys)},
             {"preWrapMode", static_cast<int>(c.preWrapMode())},
             {"postWrapMode", static_cast<int>(c.postWrapMode())}};
    }
    static void from_json(const json& j, engine::AnimationCurve& c) {
        const json& keys = j.is_object() ? j.at("keys") : j;
        if (!keys.is_array()) throw json::type_error::create(302, "curve keys must be an array", &j);
        std::vector<engine::Keyframe> frames;
        frames.reserve(keys.size());
        for (const auto& k : keys) {
            frames.emplace_back(k.at(0).get<float>(), k.at(1).get<float>(), k.at(2).get<float>(), k.at(3).get<float>());
        }
        engine::AnimationCurve curve(std::move(frames));
        if (j.is_object()) {
            curve.SetPreWrapMode(WrapModeOf(j, "preWrapMode"));
            curve.SetPostWrapMode(WrapModeOf(j, "postWrapMode"));
        }
        c = std::move(curve);
    }

private:
    static engine::WrapMode WrapModeOf(const json& j, const char* key) {
        const int mode = j.value(key, 0);
        if (mode < 0 || mode > static_cast<int>(engine::WrapMode::PingPong)) {
            throw json::out_of_range::create(406, "unknown wrap mode", &j);
        }
        return static_cast<engine::WrapMode>(mode);
    }
};
}  // namespace nlohmann

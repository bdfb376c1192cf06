/*
 * Builds clips from JSON or code and keeps their events and curves ready for playback. FromJson
 * passes what it reads through the same setters that code uses, so sorting, replacement and
 * property checks apply to both. SetCurve resolves a property name once into a target and
 * component, which AnimationPose later uses without parsing text. SampleAnimation poses an object
 * from a single clip by running one full-weight layer through AnimationPose.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationPose.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

struct ParsedProperty {
    CurveTarget target;
    int component;
};

// Splits at the last dot. In "localPosition.y" the dot is at 13 and the size is 15, so one axis
// letter follows, and y becomes component 1. Anything else gives nullopt, which SetCurve turns
// into a warning.
std::optional<ParsedProperty> ParseProperty(std::string_view property) {
    const auto dot = property.rfind('.');
    // Exactly one character must follow the dot, which also keeps the read of the axis below in
    // range.
    if (dot == std::string_view::npos || dot + 2 != property.size()) return std::nullopt;
    const std::string_view group = property.substr(0, dot);
    const char axis = property[dot + 1];
    static constexpr std::string_view kAxes = "xyzw";
    const auto component = kAxes.find(axis);
    if (component == std::string_view::npos) return std::nullopt;
    CurveTarget target;
    if (group == "localPosition") {
        target = CurveTarget::LocalPosition;
    } else if (group == "localRotation") {
        target = CurveTarget::LocalRotation;
    } else if (group == "localEulerAngles") {
        target = CurveTarget::LocalEulerAngles;
    } else if (group == "localScale") {
        target = CurveTarget::LocalScale;
    } else {
        return std::nullopt;
    }
    // Only the quaternion has a w; the other groups have three components.
    if (component == 3 && target != CurveTarget::LocalRotation) return std::nullopt;
    return ParsedProperty{target, static_cast<int>(component)};
}

// Accepts the enum's numbers or its exact, case-sensitive names. A number outside the list, such
// as 3, or another JSON type such as 2.0 reaches the throw at the end, which FromJson catches.
AnimationWrapMode WrapModeFrom(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        for (int known : {0, 1, 2, 4, 8}) {
            if (v == known) return static_cast<AnimationWrapMode>(v);
        }
    } else if (j.is_string()) {
        static const std::pair<const char*, AnimationWrapMode> kNames[] = {
            {"Default", AnimationWrapMode::Default}, {"Once", AnimationWrapMode::Once},
            {"Clamp", AnimationWrapMode::Clamp},     {"Loop", AnimationWrapMode::Loop},
            {"PingPong", AnimationWrapMode::PingPong}, {"ClampForever", AnimationWrapMode::ClampForever}};
        for (const auto& [n, m] : kNames) {
            if (j.get<std::string>() == n) return m;
        }
    }
    throw std::invalid_argument("unknown wrap mode " + j.dump());
}

// The array [0.5, 3] becomes time 0.5, value 3 and tangents 0. In the object form, a missing time
// or value throws while missing tangents become 0.
Keyframe KeyFrom(const nlohmann::json& j) {
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 4) throw std::invalid_argument("a key needs 2 to 4 numbers");
        return Keyframe(j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f,
                        j.size() > 3 ? j[3].get<float>() : 0.0f);
    }
    return Keyframe(j.at("time").get<float>(), j.at("value").get<float>(), j.value("inTangent", 0.0f),
                    j.value("outTangent", 0.0f));
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string fallbackName) {
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it is reported through the same error path as a wrong top-level type.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::string clipName = doc.is_object() ? doc.value("name", fallbackName) : fallbackName;
    try {
        if (!doc.is_object()) throw std::invalid_argument("the text is not a JSON object");
        auto clip = Object::Create<AnimationClip>(clipName);
        if (auto it = doc.find("length"); it != doc.end()) clip->SetLength(it->get<float>());
        // The clip's own rate is the fallback, so a file without one keeps the default;
        // SetFrameRate ignores zero and negative values.
        clip->SetFrameRate(doc.value("frameRate", clip->frameRate()));
        if (auto it = doc.find("wrapMode"); it != doc.end()) clip->SetWrapMode(WrapModeFrom(*it));
        clip->SetLegacy(doc.value("legacy", true));
        if (auto it = doc.find("events"); it != doc.end()) {
            // A missing time or functionName throws and rejects the whole clip. The events may be
            // in any order in the file, since AddEvent sorts them in.
            for (const auto& e : *it) {
                AnimationEvent ev;
                ev.time = e.at("time").get<float>();
                ev.functionName = e.at("functionName").get<std::string>();
                ev.stringParameter = e.value("stringParameter", std::string());
                ev.floatParameter = e.value("floatParameter", 0.0f);
                ev.intParameter = e.value("intParameter", 0);
                clip->AddEvent(std::move(ev));
            }
        }
        if (auto it = doc.find("curves"); it != doc.end()) {
            for (const auto& c : *it) {
                std::vector<Keyframe> keys;
                for (const auto& k : c.at("keys")) keys.push_back(KeyFrom(k));
                // The result is ignored on purpose of loading the rest: a property that cannot be
                // animated costs only its own curve.
                clip->SetCurve(c.value("path", std::string()), c.at("property").get<std::string>(),
                               AnimationCurve(std::move(keys)));
            }
        }
        return clip;
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("AnimationClip '{0}': {1}", clipName, e.what());
        return nullptr;
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, AnimationWrapMode wrapMode) {
    auto clip = Object::Create<AnimationClip>(std::move(name));
    clip->SetLength(length);
    clip->SetWrapMode(wrapMode);
    return clip;
}

// A negative length_ means that none was set. Then the latest final key decides: curves ending at
// 1 and 1.5 give 1.5, and a clip without keys gives 0. Reading only the last key relies on the
// keys being in time order.
float AnimationClip::length() const {
    if (length_ >= 0.0f) return length_;
    float last = 0.0f;
    for (const auto& b : curves_) {
        if (!b.curve.keys().empty()) last = std::max(last, b.curve.keys().back().time);
    }
    return last;
}

// Zero is a valid set length. Negative values and NaN fail the comparison and return the clip to
// the length of its curves.
void AnimationClip::SetLength(float seconds) { length_ = seconds >= 0.0f ? seconds : -1.0f; }

void AnimationClip::AddEvent(AnimationEvent e) {
    // upper_bound places the new event after those with the same time, so events at one time fire
    // in the order they were added when playing forwards.
    const auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                                     [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

void AnimationClip::AddEvent(float time, std::string functionName, std::string stringParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(stringParameter);
    AddEvent(std::move(e));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    // The stable sort keeps the given order for equal times, matching AddEvent.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events_ = std::move(events);
}

// Checks the name before touching anything, so a refused property leaves the existing curves
// unchanged.
bool AnimationClip::SetCurve(std::string_view relativePath, std::string_view property, const AnimationCurve& curve) {
    const auto parsed = ParseProperty(property);
    if (!parsed) {
        Debug::LogWarningFormat("AnimationClip '{0}': cannot animate property '{1}'", name(), property);
        return false;
    }
    // Removing first keeps at most one curve per path and property, and makes an empty curve act
    // as a removal.
    std::erase_if(curves_, [&](const CurveBinding& b) { return b.path == relativePath && b.property == property; });
    if (curve.length() > 0) {
        curves_.push_back(CurveBinding{std::string(relativePath), std::string(property), parsed->target,
                                       parsed->component, curve});
    }
    return true;
}

// The wrap mode plays no part here: time 1.5 on a clip of length 1 gives the pose at 1.
void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (root == nullptr) return;
    AnimationPose pose;
    pose.BeginLayer();
    pose.Add(*this, time, 1.0f, root->transform());
    pose.EndLayer();
    pose.Apply();
}

}  // namespace engine

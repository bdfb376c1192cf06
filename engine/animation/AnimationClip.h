#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

// How a clip continues past its end. `engine::WrapMode` (math) is the curve's own three-way mode,
// so the clip's five-way mode carries the longer name.
enum class AnimationWrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A named call at a clip time, delivered as a message to the animated object.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// What a curve drives on a transform: a group of components and which component.
enum class CurveTarget { LocalPosition, LocalRotation, LocalEulerAngles, LocalScale };

struct CurveBinding {
    std::string path;  // "" is the animated object, "a/b" a descendant
    std::string property;
    CurveTarget target = CurveTarget::LocalPosition;
    int component = 0;  // x, y, z, w
    AnimationCurve curve;
};

// A clip asset: length, frame rate, wrap mode, events and optional transform curves.
class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string name = {}) : Object(std::move(name)) {}

    static std::shared_ptr<AnimationClip> Create(std::string name, float length,
                                                 AnimationWrapMode wrapMode = AnimationWrapMode::Default);
    // A clip file:
    //   { "name": "Walk", "length": 1, "frameRate": 30, "wrapMode": "Loop", "legacy": true,
    //     "events": [ { "time": 0.5, "functionName": "Step", "stringParameter": "",
    //                   "floatParameter": 0, "intParameter": 0 } ],
    //     "curves": [ { "path": "", "property": "localPosition.x",
    //                   "keys": [ [0, 0], [1, 10, 0, 0] ] } ] }
    // Keys are [time, value, inTangent, outTangent] (missing tangents are 0) or objects with those
    // names. Without "length" the last key decides. Null, with the reason logged, when malformed;
    // a curve on a property that cannot be animated is skipped with a warning.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text, std::string fallbackName = {});

    // The set length, or the last key time of the curves when none was set.
    float length() const;
    void SetLength(float seconds);
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps > 0.0f ? fps : frameRate_; }
    AnimationWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(AnimationWrapMode mode) { wrapMode_ = mode; }
    bool legacy() const { return legacy_; }
    void SetLegacy(bool legacy) { legacy_ = legacy; }
    bool empty() const { return curves_.empty(); }

    // Events are kept sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }
    void AddEvent(AnimationEvent e);
    void AddEvent(float time, std::string functionName, std::string stringParameter = {});
    void SetEvents(std::vector<AnimationEvent> events);

    // Properties: "localPosition.x|y|z", "localRotation.x|y|z|w", "localEulerAngles.x|y|z",
    // "localScale.x|y|z". Another property is refused (warning, false). A second curve for the same
    // path and property replaces the first; an empty curve removes it.
    bool SetCurve(std::string_view relativePath, std::string_view property, const AnimationCurve& curve);
    void ClearCurves() { curves_.clear(); }
    const std::vector<CurveBinding>& curves() const { return curves_; }

    // Poses `root` (and the descendants the curves name) at `time`, clamped to the clip.
    void SampleAnimation(class GameObject* root, float time) const;

private:
    float length_ = -1.0f;
    float frameRate_ = 60.0f;
    AnimationWrapMode wrapMode_ = AnimationWrapMode::Default;
    bool legacy_ = true;
    std::vector<AnimationEvent> events_;
    std::vector<CurveBinding> curves_;
};

}  // namespace engine

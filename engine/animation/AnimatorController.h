#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition to `destinationState` (or, with isExit, back to the layer's default state). It
// needs conditions or an exit time; one with neither never fires. exitTime is in normalised time
// of the source state; duration in seconds when hasFixedDuration, else in source-state lengths.
struct AnimatorStateTransition {
    std::string destinationState;
    bool isExit = false;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    float duration = 0.25f;
    bool hasFixedDuration = true;
    float offset = 0.0f;  // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    float length = -1.0f;  // seconds at speed 1; below 0: the motion clip's length (0 without one)
    float speed = 1.0f;
    std::string speedParameter;  // a Float parameter multiplying the speed, when set
    bool loop = false;
    std::shared_ptr<AnimationClip> motion;  // optional: poses the transform while the state plays
    std::deque<AnimatorStateTransition> transitions;

    float Length() const;
    AnimatorStateTransition& AddTransition(std::string destination);
    AnimatorStateTransition& AddExitTransition();
};

struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    float defaultWeight = 0.0f;  // the first layer always weighs 1
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;

    // References stay valid while more states are added.
    AnimatorState& AddState(std::string name, float length = -1.0f, bool loop = false);
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);
    const AnimatorState* FindState(std::string_view name) const;
    int IndexOf(std::string_view name) const;
    int DefaultStateIndex() const;
};

// The state machine an Animator runs: parameters and layers of states with transitions. Built in
// code or read from JSON:
//   { "name": "Door",
//     "parameters": [ { "name": "Open", "type": "Bool", "default": false } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Closed", "weight": 1,
//       "states": [ { "name": "Closed", "length": 1, "speed": 1, "loop": true, "tag": "",
//                     "speedParameter": "", "motion": "clipName",
//                     "transitions": [ { "to": "Opening", "exit": false, "hasExitTime": false,
//                       "exitTime": 0.75, "duration": 0.25, "fixedDuration": true, "offset": 0,
//                       "conditions": [ { "parameter": "Open", "mode": "If", "threshold": 0 } ] } ] } ],
//       "anyStateTransitions": [ same form, plus "canTransitionToSelf" ] } ] }
// Parameter types: Float, Int, Bool, Trigger; condition modes: If, IfNot, Greater, Less, Equals,
// NotEqual.
class RuntimeAnimatorController : public Object {
public:
    using ClipResolver = std::function<std::shared_ptr<AnimationClip>(std::string_view name)>;

    explicit RuntimeAnimatorController(std::string name = {}) : Object(std::move(name)) {}

    // Null, with the reason in the engine log, when the text is not a valid controller.
    static std::shared_ptr<RuntimeAnimatorController> FromJson(std::string_view text, const ClipResolver& clips = {});
    static std::shared_ptr<RuntimeAnimatorController> FromDocument(const nlohmann::json& doc, const ClipResolver& clips = {});

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string name);

    virtual const std::deque<AnimatorControllerLayer>& layers() const { return layers_; }
    virtual const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    // Motion clips of every state, each once.
    std::vector<AnimationClip*> animationClips() const;
    // Empty when sound; else what is wrong (unknown destination or parameter, duplicate names).
    std::string Validate() const;

protected:
    std::deque<AnimatorControllerLayer> layers_;
    std::vector<AnimatorControllerParameter> parameters_;
};

// A controller that runs another one's machine with some motion clips replaced, found by the
// original clip's name. States whose length came from the clip take the replacement's length.
// The base is read as it stands when an override is set.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base = nullptr);

    RuntimeAnimatorController* runtimeAnimatorController() const { return base_.get(); }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> base);
    // Null restores the original clip.
    void SetOverride(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);
    AnimationClip* GetOverride(std::string_view originalClipName) const;
    int overridesCount() const { return static_cast<int>(overrides_.size()); }

    const std::deque<AnimatorControllerLayer>& layers() const override { return layers_; }
    const std::vector<AnimatorControllerParameter>& parameters() const override;

private:
    void Rebuild();

    std::shared_ptr<RuntimeAnimatorController> base_;
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> overrides_;
};

// CRC-32 of the UTF-8 text as a signed 32-bit value: stable across runs and builds.
int AnimatorStringToHash(std::string_view name);

}  // namespace engine

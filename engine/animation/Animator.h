#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

// A snapshot of one layer's current (or next) state. Hashes are AnimatorStringToHash of
// "<layer>.<state>" (full path), of the state name and of its tag. normalizedTime counts played
// lengths: its integer part is the number of loops, and it keeps growing past 1 for a state that
// does not loop. length is the state's length in seconds at speed 1.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 0.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    int nameHash() const { return fullPathHash; }
    // True for the full path ("Base Layer.Run") or the short name ("Run").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // progress 0..1
    float duration = 0.0f;        // seconds
    bool anyState = false;
};

// Runs a RuntimeAnimatorController. Enabled animators are advanced once a frame right after Update
// (AfterUpdate hook) by deltaTime × speed, or by unscaledDeltaTime (UnscaledTime), or after each
// fixed step (AnimatePhysics). Per layer and update: the times move, then the first valid
// transition (any-state ones first, then the current state's, in order) whose conditions hold and
// whose exit time has come starts; it consumes the triggers it tested. A transition of duration 0
// switches at once. Play and CrossFade act at once, not on the next update. Disabling and
// re-enabling resets the machine and the parameters unless keepAnimatorStateOnDisable.
class Animator : public Behaviour {
public:
    using Behaviour::Update;  // Update(dt) below must not hide the frame hook
    Animator();
    ~Animator() override;

    void OnEnable() override;
    void OnDisable() override;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    // A different controller rebinds: default states, default parameter values.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool on) { keepStateOnDisable_ = on; }
    bool isInitialized() const { return controller_ != nullptr; }

    // Parameters by name or by hash. An unknown name (or one of another type) logs
    // "Parameter '<name>' does not exist." and reads as 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    int parameterCount() const { return static_cast<int>(params_.size()); }
    std::vector<AnimatorControllerParameter> parameters() const;

    // layer -1: the first layer holding the state. normalizedTime not finite: from the start, or
    // where it is when the state is already current.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = 0.0f);
    // Transition lasting normalizedTransitionDuration lengths of the current state.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // All zero when the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // stateID: full-path or short-name hash.
    bool HasState(int layer, int stateID) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Back to the default states and parameter values.
    void Rebind();
    // Advances by dt seconds (times the animator's speed); the frame hook calls it.
    void Update(float dt);

private:
    struct Param {
        AnimatorControllerParameter def;
        int hash;
        float f;
        int i;
        bool b;
    };
    struct Layer {
        int current = -1;
        float currentTime = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool inTransition = false;
        bool anyState = false;
        float weight = 1.0f;
    };

    const AnimatorControllerLayer* LayerDef(int layer) const;
    const AnimatorState* StateDef(int layer, int state) const;
    bool CheckLayer(int layer) const;
    Param* FindParam(int hash, AnimatorControllerParameterType type, std::string_view nameForLog);
    const Param* FindParam(int hash, AnimatorControllerParameterType type, std::string_view nameForLog) const;
    // Layer and state index of a state hash (full path or short name); layer -1 searches all.
    bool Resolve(int hash, int layer, int& outLayer, int& outState) const;
    float SpeedMultiplier(const AnimatorState& s) const;
    float Advance(const AnimatorState& s, float normalized, float dt) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, float from, float to) const;
    void EvaluateTransitions(int layer, float from, float to);
    void StartTransition(int layer, const AnimatorStateTransition& t, bool anyState);
    void BeginCrossFade(int layer, int state, float seconds, float normalizedOffset);
    AnimatorStateInfo Info(int layer, int state, float normalized) const;
    void PoseMotions();
    void WarnMissingState(std::string_view what) const;

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<Layer> layers_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool keepStateOnDisable_ = false;
    bool wasDisabled_ = false;
};

}  // namespace engine

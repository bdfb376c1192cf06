/*
 * Runs a controller's layered state machines and poses the object from their motions. Rebind
 * copies the controller's parameters and layers into run-time records; the setters change those
 * parameters, and Update advances the states, tests transitions against them and finishes with one
 * blended pose. State times are normalised: 1 is one length of the state, and looping states keep
 * counting upward. Play and the cross-fade calls change the same layer records that transitions
 * use, and they need a controller to be set first because states are looked up in it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// A transition with neither an exit time nor a condition must not fire. ConditionsHold accepts an
// empty list, so without this test such a transition would start on the first update.
bool Valid(const AnimatorStateTransition& t) { return t.hasExitTime || !t.conditions.empty(); }

// Stands in for the name in warnings when the caller passed just a hash, which cannot be turned
// back into text.
std::string HashName(int id) { return "Hash " + std::to_string(id); }

// For a 2 s motion a normalised time of 2.25 gives 0.5 s when the state loops and 2 s when it does
// not. Using floor keeps negative times in range too: -0.25 becomes 0.75, so a loop played
// backwards wraps correctly.
float MotionTime(const AnimatorState& s, float normalized) {
    const float len = s.motion ? s.motion->length() : 0.0f;
    if (s.loop) return (normalized - std::floor(normalized)) * len;
    return std::clamp(normalized, 0.0f, 1.0f) * len;
}

}  // namespace

// Accepts the short state name as well as the full form with the layer name, such as "Base.Run".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = AnimatorStringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }

// Runs the registration during static initialisation; the comma expression exists to give the
// constant a value.
const bool kRegistered = (RegisterAnimationComponents(), true);

Animator::Animator() { AnimationSystem::EnsureHooks(); }

// Keeps the frame hooks from reaching a destroyed animator through the live list.
Animator::~Animator() { AnimationSystem::animators().Remove(this); }

void Animator::OnEnable() {
    AnimationSystem::animators().Add(this);
    // The first enable keeps what was set up beforehand. After a disable, the parameters and
    // states go back to their defaults unless the animator was told to keep them.
    if (wasDisabled_ && !keepStateOnDisable_) Rebind();
    wasDisabled_ = false;
}

void Animator::OnDisable() {
    AnimationSystem::animators().Remove(this);
    wasDisabled_ = true;
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
    // The controller must already be owned by a shared_ptr, because shared_from_this throws
    // otherwise. The local pointer then shares that ownership.
    SetRuntimeAnimatorController(
        controller ? std::static_pointer_cast<RuntimeAnimatorController>(controller->shared_from_this()) : nullptr);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    // Assigning the controller already in use must not restart its states, so Rebind is skipped.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Rebind();
}

// Throws away parameter values, state times and running transitions, then rebuilds them from the
// controller. Without a controller both lists stay empty. Pointers into either list do not survive
// this call.
void Animator::Rebind() {
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        params_.push_back(Param{p, p.nameHash(), p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    const auto& defs = controller_->layers();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        Layer l;
        l.current = defs[i].DefaultStateIndex();
        // The base layer starts at full weight whatever its definition says; the others take their
        // default weight.
        l.weight = i == 0 ? 1.0f : defs[i].defaultWeight;
        layers_.push_back(l);
    }
}

// ---- parameters

const Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type,
                                           std::string_view nameForLog) const {
    // The type has to match as well as the hash, so asking for a float under the name of an int
    // parameter counts as not found and logs a warning.
    for (const auto& p : params_) {
        if (p.hash == hash && p.def.type == type) return &p;
    }
    if (!controller_) {
        Debug::LogWarning("Animator is not playing an AnimatorController", this);
    } else {
        Debug::LogWarningFormat("Parameter '{0}' does not exist.", nameForLog);
    }
    return nullptr;
}

Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type, std::string_view nameForLog) {
    // Reuses the const lookup. Removing const from the result is legal because this overload runs
    // on a non-const Animator.
    return const_cast<Param*>(std::as_const(*this).FindParam(hash, type, nameForLog));
}

// Generates a setter and a getter, each by name and by hash, for one parameter type; the last
// argument is the Param field that holds the value. When the parameter is not found, the setter
// changes nothing and the getter returns 0 or false.
#define ORBIT_ANIMATOR_PARAM(Setter, Getter, T, Type, member)                                      \
    void Animator::Setter(std::string_view name, T value) {                                        \
        if (Param* p = FindParam(AnimatorStringToHash(name), Type, name)) p->member = value;       \
    }                                                                                              \
    void Animator::Setter(int id, T value) {                                                       \
        if (Param* p = FindParam(id, Type, HashName(id))) p->member = value;                       \
    }                                                                                              \
    T Animator::Getter(std::string_view name) const {                                              \
        const Param* p = FindParam(AnimatorStringToHash(name), Type, name);                        \
        return p ? p->member : T{};                                                                \
    }                                                                                              \
    T Animator::Getter(int id) const {                                                             \
        const Param* p = FindParam(id, Type, HashName(id));                                        \
        return p ? p->member : T{};                                                                \
    }

ORBIT_ANIMATOR_PARAM(SetFloat, GetFloat, float, AnimatorControllerParameterType::Float, f)
ORBIT_ANIMATOR_PARAM(SetInteger, GetInteger, int, AnimatorControllerParameterType::Int, i)
ORBIT_ANIMATOR_PARAM(SetBool, GetBool, bool, AnimatorControllerParameterType::Bool, b)
#undef ORBIT_ANIMATOR_PARAM

void Animator::SetTrigger(std::string_view name) {
    // The flag stays up until ResetTrigger, a Rebind, or the start of a transition that names this
    // trigger in its conditions.
    if (Param* p = FindParam(AnimatorStringToHash(name), AnimatorControllerParameterType::Trigger, name)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, HashName(id))) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(AnimatorStringToHash(name), AnimatorControllerParameterType::Trigger, name)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, HashName(id))) p->b = false;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    // These are the definitions with their default values; the setters write to separate fields,
    // so current values do not show up here.
    for (const auto& p : params_) out.push_back(p.def);
    return out;
}

// ---- layers and states

const AnimatorControllerLayer* Animator::LayerDef(int layer) const {
    // Both lists are checked because the run-time layers were sized at the last Rebind while the
    // definitions are read from the controller now. Null means there is no such layer.
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    const auto& defs = controller_->layers();
    return layer < static_cast<int>(defs.size()) ? &defs[static_cast<std::size_t>(layer)] : nullptr;
}

const AnimatorState* Animator::StateDef(int layer, int state) const {
    const AnimatorControllerLayer* def = LayerDef(layer);
    if (def == nullptr || state < 0 || state >= static_cast<int>(def->states.size())) return nullptr;
    return &def->states[static_cast<std::size_t>(state)];
}

bool Animator::CheckLayer(int layer) const {
    if (LayerDef(layer) != nullptr) return true;
    Debug::LogWarningFormat("Invalid Layer Index '{0}'", layer);
    return false;
}

// A negative layer searches the layers in order and the first match wins, so a short name used on
// several layers finds the lowest one. The outputs are left untouched when nothing matches.
bool Animator::Resolve(int hash, int layer, int& outLayer, int& outState) const {
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : layer;
    for (int l = first; l <= last; ++l) {
        const AnimatorControllerLayer* def = LayerDef(l);
        if (def == nullptr) continue;
        for (std::size_t s = 0; s < def->states.size(); ++s) {
            const std::string& n = def->states[s].name;
            if (AnimatorStringToHash(n) == hash || AnimatorStringToHash(def->name + "." + n) == hash) {
                outLayer = l;
                outState = static_cast<int>(s);
                return true;
            }
        }
    }
    return false;
}

void Animator::WarnMissingState(std::string_view what) const {
    Debug::LogWarningFormat("Animator.GotoState: State could not be found ({0})", what);
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorControllerLayer* def = LayerDef(layer);
    return def ? def->name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (LayerDef(i)->name == layerName) return i;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return LayerDef(layer) ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer always counts fully.
    if (layer > 0 && LayerDef(layer)) layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, int stateID) const {
    int l = 0, s = 0;
    // The layer is checked first because Resolve would read a negative index as a search through
    // every layer.
    return LayerDef(layer) != nullptr && Resolve(stateID, layer, l, s);
}

// ---- playing

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int l = 0, s = 0;
    if (!Resolve(AnimatorStringToHash(stateName), layer, l, s)) return WarnMissingState(stateName);
    Layer& L = layers_[static_cast<std::size_t>(l)];
    // A time that is not finite means the caller gave none. Replaying the current state then lets
    // it run on, while a change of state, or a transition in progress, starts it from 0.
    if (std::isfinite(normalizedTime)) {
        L.currentTime = normalizedTime;
    } else if (L.current != s || L.inTransition) {
        L.currentTime = 0.0f;
    }
    L.current = s;
    L.inTransition = false;
    L.next = -1;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    int l = 0, s = 0;
    if (!Resolve(stateNameHash, layer, l, s)) return WarnMissingState(HashName(stateNameHash));
    // The layer is definite by now, so the second lookup by name cannot end up on another layer.
    Play(StateDef(l, s)->name, l, normalizedTime);
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    int l = 0, s = 0;
    if (!Resolve(AnimatorStringToHash(stateName), layer, l, s)) return WarnMissingState(stateName);
    const float len = StateDef(l, s)->Length();
    // Half a second into a 2 s state becomes 0.25. A state without length starts at 0, which
    // avoids dividing by zero.
    Play(stateName, l, len > 0.0f ? fixedTime / len : 0.0f);
}

void Animator::BeginCrossFade(int layer, int state, float seconds, float normalizedOffset) {
    Layer& L = layers_[static_cast<std::size_t>(layer)];
    // A fade without duration switches at once. This also keeps the rule that a layer in
    // transition has a positive duration, which the divisions of elapsed by duration elsewhere
    // rely on.
    if (seconds <= 0.0f) {
        L.current = state;
        L.currentTime = normalizedOffset;
        L.inTransition = false;
        L.next = -1;
        return;
    }
    // The current state stays the source. A fade begun during another one therefore replaces the
    // target and restarts the elapsed time.
    L.next = state;
    L.nextTime = normalizedOffset;
    L.elapsed = 0.0f;
    L.duration = seconds;
    L.inTransition = true;
    L.anyState = false;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    CrossFade(AnimatorStringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    int l = 0, s = 0;
    if (!Resolve(stateNameHash, layer, l, s)) return WarnMissingState(HashName(stateNameHash));
    const AnimatorState* cur = StateDef(l, layers_[static_cast<std::size_t>(l)].current);
    // The duration is a fraction of the current state's length: 0.25 of a 2 s state is 0.5 s. With
    // no length the result is 0 and the switch is immediate.
    const float seconds = normalizedTransitionDuration * (cur ? cur->Length() : 0.0f);
    BeginCrossFade(l, s, seconds, std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    CrossFadeInFixedTime(AnimatorStringToHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    int l = 0, s = 0;
    if (!Resolve(stateNameHash, layer, l, s)) return WarnMissingState(HashName(stateNameHash));
    const float len = StateDef(l, s)->Length();
    // Here the duration is already in seconds, and just the offset is converted, using the length
    // of the target state instead of the current one.
    BeginCrossFade(l, s, fixedTransitionDuration, len > 0.0f ? fixedTimeOffset / len : 0.0f);
}

// ---- state information

AnimatorStateInfo Animator::Info(int layer, int state, float normalized) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateDef(layer, state);
    // A missing state gives the default info without a warning; the public callers have already
    // checked the layer.
    if (s == nullptr) return info;
    info.fullPathHash = AnimatorStringToHash(LayerDef(layer)->name + "." + s->name);
    info.shortNameHash = AnimatorStringToHash(s->name);
    info.tagHash = AnimatorStringToHash(s->tag);
    info.normalizedTime = normalized;
    info.length = s->Length();
    info.speed = s->speed;
    info.speedMultiplier = SpeedMultiplier(*s);
    info.loop = s->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    const Layer& L = layers_[static_cast<std::size_t>(layer)];
    return Info(layer, L.current, L.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    const Layer& L = layers_[static_cast<std::size_t>(layer)];
    return L.inTransition ? Info(layer, L.next, L.nextTime) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    const Layer& L = layers_[static_cast<std::size_t>(layer)];
    if (!L.inTransition) return {};
    // Progress runs from 0 to 1 over the fade, so 0.1 s into a 0.4 s fade reads 0.25.
    return AnimatorTransitionInfo{std::clamp(L.elapsed / L.duration, 0.0f, 1.0f), L.duration, L.anyState};
}

bool Animator::IsInTransition(int layer) const {
    return LayerDef(layer) != nullptr && layers_[static_cast<std::size_t>(layer)].inTransition;
}

// ---- advancing

float Animator::SpeedMultiplier(const AnimatorState& s) const {
    if (s.speedParameter.empty()) return 1.0f;
    const int h = AnimatorStringToHash(s.speedParameter);
    // Searches without FindParam so that a missing parameter does not log a warning on each
    // update. The multiplier is then 1, the same as when no parameter is named.
    for (const auto& p : params_) {
        if (p.hash == h && p.def.type == AnimatorControllerParameterType::Float) return p.f;
    }
    return 1.0f;
}

float Animator::Advance(const AnimatorState& s, float normalized, float dt) const {
    // With dt 0.5, state speed 2 and the other factors at 1, the step is 1 s; on a 4 s state that
    // adds 0.25. A negative product moves the time backwards.
    const float step = dt * s.speed * SpeedMultiplier(s) * speed_;
    const float len = s.Length();
    // A state without length has played out after one update.
    if (len <= 0.0f) return step > 0.0f ? std::max(normalized, 1.0f) : normalized;
    return normalized + step / len;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // The conditions are joined by "and", so the first one that fails decides. An empty list
    // holds, and a condition on an unknown parameter does not.
    for (const auto& c : t.conditions) {
        const int h = AnimatorStringToHash(c.parameter);
        const auto it = std::find_if(params_.begin(), params_.end(), [h](const Param& p) { return p.hash == h; });
        if (it == params_.end()) return false;
        // Int parameters are compared as floats, and bools and triggers count as 1 or 0, so one
        // set of comparisons serves every type.
        const float value = it->def.type == AnimatorControllerParameterType::Float ? it->f
                            : it->def.type == AnimatorControllerParameterType::Int ? static_cast<float>(it->i)
                                                                                    : (it->b ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = it->b; break;
        case AnimatorConditionMode::IfNot: ok = !it->b; break;
        case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
        case AnimatorConditionMode::Less: ok = value < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, float from, float to) const {
    // For an exit time of 0.75 in a loop, going from 1.7 to 1.8 moves the floor of the difference
    // from 0 to 1, so the point was crossed in this step. Going from 1.8 to 1.9 leaves it at 1,
    // and nothing is offered until 2.75.
    const float e = t.exitTime;
    // A looping state offers an exit time below 1 once per loop.
    if (s.loop && e < 1.0f) return to > from && std::floor(to - e) > std::floor(from - e);
    // Without looping, the exit time stays reached once passed, so a condition that becomes true
    // later can still fire the transition.
    if (!s.loop) return to >= e;
    // An exit time of 1 or more in a loop counts total loops. It is offered in the single step
    // that crosses it, so 2.5 means halfway through the third pass.
    return from < e && to >= e;
}

void Animator::StartTransition(int layer, const AnimatorStateTransition& t, bool anyState) {
    // Lowering the triggers named here makes one SetTrigger start one transition. Layers are
    // updated in order, so a lower layer can use up a trigger before a higher one tests it. Plain
    // bools keep their value.
    for (const auto& c : t.conditions) {
        const int h = AnimatorStringToHash(c.parameter);
        for (auto& p : params_) {
            if (p.hash == h && p.def.type == AnimatorControllerParameterType::Trigger) p.b = false;
        }
    }
    const AnimatorControllerLayer* def = LayerDef(layer);
    // An exit transition leads back to the layer's default state instead of a named one.
    const int dest = t.isExit ? def->DefaultStateIndex() : def->IndexOf(t.destinationState);
    if (dest < 0) return;
    const Layer& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState* cur = StateDef(layer, L.current);
    const float seconds = t.hasFixedDuration ? t.duration : t.duration * (cur ? cur->Length() : 0.0f);
    BeginCrossFade(layer, dest, seconds, t.offset);
    // Must follow BeginCrossFade, which clears this flag.
    layers_[static_cast<std::size_t>(layer)].anyState = anyState;
}

void Animator::EvaluateTransitions(int layer, float from, float to) {
    const AnimatorControllerLayer* def = LayerDef(layer);
    const int current = layers_[static_cast<std::size_t>(layer)].current;
    const AnimatorState* cur = StateDef(layer, current);
    if (def == nullptr || cur == nullptr) return;
    auto fires = [&](const AnimatorStateTransition& t) {
        // The exit time is tested against the stretch of state time covered by this update, and
        // the conditions must hold in that same update.
        return Valid(t) && (!t.hasExitTime || ExitTimeReached(t, *cur, from, to)) && ConditionsHold(t);
    };
    // Transitions from any state are tried before the current state's own. Within each list the
    // first that fires wins, so the order of the lists sets the priority.
    for (const auto& t : def->anyStateTransitions) {
        // Without this, a condition that stays true would restart the current state again and
        // again.
        if (!t.canTransitionToSelf && !t.isExit && def->IndexOf(t.destinationState) == current) continue;
        if (fires(t)) return StartTransition(layer, t, true);
    }
    for (const auto& t : cur->transitions) {
        if (fires(t)) return StartTransition(layer, t, false);
    }
}

void Animator::Update(float dt) {
    if (!controller_) return;
    for (int li = 0; li < layerCount(); ++li) {
        Layer& L = layers_[static_cast<std::size_t>(li)];
        const AnimatorState* cur = StateDef(li, L.current);
        if (cur == nullptr) continue;
        if (L.inTransition) {
            // Both states keep moving during a fade, so the incoming one is already under way when
            // it takes over.
            L.currentTime = Advance(*cur, L.currentTime, dt);
            if (const AnimatorState* next = StateDef(li, L.next)) L.nextTime = Advance(*next, L.nextTime, dt);
            // The absolute speed lets a fade finish while the animator plays backwards. At speed 0
            // the fade stands still along with the states.
            L.elapsed += dt * std::fabs(speed_);
            if (L.elapsed >= L.duration) {
                // The target takes over with the time it has built up, so its motion continues
                // without a jump.
                L.current = L.next;
                L.currentTime = L.nextTime;
                L.inTransition = false;
                L.next = -1;
            }
            // Transitions are not tested during a fade, nor in the update that ends it. A running
            // fade can still be replaced through Play or the cross-fade calls.
            continue;
        }
        const float from = L.currentTime;
        L.currentTime = Advance(*cur, from, dt);
        // A fade started here has an elapsed time of 0, so this update still poses the current
        // state in full.
        EvaluateTransitions(li, from, L.currentTime);
    }
    PoseMotions();
}

void Animator::PoseMotions() {
    if (gameObject() == nullptr) return;
    // Skips building a pose when no state in the controller has a motion with content.
    bool any = false;
    for (const auto& layer : controller_->layers()) {
        for (const auto& s : layer.states) any = any || (s.motion && !s.motion->empty());
    }
    if (!any) return;
    AnimationPose pose;
    for (int li = 0; li < layerCount(); ++li) {
        const Layer& L = layers_[static_cast<std::size_t>(li)];
        // At progress 0.25 the current state gets 0.75 of the layer weight and the next one 0.25.
        // The two shares add up to the layer weight; if one of the states has no motion, its share
        // is missing and lower layers show through by that much.
        const float progress = L.inTransition ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 0.0f;
        pose.BeginLayer();
        if (const AnimatorState* cur = StateDef(li, L.current); cur && cur->motion) {
            pose.Add(*cur->motion, MotionTime(*cur, L.currentTime), L.weight * (1.0f - progress), transform());
        }
        if (const AnimatorState* next = L.inTransition ? StateDef(li, L.next) : nullptr; next && next->motion) {
            pose.Add(*next->motion, MotionTime(*next, L.nextTime), L.weight * progress, transform());
        }
        pose.EndLayer();
    }
    // Transforms are written once, after the layers have been stacked in order from the base
    // upward.
    pose.Apply();
}

}  // namespace engine

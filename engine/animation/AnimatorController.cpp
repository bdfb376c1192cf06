/*
 * Builds and checks the data an animator runs on: layers, states, transitions and parameters,
 * which refer to each other by name. A controller is put together through the Add methods or from
 * JSON, where FromJson parses the text, FromDocument fills the controller and Validate then checks
 * the names. Input that fails ends in one log line and a null result. An override controller keeps
 * its own copy of a base controller's layers with clips swapped by name, and makes that copy anew
 * when its base or its overrides change.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Table for the reflected CRC-32, one entry per byte value. For i = 128, seven shifts bring c down
// to 1 and the eighth finds that bit set, so table[128] is 0xEDB88320 itself.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// A document error: FromJson turns it into one log line and a null result.
struct BadController : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Matches the text exactly, so "float" does not pass for "Float". A JSON value that is not a
// string throws from get and an unlisted one throws BadController; FromDocument catches both.
template <class E>
E EnumFrom(const nlohmann::json& j, std::initializer_list<std::pair<const char*, E>> names, const char* what) {
    const std::string text = j.get<std::string>();
    for (const auto& [n, v] : names) {
        if (text == n) return v;
    }
    throw BadController(std::string("unknown ") + what + " '" + text + "'");
}

// Keeps destinations and parameters as plain names, because the states they refer to may not have
// been read yet; Validate looks them up at the end. exitTime, duration and fixedDuration fall back
// to what a fresh AnimatorStateTransition holds, so those defaults are changed in the struct, not
// here.
AnimatorStateTransition ReadTransition(const nlohmann::json& j) {
    AnimatorStateTransition t;
    t.destinationState = j.value("to", std::string());
    t.isExit = j.value("exit", false);
    t.hasExitTime = j.value("hasExitTime", false);
    t.exitTime = j.value("exitTime", t.exitTime);
    t.duration = j.value("duration", t.duration);
    t.hasFixedDuration = j.value("fixedDuration", t.hasFixedDuration);
    t.offset = j.value("offset", 0.0f);
    t.canTransitionToSelf = j.value("canTransitionToSelf", true);
    if (auto it = j.find("conditions"); it != j.end()) {
        for (const auto& c : *it) {
            AnimatorCondition cond;
            cond.parameter = c.at("parameter").get<std::string>();
            cond.threshold = c.value("threshold", 0.0f);
            // An absent mode keeps AnimatorCondition's own default, while an unknown one rejects
            // the whole document.
            if (auto m = c.find("mode"); m != c.end()) {
                cond.mode = EnumFrom<AnimatorConditionMode>(*m,
                                                            {{"If", AnimatorConditionMode::If},
                                                             {"IfNot", AnimatorConditionMode::IfNot},
                                                             {"Greater", AnimatorConditionMode::Greater},
                                                             {"Less", AnimatorConditionMode::Less},
                                                             {"Equals", AnimatorConditionMode::Equals},
                                                             {"NotEqual", AnimatorConditionMode::NotEqual}},
                                                            "condition mode");
            }
            t.conditions.push_back(std::move(cond));
        }
    }
    return t;
}

}  // namespace

// CRC-32 over the bytes of the name, so "Run" and "run" differ. The unsigned result is returned as
// an int and may be negative: "123456789" gives 0xCBF43926, which is -873187034. A negative hash
// is therefore an ordinary value, not a "not found" mark.
int AnimatorStringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = kCrcTable[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

int AnimatorControllerParameter::nameHash() const { return AnimatorStringToHash(name); }

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    // The struct takes the parameter before the threshold, the reverse of this method's arguments.
    conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
}

// A length of 0 or more set on the state wins over the clip's; a negative one means unset. With a
// 2-second clip, -1 gives 2 but 0 gives 0. The result can be 0, so check it before dividing by it.
float AnimatorState::Length() const {
    if (length >= 0.0f) return length;
    return motion ? motion->length() : 0.0f;
}

// The destination is not looked up here, so it may name a state that is added later.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
    transitions.emplace_back();
    transitions.back().destinationState = std::move(destination);
    return transitions.back();
}

AnimatorStateTransition& AnimatorState::AddExitTransition() {
    transitions.emplace_back();
    transitions.back().isExit = true;
    return transitions.back();
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, float length, bool loop) {
    states.emplace_back();
    AnimatorState& s = states.back();
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
    anyStateTransitions.emplace_back();
    anyStateTransitions.back().destinationState = std::move(destination);
    return anyStateTransitions.back();
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    const int i = IndexOf(stateName);
    return i >= 0 ? &states[static_cast<std::size_t>(i)] : nullptr;
}

// The first match wins, which is why Validate refuses two states of one name in a layer.
int AnimatorControllerLayer::IndexOf(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Gives -1 just for a layer without states. A default name that is unset or matches no state falls
// back to state 0; Validate reports the unmatched one, so that fallback matters for controllers
// that were not validated.
int AnimatorControllerLayer::DefaultStateIndex() const {
    if (states.empty()) return -1;
    const int i = defaultState.empty() ? 0 : IndexOf(defaultState);
    return i >= 0 ? i : 0;
}

AnimatorControllerParameter& RuntimeAnimatorController::AddParameter(std::string paramName,
                                                                     AnimatorControllerParameterType type) {
    parameters_.push_back(AnimatorControllerParameter{std::move(paramName), type});
    return parameters_.back();
}

// layers_ is a deque, so appending leaves references to earlier layers usable. The first layer
// gets weight 1, later ones keep the struct's default.
AnimatorControllerLayer& RuntimeAnimatorController::AddLayer(std::string layerName) {
    layers_.emplace_back();
    layers_.back().name = std::move(layerName);
    if (layers_.size() == 1) layers_.back().defaultWeight = 1.0f;
    return layers_.back();
}

// Lists a clip once however many states share it, in the order first met. Clips are compared by
// address, so two of the same name both appear. The pointers own nothing; the states' motions keep
// the clips alive.
std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> out;
    for (const auto& layer : layers()) {
        for (const auto& s : layer.states) {
            if (s.motion && std::find(out.begin(), out.end(), s.motion.get()) == out.end()) out.push_back(s.motion.get());
        }
    }
    return out;
}

// Returns the first problem found as text, or an empty string when there is none.
std::string RuntimeAnimatorController::Validate() const {
    std::set<std::string, std::less<>> params;
    for (const auto& p : parameters()) {
        if (!params.insert(p.name).second) return "duplicate parameter '" + p.name + "'";
    }
    std::set<std::string, std::less<>> layerNames;
    for (const auto& layer : layers()) {
        if (!layerNames.insert(layer.name).second) return "duplicate layer '" + layer.name + "'";
        // State names are unique per layer, so "Run" may stand in two layers. The set is filled
        // before transitions are checked, which lets a transition lead to a state listed further
        // down.
        std::set<std::string, std::less<>> names;
        for (const auto& s : layer.states) {
            if (!names.insert(s.name).second) return "duplicate state '" + s.name + "' in layer '" + layer.name + "'";
        }
        if (!layer.defaultState.empty() && !names.contains(layer.defaultState)) {
            return "unknown default state '" + layer.defaultState + "' in layer '" + layer.name + "'";
        }
        auto check = [&](const AnimatorStateTransition& t) -> std::string {
            // An exit transition has no destination to look up, but its conditions are still
            // checked.
            if (!t.isExit && !names.contains(t.destinationState)) {
                return "unknown state '" + t.destinationState + "' in layer '" + layer.name + "'";
            }
            for (const auto& c : t.conditions) {
                if (!params.contains(c.parameter)) return "unknown parameter '" + c.parameter + "'";
            }
            return {};
        };
        for (const auto& t : layer.anyStateTransitions) {
            if (auto e = check(t); !e.empty()) return e;
        }
        for (const auto& s : layer.states) {
            if (!s.speedParameter.empty() && !params.contains(s.speedParameter)) {
                return "unknown parameter '" + s.speedParameter + "'";
            }
            for (const auto& t : s.transitions) {
                if (auto e = check(t); !e.empty()) return e;
            }
        }
    }
    return {};
}

std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::FromJson(std::string_view text,
                                                                               const ClipResolver& clips) {
    // With exceptions switched off, malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Debug::LogError("RuntimeAnimatorController: the text is not JSON");
        return nullptr;
    }
    return FromDocument(doc, clips);
}

std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::FromDocument(const nlohmann::json& doc,
                                                                               const ClipResolver& clips) {
    // Read outside the trap for the log line, so a name that is not text counts as none.
    const auto nameIt = doc.is_object() ? doc.find("name") : doc.end();
    const std::string docName = nameIt != doc.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string();
    try {
        if (!doc.is_object()) throw BadController("the document is not an object");
        if (nameIt != doc.end() && !nameIt->is_string()) throw BadController("the name is not text");
        auto ctrl = Object::Create<RuntimeAnimatorController>(docName);
        if (auto it = doc.find("parameters"); it != doc.end()) {
            for (const auto& p : *it) {
                auto& param = ctrl->AddParameter(
                    p.at("name").get<std::string>(),
                    EnumFrom<AnimatorControllerParameterType>(p.at("type"),
                                                              {{"Float", AnimatorControllerParameterType::Float},
                                                               {"Int", AnimatorControllerParameterType::Int},
                                                               {"Bool", AnimatorControllerParameterType::Bool},
                                                               {"Trigger", AnimatorControllerParameterType::Trigger}},
                                                              "parameter type"));
                if (auto d = p.find("default"); d != p.end()) {
                    // Bool and Trigger share defaultBool. JSON numbers are converted, so 2.7 for
                    // an Int is stored as 2, while text in place of a number throws and rejects
                    // the document.
                    switch (param.type) {
                    case AnimatorControllerParameterType::Float: param.defaultFloat = d->get<float>(); break;
                    case AnimatorControllerParameterType::Int: param.defaultInt = d->get<int>(); break;
                    default: param.defaultBool = d->get<bool>(); break;
                    }
                }
            }
        }
        // Unlike "parameters", the "layers" key is required, as is "states" in each layer: at
        // throws when it is missing.
        const auto& layers = doc.at("layers");
        for (const auto& l : layers) {
            // The fallback name is chosen before AddLayer appends, so layers_ is still empty for
            // the first layer. Three unnamed layers would become "Base Layer", "" and "", which
            // Validate refuses as duplicates.
            auto& layer = ctrl->AddLayer(l.value("name", ctrl->layers_.empty() ? std::string("Base Layer") : std::string()));
            layer.defaultState = l.value("defaultState", std::string());
            // Must follow AddLayer, whose weight is the fallback: 1 for the first layer.
            layer.defaultWeight = l.value("weight", layer.defaultWeight);
            for (const auto& s : l.at("states")) {
                auto& state = layer.AddState(s.at("name").get<std::string>(), s.value("length", -1.0f), s.value("loop", false));
                state.speed = s.value("speed", 1.0f);
                state.tag = s.value("tag", std::string());
                state.speedParameter = s.value("speedParameter", std::string());
                // A null motion counts as none. A named clip has to resolve, so without a resolver
                // a document that names one is rejected.
                if (auto m = s.find("motion"); m != s.end() && !m->is_null()) {
                    const std::string clipName = m->get<std::string>();
                    state.motion = clips ? clips(clipName) : nullptr;
                    if (!state.motion) throw BadController("unknown motion clip '" + clipName + "'");
                }
                if (auto t = s.find("transitions"); t != s.end()) {
                    for (const auto& tj : *t) state.transitions.push_back(ReadTransition(tj));
                }
            }
            if (auto t = l.find("anyStateTransitions"); t != l.end()) {
                for (const auto& tj : *t) layer.anyStateTransitions.push_back(ReadTransition(tj));
            }
        }
        // Validate finds nothing wrong with a controller that has no layers, so that case is
        // refused here.
        if (ctrl->layers_.empty()) throw BadController("there are no layers");
        if (auto problem = ctrl->Validate(); !problem.empty()) throw BadController(problem);
        return ctrl;
    } catch (const std::exception& e) {
        // BadController and the JSON library's own exceptions for missing keys and wrong types all
        // derive from std::exception and end here, so a half-filled controller is never returned.
        Debug::LogErrorFormat("RuntimeAnimatorController '{0}': {1}", docName, e.what());
        return nullptr;
    }
}

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base) {
    SetRuntimeAnimatorController(std::move(base));
}

// A null base is accepted: the layers become empty and parameters() falls back to this object's
// own list.
void AnimatorOverrideController::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> base) {
    base_ = std::move(base);
    Rebuild();
}

// Dropping the old entry first keeps at most one override per name. A null clip thus removes the
// override, and the original clip returns because Rebuild starts from the base again.
void AnimatorOverrideController::SetOverride(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip) {
    std::erase_if(overrides_, [&](const auto& o) { return o.first == originalClipName; });
    if (clip) overrides_.emplace_back(std::string(originalClipName), std::move(clip));
    Rebuild();
}

AnimationClip* AnimatorOverrideController::GetOverride(std::string_view originalClipName) const {
    for (const auto& [n, c] : overrides_) {
        if (n == originalClipName) return c.get();
    }
    return nullptr;
}

// Read from the base on each call, so a parameter added there shows at once, whereas a change to
// the base's layers waits for the next Rebuild.
const std::vector<AnimatorControllerParameter>& AnimatorOverrideController::parameters() const {
    return base_ ? base_->parameters() : parameters_;
}

// Replaces the whole layer list, so references into the previous layers become invalid. State
// order and names stay those of the base, which keeps state indices and name hashes the same.
void AnimatorOverrideController::Rebuild() {
    layers_ = base_ ? base_->layers() : std::deque<AnimatorControllerLayer>{};
    for (auto& layer : layers_) {
        for (auto& s : layer.states) {
            if (!s.motion) continue;
            for (const auto& [n, c] : overrides_) {
                if (n == s.motion->name()) {
                    s.motion = c;
                    // Stops after one swap. With overrides A to B and B to A, a state playing A
                    // gets B; going on would compare the new name B with the second entry and turn
                    // it back into A.
                    break;
                }
            }
        }
    }
}

}  // namespace engine

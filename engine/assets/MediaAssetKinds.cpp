// Kind loaders for sound, animation and animator-controller assets.
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetType.h"
#include "base/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

std::vector<std::shared_ptr<Object>> LoadAudio(const AssetSource& s) {
    auto clip = AudioClip::FromWav(s.name, s.bytes);
    // An empty list means failure here, as in the loaders below.
    if (!clip) return {};
    return {clip};
}

// Accepts the mode as an integer, cast directly to the enum, or as a name. "Clamp" is a second
// spelling of Once; a missing value, an unknown name or another JSON type gives Default.
AnimationWrapMode WrapModeOf(const nlohmann::json& j) {
    if (j.is_number_integer()) return static_cast<AnimationWrapMode>(j.get<int>());
    const std::string name = j.is_string() ? j.get<std::string>() : std::string();
    if (name == "Once" || name == "Clamp") return AnimationWrapMode::Once;
    if (name == "Loop") return AnimationWrapMode::Loop;
    if (name == "PingPong") return AnimationWrapMode::PingPong;
    if (name == "ClampForever") return AnimationWrapMode::ClampForever;
    return AnimationWrapMode::Default;
}

// { "length": 1.5, "frameRate": 30, "wrapMode": "Loop", "legacy": true,
//   "events": [{"time": 0.5, "functionName": "OnStep", "stringParameter": "", "floatParameter": 0,
//               "intParameter": 0}],
//   "curves": [{"path": "", "property": "localPosition.x", "keys": [[t, v], [t, v, in, out]]}] }
std::vector<std::shared_ptr<Object>> LoadAnimation(const AssetSource& s) {
    const auto doc = nlohmann::json::parse(s.bytes.begin(), s.bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(base::Format("Animation clip '{0}' is not a JSON object", s.path));
        return {};
    }
    // A document without a length passes -1 to Create, and a missing wrapMode arrives as null,
    // which WrapModeOf reads as Default.
    auto clip = AnimationClip::Create(s.name, doc.value("length", -1.0f), WrapModeOf(doc.value("wrapMode", nlohmann::json())));
    if (!clip) return {};
    try {
        if (doc.contains("frameRate")) clip->SetFrameRate(doc["frameRate"].get<float>());
        clip->SetLegacy(doc.value("legacy", true));
        for (const auto& c : doc.value("curves", nlohmann::json::array())) {
            std::vector<Keyframe> keys;
            // at throws when "keys" or "property" is missing, so both are required of a curve,
            // while "path" falls back to an empty string.
            for (const auto& k : c.at("keys")) {
                const auto v = k.get<std::vector<float>>();
                // Four numbers give time, value and both tangents; two or three use only time and
                // value, so [0.5, 2, 9] becomes Keyframe(0.5, 2). A shorter list adds no key.
                if (v.size() >= 4) {
                    keys.emplace_back(v[0], v[1], v[2], v[3]);
                } else if (v.size() >= 2) {
                    keys.emplace_back(v[0], v[1]);
                }
            }
            clip->SetCurve(c.value("path", std::string()), c.at("property").get<std::string>(), AnimationCurve(std::move(keys)));
        }
        // Each event member may be left out, but one present with the wrong type still throws and
        // ends the load.
        for (const auto& e : doc.value("events", nlohmann::json::array())) {
            clip->AddEvent({e.value("time", 0.0f), e.value("functionName", std::string()),
                            e.value("stringParameter", std::string()), e.value("floatParameter", 0.0f),
                            e.value("intParameter", 0)});
        }
    } catch (const nlohmann::json::exception& e) {
        // One bad curve or event loses the whole clip: the partly filled one is dropped, not
        // returned.
        Debug::LogError(base::Format("Animation clip '{0}': {1}", s.path, e.what()));
        return {};
    }
    return {clip};
}

// The controller document of RuntimeAnimatorController::FromJson; a state's "motion" names a clip
// found like a material's textures (the same bundle first). The asset takes the file's name.
std::vector<std::shared_ptr<Object>> LoadAnimatorController(const AssetSource& s) {
    // Views the asset's bytes without copying them, so it is valid only as long as they are.
    const std::string_view text(reinterpret_cast<const char*>(s.bytes.data()), s.bytes.size());
    // Copied so that the lambda owns its resolver instead of referring into s.
    auto resolve = s.resolve;
    auto controller = RuntimeAnimatorController::FromJson(text, [resolve](std::string_view name) {
        // With no resolver, or when the asset found is not an AnimationClip, FromJson receives
        // null for that motion.
        return resolve ? std::dynamic_pointer_cast<AnimationClip>(resolve(name, AssetType::Of<AnimationClip>())) : nullptr;
    });
    if (!controller) {
        Debug::LogError(base::Format("Animator controller '{0}' could not be read", s.path));
        return {};
    }
    controller->SetName(s.name);
    return {controller};
}

}  // namespace

void RegisterMediaAssetKinds() {
    // Makes both types known by name before the first asset loads, so typed references can find
    // them.
    AssetType::Of<AudioClip>();
    AssetType::Of<AnimationClip>();
    AssetKinds::Register("audio", LoadAudio, {".wav"});
    AssetKinds::Register("animation", LoadAnimation, {".anim.json"});
    AssetKinds::Register("animator", LoadAnimatorController, {".controller.json"});
}

}  // namespace engine

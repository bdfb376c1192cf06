#pragma once
// The library's static entry points: property tweens of transforms, named properties and any
// accessor pair, and delayed calls. Tweens made here are not running until started.
#include <memory>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/TypedTweens.h"

namespace engine {

class Tweens {
public:
    static std::shared_ptr<Vector3Tween> Position(Transform* t, const Vector3& to, float duration);
    static std::shared_ptr<Vector3Tween> LocalPosition(Transform* t, const Vector3& to, float duration);
    static std::shared_ptr<Vector3Tween> LocalScale(Transform* t, const Vector3& to, float duration);
    static std::shared_ptr<RotationTween> Rotation(Transform* t, const Quaternion& to, float duration);
    static std::shared_ptr<RotationTween> LocalRotation(Transform* t, const Quaternion& to, float duration);
    // A property registered by name on `host` (which derives from TweenProperties); an unknown
    // name logs an error and gives a tween that writes nothing.
    static std::shared_ptr<FloatTween> Float(TweenProperties* host, std::string_view property, float to,
                                             float duration);
    static std::shared_ptr<Vector3Tween> Vector3Property(TweenProperties* host, std::string_view property,
                                                         const Vector3& to, float duration);
    // Runs the action once after `seconds`, unless `context` is destroyed by then. Started.
    static std::shared_ptr<ActionTask> DelayedCall(float seconds, Tweenable::Callback action, Object* context);
    static std::shared_ptr<TweenChain> Chain() { return std::make_shared<TweenChain>(); }
    static void KillAll(const Object* target = nullptr, bool complete = false) {
        TweenRunner::Instance().KillAll(target, complete);
    }
};

}  // namespace engine

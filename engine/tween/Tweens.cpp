/*
 * Builds typed tweens over transform values and over properties looked up by name. The transform
 * entry points share one helper, whose getter and setter check a weak reference on each call; the
 * property ones reuse the accessor pair registered on the host. Both helpers end in MakeTween,
 * which sets the end value and duration and leaves the start to be read when the tween begins.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Accessors hold the transform weakly: a destroyed one reads its last value and takes no writes.
template <class TT, class T, class Get, class Set>
std::shared_ptr<TT> OnTransform(Transform* t, const T& to, float duration, Get get, Set set) {
    Ref<Transform> ref(t);
    // Held by shared_ptr because std::function may copy the getter: the copies then share one
    // cache, and the const lambda can still write to it. Seeding it here covers a transform
    // destroyed before the first read; a null `t` gives T{}.
    auto last = std::make_shared<T>(t ? get(*t) : T{});
    auto tw = MakeTween<TT, T>(
        [ref, get, last]() -> T { return ref ? (*last = get(*ref.get())) : *last; },
        [ref, set](const T& v) {
            // Tested at each write, since the transform can be destroyed between two steps.
            if (Transform* tr = ref.get()) set(*tr, v);
        },
        to, duration);
    tw->SetTarget(t ? t->gameObject() : nullptr);
    return tw;
}

template <class TT, class T>
std::shared_ptr<TT> OnProperty(const TweenProperties::Property<T>* p, std::string_view name, const T& to,
                               float duration) {
    if (p == nullptr) {
        Debug::LogError("[Tweens] no tweenable property named " + std::string(name));
        // With empty accessors, OnBegin leaves the start at T{} and WriteAt computes values
        // without storing them outside the tween, so callers can still chain calls on the result.
        return MakeTween<TT, T>(nullptr, nullptr, to, duration);
    }
    return MakeTween<TT, T>(p->get, p->set, to, duration);
}

}  // namespace

std::shared_ptr<Vector3Tween> Tweens::Position(Transform* t, const Vector3& to, float duration) {
    return OnTransform<Vector3Tween>(t, to, duration, [](Transform& tr) { return tr.position(); },
                                     [](Transform& tr, const Vector3& v) { tr.SetPosition(v); });
}

std::shared_ptr<Vector3Tween> Tweens::LocalPosition(Transform* t, const Vector3& to, float duration) {
    return OnTransform<Vector3Tween>(t, to, duration, [](Transform& tr) { return tr.localPosition(); },
                                     [](Transform& tr, const Vector3& v) { tr.SetLocalPosition(v); });
}

std::shared_ptr<Vector3Tween> Tweens::LocalScale(Transform* t, const Vector3& to, float duration) {
    return OnTransform<Vector3Tween>(t, to, duration, [](Transform& tr) { return tr.localScale(); },
                                     [](Transform& tr, const Vector3& v) { tr.SetLocalScale(v); });
}

std::shared_ptr<RotationTween> Tweens::Rotation(Transform* t, const Quaternion& to, float duration) {
    return OnTransform<RotationTween>(t, to, duration, [](Transform& tr) { return tr.rotation(); },
                                      [](Transform& tr, const Quaternion& q) { tr.SetRotation(q); });
}

std::shared_ptr<RotationTween> Tweens::LocalRotation(Transform* t, const Quaternion& to, float duration) {
    return OnTransform<RotationTween>(t, to, duration, [](Transform& tr) { return tr.localRotation(); },
                                      [](Transform& tr, const Quaternion& q) { tr.SetLocalRotation(q); });
}

std::shared_ptr<FloatTween> Tweens::Float(TweenProperties* host, std::string_view property, float to, float duration) {
    // A null host takes the same path as an unknown name: the error is logged and the result is
    // non-null.
    return OnProperty<FloatTween>(host ? host->FindFloatProperty(property) : nullptr, property, to, duration);
}

std::shared_ptr<Vector3Tween> Tweens::Vector3Property(TweenProperties* host, std::string_view property,
                                                      const Vector3& to, float duration) {
    return OnProperty<Vector3Tween>(host ? host->FindVector3Property(property) : nullptr, property, to, duration);
}

std::shared_ptr<ActionTask> Tweens::DelayedCall(float seconds, Tweenable::Callback action, Object* context) {
    return ActionTask::Delay(seconds, std::move(action), context);
}

}  // namespace engine

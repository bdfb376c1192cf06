/*
 * Shakes an object by adding a random offset to values recorded once. Begin sets the limit and
 * timing; each sample runs ApplyFactor, which draws the offset, then ApplyShake, which adds it for
 * the chosen type and space. Adding to the recorded base, not to the current value, keeps offsets
 * from piling up.
 */
#include "runtime/tweens/uTweenShake.h"

#include "base/Random.h"

namespace uTools {

using engine::Vector3;

uTweenShake* uTweenShake::Begin(engine::GameObject* go, const Vector3& limit, float duration, float delay) {
    uTweenShake* tw = uTweener::Begin<uTweenShake>(go, duration);
    if (tw == nullptr) return nullptr;
    tw->limit = limit;
    tw->SetDuration(duration);
    tw->SetDelay(delay);
    tw->EndIfInstant(duration);
    return tw;
}

engine::Transform* uTweenShake::target() {
    // The base is recorded on first use, not when Begin sets the limit, so moving the object
    // before the first sample moves the centre of the shake.
    if (!captured_) {
        captured_ = true;
        target_ = transform();
        engine::Transform* t = target_.get();
        baseLocalPosition_ = t->localPosition();
        basePosition_ = t->position();
        baseLocalScale_ = t->localScale();
        baseLocalEulerAngles_ = t->localEulerAngles();
        baseEulerAngles_ = t->eulerAngles();
    }
    return target_.get();
}

bool uTweenShake::IsPlainTransform() {
    // The cast is done on the first call and its answer kept for later samples.
    if (!plainKnown_) {
        plainKnown_ = true;
        rectTransform_ = dynamic_cast<engine::RectTransform*>(target());
        isPlainTransform_ = !rectTransform_;
    }
    return isPlainTransform_;
}

void uTweenShake::ApplyFactor(float f, bool) {
    // The share of the limit still in play: at 0.5 a limit of 10 draws from -5 to 5, and at 1 the
    // offset is zero.
    const float a = 1.0f - f;
    auto& rng = base::Random::Default();
    const float x = rng.Range(-a * limit.x, a * limit.x);
    const float y = rng.Range(-a * limit.y, a * limit.y);
    const float z = rng.Range(-a * limit.z, a * limit.z);
    value_ = {x, y, z};
    ApplyShake();
}

void uTweenShake::ApplyShake() {
    engine::Transform* t = target();
    if (t == nullptr) return;
    if (shakeType == eShake::Scale) {
        // Added, not multiplied: a base of 2 and an offset of 0.5 give 2.5.
        t->SetLocalScale(baseLocalScale_ + value_);
    } else if (shakeType != eShake::Position) {
        if (space == engine::Space::Self) {
            t->SetLocalEulerAngles(baseLocalEulerAngles_ + value_);
        } else {
            t->SetEulerAngles(baseEulerAngles_ + value_);
        }
    } else if (space == engine::Space::Self) {
        shakenPosition_ = baseLocalPosition_ + value_;
        if (IsPlainTransform()) {
            t->SetLocalPosition(shakenPosition_);
        } else if (auto* rt = rectTransform_.get()) {
            // The z offset is dropped, so depth stays as it was.
            rt->SetAnchoredPosition({shakenPosition_.x, shakenPosition_.y});
        }
    } else {
        shakenPosition_ = basePosition_ + value_;
        if (IsPlainTransform()) {
            t->SetPosition(shakenPosition_);
        } else if (auto* rt = rectTransform_.get()) {
            rt->SetAnchoredPosition3D(shakenPosition_);
        }
    }
}

}  // namespace uTools

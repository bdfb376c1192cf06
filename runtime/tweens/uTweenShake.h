#pragma once
// Shakes the position, rotation or scale of its object around a base recorded once, with an
// offset per axis that shrinks from `limit` to nothing as the factor goes from 0 to 1.
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "runtime/tweens/uTweener.h"

namespace uTools {

enum class eShake : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };

class uTweenShake : public uTweener {
public:
    static uTweenShake* Begin(engine::GameObject* go, const engine::Vector3& limit, float duration = 1.0f,
                              float delay = 0.0f);
    void SetShakeType(eShake type) { shakeType = type; }
    // Resolving it the first time records the base values.
    engine::Transform* target();
    const engine::Vector3& value() const { return value_; }
    void SetValue(const engine::Vector3& v) {
        value_ = v;
        ApplyShake();
    }

    engine::Vector3 limit = engine::Vector3::zero();
    engine::Space space = engine::Space::Self;
    eShake shakeType = eShake::Position;

protected:
    void ApplyFactor(float v, bool finished) override;

private:
    bool IsPlainTransform();
    void ApplyShake();

    engine::Ref<engine::Transform> target_;
    bool captured_ = false;
    engine::Vector3 baseLocalPosition_ = engine::Vector3::zero();
    engine::Vector3 basePosition_ = engine::Vector3::zero();
    engine::Vector3 baseLocalScale_ = engine::Vector3::one();
    engine::Vector3 baseLocalEulerAngles_ = engine::Vector3::zero();
    engine::Vector3 baseEulerAngles_ = engine::Vector3::zero();
    engine::Vector3 value_ = engine::Vector3::zero();
    bool plainKnown_ = false;
    engine::Ref<engine::RectTransform> rectTransform_;
    bool isPlainTransform_ = true;
    engine::Vector3 shakenPosition_ = engine::Vector3::zero();
};

}  // namespace uTools

/*
 * Holds the range settings beside the collider built from them; writing a field directly changes
 * no volume until ApplyRange runs.
 */
#pragma once
// A map node's trigger volume, a sphere or a box sized in world units whatever the node's scale.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Collider;
}

enum class eNodeRangeType : std::int32_t { Circle = 0, Box = 1 };

class NodeRange : public engine::Behaviour {
public:
    void SetRangeLength(float length, float lengthY, float lengthZ);
    float GetRangeLength() const { return m_RangeLength; }
    void SetRangeType(int type);
    void SetForwardAngle(float degrees) { m_fForwardAngle = degrees; }
    void ReCreateCollider();
    void RemoveCollider();
    void ApplyRange();

    engine::Collider* Collider() const { return m_Collider.get(); }

    // The sphere's diameter, or the box's size along z.
    float m_RangeLength = 10.0f;
    // The box's size along x; without it no box is built.
    float m_RangeLengthY = 10.0f;
    float m_RangeLengthZ = 10.0f;
    eNodeRangeType m_RangeType = eNodeRangeType::Circle;
    // May be a collider that was already on the object, which RemoveCollider then destroys as
    // well.
    engine::Ref<engine::Collider> m_Collider;
    engine::Color m_Color = engine::Color::cyan();
    float m_fForwardAngle = 0.0f;
};

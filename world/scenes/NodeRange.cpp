/*
 * Turns a node's range lengths and type into one trigger collider on its object. The setters store
 * their values and lead to ApplyRange, which adopts a collider already there, swaps it if the
 * shape is wrong, and divides the sizes by the node's scale. RemoveCollider drops the volume but
 * keeps the lengths, so a later ApplyRange can build it again.
 */
#include "world/scenes/NodeRange.h"

#include <cmath>

#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

void NodeRange::SetRangeLength(float length, float lengthY, float lengthZ) {
    m_RangeLength = length;
    m_RangeLengthY = lengthY;
    m_RangeLengthZ = lengthZ;
    // The length gates both shapes: a box with a positive width still loses its volume when the
    // length is zero or less.
    if (length > 0.0f) {
        ApplyRange();
    } else {
        RemoveCollider();
    }
}

void NodeRange::SetRangeType(int type) {
    const auto t = static_cast<eNodeRangeType>(type);
    if (t == m_RangeType) return;
    m_RangeType = t;
    ApplyRange();
}

void NodeRange::ReCreateCollider() {
    RemoveCollider();
    ApplyRange();
}

void NodeRange::RemoveCollider() {
    if (!m_Collider) return;
    // Destroyed at once, so that the GetComponent in ApplyRange cannot pick the same collider up
    // again during ReCreateCollider.
    engine::Object::DestroyImmediate(m_Collider.get());
    m_Collider = nullptr;
}

void NodeRange::ApplyRange() {
    if (!m_Collider) m_Collider = gameObject()->GetComponent<engine::Collider>();
    // The magnitude: a mirrored node keeps a positive size, and a flat one would get an
    // infinite volume.
    const float s = std::fabs(transform()->lossyScale().x);
    if (s == 0.0f || !std::isfinite(s)) {
        DebugLog::LogErrorFormat("[NodeRange]{0} has a zero scale, no range volume", gameObject()->name());
        return;
    }
    const bool sphere = m_RangeType == eNodeRangeType::Circle && m_RangeLength > 0.0f;
    const bool box = !sphere && m_RangeLengthY > 0.0f;
    if (sphere) {
        auto* current = dynamic_cast<engine::SphereCollider*>(m_Collider.get());
        if (!current) {
            RemoveCollider();
            current = gameObject()->AddComponent<engine::SphereCollider>();
        }
        // The length is a diameter: 6 on a scale of 2 gives a local radius of 1.5.
        current->SetRadius(m_RangeLength * 0.5f / s);
        m_Collider = current;
    } else if (box) {
        auto* current = dynamic_cast<engine::BoxCollider*>(m_Collider.get());
        if (!current) {
            RemoveCollider();
            current = gameObject()->AddComponent<engine::BoxCollider>();
        }
        // The lengths go to x, y and z in the order Y, Z, length, so lengths of 4, 2 and 3 make a
        // box of (2, 3, 4) at scale 1.
        current->SetSize(engine::Vector3(m_RangeLengthY, m_RangeLengthZ, m_RangeLength) / s);
        m_Collider = current;
    }
    if (m_Collider) m_Collider->SetIsTrigger(true);
}

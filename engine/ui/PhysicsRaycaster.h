#pragma once

#include "engine/physics/Physics.h"
#include "engine/ui/Raycaster.h"

namespace engine {

// Ray casts pointers into the 3D colliders seen by the camera on its object, so scene objects
// take pointer events through the event system like UI graphics do. The ray runs from the near
// to the far plane through the pointer; colliders on layers outside the camera's culling mask
// and this caster's event mask are not hit. Hits come out nearest first.
class PhysicsRaycaster : public BaseRaycaster {
public:
    PhysicsRaycaster() = default;

    // The camera on this object, or null (no camera: nothing is hit).
    Camera* eventCamera() const override;
    int eventMask() const { return eventMask_; }
    void SetEventMask(int mask) { eventMask_ = mask; }
    // The camera's culling mask and the event mask together.
    int finalEventMask() const;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

private:
    int eventMask_ = Physics::AllLayers;
};

}  // namespace engine

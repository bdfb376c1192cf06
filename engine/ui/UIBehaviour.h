#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;
class Canvas;

// Base of the UI components: a behaviour with the UI's notifications.
class UIBehaviour : public Behaviour {
public:
    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // The object's rectangle, or null while the object has a plain transform.
    RectTransform* rectTransform() const;

    // The object's rectangle (or one above it that it stretches with) changed size, anchors or pivot.
    virtual void OnRectTransformDimensionsChange() {}

protected:
    UIBehaviour() = default;
};

}  // namespace engine

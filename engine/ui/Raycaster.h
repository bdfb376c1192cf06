#pragma once

#include <climits>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;

// Something the event system ray casts pointers against. Enabled raycasters are listed in the
// order they were enabled.
class BaseRaycaster : public UIBehaviour {
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const = 0;
    // Ranks raycasters of different cameras/canvases: higher is in front.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // Results of raycasters with the same root compare by depth.
    virtual const Object* sortingRoot() const { return this; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<BaseRaycaster*>& GetRaycasters();

protected:
    BaseRaycaster() = default;
};

// Ray casts against the graphics of its canvas (nested canvases without a raycaster of their
// own included). A graphic is hit when it is a raycast target, is drawn, contains the point,
// passes the filters above it (canvas groups, masks) and, with ignoreReversedGraphics, faces the
// camera. Hits come out front-most first (highest depth).
class GraphicRaycaster : public BaseRaycaster {
public:
    GraphicRaycaster() = default;

    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool v) { ignoreReversedGraphics_ = v; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    // Overlay canvases come before camera and world canvases, then by their sorting order.
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const Object* sortingRoot() const override;

private:
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine

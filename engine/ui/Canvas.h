#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The area UI is laid out and drawn in. A root canvas in a screen-space mode drives its own
// rectangle: it covers the screen (overlay: in pixels at z 0; camera mode: on the plane
// `planeDistance` in front of the camera), its size is the screen size over scaleFactor and its
// scale is scaleFactor (overlay) or the world size of one canvas unit (camera mode). A camera-mode
// canvas without a camera behaves as an overlay. World-space canvases are left where they are.
// Nested canvases take scaleFactor and the mode from the root; they may override the sorting.
class Canvas : public UIBehaviour {
public:
    Canvas() = default;
    ~Canvas() override;

    RenderMode renderMode() const { return rootCanvas()->renderMode_; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return rootCanvas()->worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    // The root's factor for nested canvases; setting it on a nested canvas is ignored.
    float scaleFactor() const { return rootCanvas()->scaleFactor_; }
    void SetScaleFactor(float f);
    float referencePixelsPerUnit() const { return rootCanvas()->referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    bool pixelPerfect() const { return pixelPerfect_; }
    void SetPixelPerfect(bool v) { pixelPerfect_ = v; }

    // Sorting: a root canvas always uses its own; a nested one only with overrideSorting.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    // The canvas whose sorting applies to this one's content.
    const Canvas* sortingCanvas() const;

    bool isRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas* rootCanvas() const;
    // The screen rectangle of the canvas in pixels (screen-space modes), else its world rect.
    Rect pixelRect() const;
    // The camera pointer positions are converted with: null for overlay canvases.
    Camera* eventCamera() const;

    // Drives the rectangle of a root screen-space canvas now (the UI pass does this every frame).
    void UpdateCanvasRect();

    // Runs the UI pass now: scalers, canvas rectangles, layout, graphics.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool pixelPerfect_ = false;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    int sortingLayerID_ = 0;
};

}  // namespace engine

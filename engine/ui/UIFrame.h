#pragma once

namespace engine {

class CanvasScaler;
class Graphic;
class RectTransform;
class UIBehaviour;

// The UI pass of the frame, hooked at Runtime phase AfterLateUpdate (after every LateUpdate,
// before the GUI): canvas scalers apply the screen size, root canvases drive their rectangles,
// layout roots are rebuilt, then graphics with stale meshes rebuild them. Components register
// here while enabled; the hook is installed by the first UI component enabled.
class UIFrame {
public:
    static void EnsureHooked();
    static void RunNow();

    static void Register(CanvasScaler* scaler);
    static void Unregister(CanvasScaler* scaler);
    // Layout groups and size fitters.
    static void RegisterLayout(UIBehaviour* controller);
    static void UnregisterLayout(UIBehaviour* controller);
    static void QueueLayoutRoot(RectTransform* root);
    static void MarkGraphicDirty(Graphic* graphic);
    static void ForgetGraphic(Graphic* graphic);
};

}  // namespace engine

#pragma once
// A UI element the user drags across the screen while the object with a collider under the
// pointer (the swept object) is reported to the scripts at every change.
#include "core/LuaValue.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "lua/LuaRef.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class UIDragCtrl : public engine::UIBehaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    static constexpr float kSweepLength = 1000.0f;

    // Layers the sweep tests; empty finds nothing.
    int SweepLayer = 0;
    // Pointer positions are measured in its local space; the UI canvas's rectangle by default.
    engine::Ref<engine::RectTransform> Viewport;
    // true: 2D point overlap through the UI camera; false: 3D ray cast through the scene camera.
    bool UseUICamera = false;
    // First argument of every callback, handed back untouched.
    AppFramework::LuaValue FstParam;
    // (FstParam, swept transform or nil), (FstParam), (FstParam).
    lua::LuaFunction OnSweepObject;
    lua::LuaFunction OnDragEnd;
    lua::LuaFunction OnDragBegin;
    // The element's anchored position at the last begin-drag.
    engine::Vector2 BeginPosition;

    // The UI camera with UseUICamera, else the scene camera.
    engine::Camera* RayCamera();
    // The camera module's camera (found once, kept until destroyed), else the main camera.
    engine::Camera* SceneCamera();

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    engine::Transform* sweptObject() const { return sweptObject_.get(); }

private:
    // The collider's transform under the pointer through `cam`, or none.
    engine::Transform* Sweep(engine::Camera* cam, const engine::Vector2& screen) const;

    engine::Ref<engine::RectTransform> selfRect_;
    engine::Ref<engine::Camera> cachedSceneCamera_;
    engine::Vector2 pressLocalPoint_;
    engine::Ref<engine::Transform> sweptObject_;
};

#pragma once
// Look-around for map scenes: a drag shifts the follow camera's look-at offset inside a rectangle
// of the map while the camera keeps following its target; a tap is cast into the scene and
// reported with the object it hit. A plain record driven by its owner (Begin, End, bounds).
#include <memory>
#include <vector>

#include "base/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TypedTweens.h"
#include "lua/Delegate.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class GesmoPanRecognizer;
class GesmoTapRecognizer;
class HeadLookCamera;
class HeadLookCameraConfig;
class HeadLookCameraConfigObj;

class MapCameraCtrl {
public:
    using TapFunc = lua::Delegate<void(engine::GameObject*)>;
    using PanFunc = lua::Delegate<void(float, float)>;
    using CompleteFunc = engine::Vector3Tween::TweenCallback;

    MapCameraCtrl();
    ~MapCameraCtrl();
    // The recognisers' handlers point at this record.
    MapCameraCtrl(const MapCameraCtrl&) = delete;
    MapCameraCtrl& operator=(const MapCameraCtrl&) = delete;

    void Begin();
    void End();
    // x, z pairs; false (corners untouched) when the array does not hold whole pairs.
    bool InitSceneBound(const std::vector<float>& points);
    void CameraFollowTarget(engine::Transform* target);
    std::shared_ptr<engine::Vector3Tween> MoveCameraOffset(const engine::Vector3& offset, float duration,
                                                           CompleteFunc onComplete);
    static engine::Vector3 Clamp(const engine::Vector3& value, const engine::Vector3& min, const engine::Vector3& max);

    HeadLookCameraConfig* HeadLook() const;
    engine::Camera* SceneCamera();

    // The recognisers' handlers; the gesture hub calls them.
    void OnDrag(engine::Vector2 delta, bool onUI);
    void OnTap(engine::Vector2 screenPoint, bool onUI);

    int EventLayer = 0;
    float DragSpeed = 0.008f;
    engine::Vector3 _playerLookPoint{0.0f, 1.0f, 0.0f};
    TapFunc OnTapAction;
    PanFunc OnPanAction;
    float _pathDistance = 0.0f;
    std::shared_ptr<GesmoTapRecognizer> _tapRecognizer;
    std::shared_ptr<GesmoPanRecognizer> _panRecognizer;
    engine::Ref<engine::Camera> _sceneCam;
    engine::Ref<HeadLookCameraConfigObj> _headLookObj;
    engine::Ref<HeadLookCamera> _camFollow;
    engine::Ref<engine::Transform> Target;
    engine::Quaternion _dragRot;
    engine::Vector3 BoundsOffset;
    engine::Vector3 _minCorner;
    engine::Vector3 _maxCorner;

private:
    base::EventHandle m_TapHandle, m_PanHandle;
};

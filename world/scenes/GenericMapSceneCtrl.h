#pragma once
// The simple map scenes: the map camera's touch handling runs exactly while this controller is
// enabled, and its bounds come from two corner markers of the map.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "world/cameras/MapCameraCtrl.h"

namespace engine {
class Transform;
}

class GenericMapSceneCtrl : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetRayActions(MapCameraCtrl::TapFunc onTap, MapCameraCtrl::PanFunc onPan);

    std::shared_ptr<MapCameraCtrl> CameraCtrl = std::make_shared<MapCameraCtrl>();
    engine::Ref<engine::Transform> ModelRoot;
    engine::Ref<engine::Transform> _PointLB;
    engine::Ref<engine::Transform> _PointRT;
};

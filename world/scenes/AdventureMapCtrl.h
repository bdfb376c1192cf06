#pragma once
// The adventure world map: the camera rides one authored curve, a sideways drag moves it along
// the curve and it glides there; a tap reports the name of the object under the finger.
// `DungeonMapPect` marks the map's areas with a number the scripts read.
#include <memory>

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "lua/LuaRef.h"

namespace engine {
class Camera;
}
class BezierCurve;
class CameraModule;
class GesmoPanRecognizer;
class GesmoTapRecognizer;

class AdventureMapCtrl : public engine::Behaviour {
public:
    AdventureMapCtrl();
    ~AdventureMapCtrl() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    float CurvePect() const { return m_CurvePect; }
    void SetCurvePect(float pect) { m_CurvePect = pect; }
    void InitCallback(lua::LuaFunction tapFunc, lua::LuaTable self);
    // Advances the smoothing: every call moves the shown position on.
    void GetCurrentCamPosAndRot(engine::Vector3& pos, engine::Quaternion& rot);
    void SetEnableTap(bool on);

    // The recognisers' handlers.
    void OnDrag(float deltaX, bool onUI);
    void OnTap(engine::Vector2 screenPoint, bool onUI);

    bool TapRegistered() const { return m_TapRegistered; }
    GesmoPanRecognizer* PanRecognizer() const { return m_PanRecognizer.get(); }
    GesmoTapRecognizer* TapRecognizer() const { return m_TapRecognizer.get(); }

    bool IsCanMoveCamera = false;
    CameraModule* m_CameraModule = nullptr;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<BezierCurve> m_Curve;
    float m_CurvePect = 0.0f;
    float m_PanScale = 1000.0f;
    float m_LerpSpeed = 5.0f;
    float m_CurCurvePect = 0.0f;

private:
    std::shared_ptr<GesmoPanRecognizer> m_PanRecognizer;
    std::shared_ptr<GesmoTapRecognizer> m_TapRecognizer;
    base::EventHandle m_PanHandle, m_TapHandle;
    lua::LuaFunction m_TapFunc;
    lua::LuaTable m_TapFuncSelf;
    bool m_TapRegistered = false;
};

class DungeonMapPect : public engine::Behaviour {
public:
    float AreaPect() const { return m_AreaPect; }

    float m_AreaPect = -1.0f;
};

#pragma once
// The challenge layer of the world map: takes the camera from the curve camera to a boss anchor
// and back, and reports taps on the boss objects while it is on.
#include <memory>
#include <string>

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "lua/LuaRef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class AdventureMapCtrl;
class CameraModule;
class GesmoTapRecognizer;
class LerpMoveCamera;

class AdvChallengeCtrl : public engine::Behaviour {
public:
    // The boss colliders' layer.
    static constexpr int kBossLayerMask = 1 << 17;

    AdvChallengeCtrl();
    ~AdvChallengeCtrl() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Focus(int bossId, bool immediate);
    void Back();
    void Reset();
    engine::Transform* GetBossAnchor(int bossId) const;
    void SetEnableCtrl(bool on);

    void OnTap(engine::Vector2 screenPoint, bool onUI);
    GesmoTapRecognizer* TapRecognizer() const { return m_TapRecognizer.get(); }

    engine::Ref<AdventureMapCtrl> m_kMapCtrl;
    engine::Ref<engine::GameObject> m_kMapFuncEnter;
    engine::Ref<engine::Transform> m_kBossAnchors;
    engine::Ref<LerpMoveCamera> m_kCamLerp;
    lua::LuaTable LuaSelf;
    lua::LuaFunction TapAction;
    CameraModule* m_CameraModule = nullptr;
    engine::Ref<AdventureMapCtrl> m_OverviewMap;
    bool m_ReenableMapOnArrive = false;
    bool m_IsFocused = false;
    engine::Vector3 m_SavedCameraPos;
    engine::Quaternion m_SavedCameraRot{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> m_FocusAnchor;

private:
    void OnArrive();
    LerpMoveCamera* Lerp();

    std::shared_ptr<GesmoTapRecognizer> m_TapRecognizer;
    base::EventHandle m_TapHandle;
    engine::Ref<LerpMoveCamera> m_HookedLerp;
};

/*
 * Declares the home's control, a doll scene with a single own character and a static instance. The
 * character is replaced through CreateHomePlayer and removed through ReleaseObj, and tapped names
 * leave through a delegate that may stay unset.
 */
#pragma once
// The player's home: the own character standing at the room's origin, and taps on the room's
// furniture reported to the scripts by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "lua/Delegate.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneDollBase.h"

class GameHomeSceneControl : public SceneDollBase {
public:
    using ClickFunc = lua::Delegate<void(std::string)>;

    static GameHomeSceneControl* GetInst();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // `nickname` and `pos` are accepted but have no effect.
    void CreateHomePlayer(const std::string& model, int scale, int id, const std::string& nickname,
                          const engine::Vector3& pos);
    void ReleaseObj();
    void ResetModelShadowCaster();
    void SetCanHideObjShowState(bool show, bool withPlayer);
    void AddExcludeOnUIModuleList(const std::string& name);
    void OnClickObjFunc(const std::vector<engine::RaycastHit>& hits);
    // Null before the first CreateHomePlayer and after ReleaseObj.
    PlayerMoveController* OwnMoveCtrl() const { return m_OwnMoveCtrl.get(); }

    engine::Ref<engine::Transform> m_OwnHeroRoot;
    engine::Ref<engine::Transform> m_SceneObjsRoot;
    ClickFunc GetClickObjFun;
    std::string ClickObjParam;
    // Both tap limits are read when the recognizer is built in OnEnable.
    float m_TapMaxTime = 0.5f;
    float m_TapMaxMoveCm = 5.0f;
    // Static, so the value outlives the control and is still there on the next visit.
    static inline bool isFirstEnterHome = true;

private:
    void OnTap();
    void OnHomePlayerLoaded(DollControl* doll);

    // Empty when there is no character; the methods that use it test for that.
    engine::Ref<PlayerMoveController> m_OwnMoveCtrl;
    std::shared_ptr<GesmoTapRecognizer> m_TapRecognizer;
    engine::Ref<engine::Camera> m_RayCamera;
    static inline engine::Ref<GameHomeSceneControl> s_Inst;
};

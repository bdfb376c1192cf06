/*
 * Declares the guild hall's control, a doll scene reached through one static instance. Scripts
 * create and steer players by id, register walk points by key and set the callbacks, which may
 * stay unset. Players, walk points and the instance are held as Refs, so a lookup can find an
 * entry whose object is gone.
 */
#pragma once
// The guild hall: the guild's members (the own player among them) stand and wander between walk
// points the scripts register; a tap reports the name of the object tapped.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "lua/Delegate.h"
#include "ui/input/gestures/GesmoRecognizers.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneDollBase.h"

class GameGuildSceneControl : public SceneDollBase {
public:
    using ClickFunc = lua::Delegate<void(std::string)>;
    using PanLeftFunc = lua::Delegate<void(engine::Vector2)>;

    static GameGuildSceneControl* GetInst();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Replaces a player that already has this id. `scale` is a percentage, and `randomWalk` is
    // ignored for the own player.
    void CreateOtherPlayer(const std::string& model, int scale, int id, const std::string& nickname,
                           const engine::Vector3& pos, bool randomWalk, int headOffset, bool isOwn);
    void RemoveOnePlayer(int id);
    void RemoveAllPlayer();
    bool OnePlayerGoto(int id, const engine::Vector3& pos);
    bool OnePlayerGotoObj(int id, engine::GameObject* obj);
    void SetOnePlayerHeadWord(int id, const std::string& text, float seconds, bool turnWithCamera);
    void ModifyPlayerNickName(int id, const std::string& nickname);
    static std::pair<bool, engine::Vector3> RandomPoint(const engine::Vector3& centre, float radius);
    static std::pair<bool, engine::Vector3> RandomPoint(const engine::Vector3& centre) {
        return RandomPoint(centre, RandomPointRadius);
    }
    void RandomWalk(PlayerMoveController* ctrl);
    void SetSceneObjPos(int key, engine::Transform* t);
    std::pair<bool, engine::Vector3> GetSceneObjPos(int key) const;
    void OnClickObjFunc(const std::vector<engine::RaycastHit>& hits);
    void AddExcludeOnUIModuleList(const std::string& name);
    void SetPanLeftCallbackFunc(PanLeftFunc f) { m_PanLeftFunc = std::move(f); }
    // Both values are handed to the UI test at each tap, so a change counts from the next tap on.
    void SetJoyStickUIPenetrateArea(float width, float height) {
        m_PenetrateAreaWidth = width;
        m_PenetrateAreaHeight = height;
    }
    void Release();
    PlayerMoveController* FindPlayer(int id) const;

    engine::Ref<engine::Transform> m_OtherHeroRoot;
    // Speed and acceleration are applied when a player is created; changing them leaves the
    // players already in the hall as they are.
    float PlayerMoveSpeed = 8.0f;
    float PlayerMoveAcceleration = 100.0f;
    float PlayerMoveAniSpeed = 1.0f;
    bool IsCanJoyStickUntilAutoGoto = true;
    ClickFunc GetClickObjFun;
    // The name last passed to `GetClickObjFun`; it is kept between taps.
    std::string ClickObjParam;
    // The two tap limits are read when the recognizer is built, so a change takes effect after the
    // next disable and enable.
    float m_TapMaxTime = 0.5f;
    float m_TapMaxMoveCm = 5.0f;
    float m_PenetrateAreaWidth = 0.4f;
    float m_PenetrateAreaHeight = 0.8f;
    // Measured in the units of the touch location; a drag has to exceed it, not just reach it.
    float m_PadDragThreshold = 1.0f;
    // Shared by all callers of the one-argument RandomPoint.
    static inline float RandomPointRadius = 3.0f;

private:
    void OnTap();
    void OnTouchPad();

    std::map<int, engine::Ref<PlayerMoveController>> m_PlayerDict;
    std::map<int, engine::Ref<engine::Transform>> m_SceneObjPosDict;
    std::shared_ptr<GesmoTapRecognizer> m_TapRecognizer;
    std::shared_ptr<GesmoTouchPadRecognizer> m_TouchPadRecognizer;
    // Meaningful while `m_IsPadTouchStarted` is true; reset to zero when the touch completes.
    engine::Vector2 m_PadTouchStart;
    bool m_IsPadTouchStarted = false;
    PanLeftFunc m_PanLeftFunc;
    engine::Ref<engine::Camera> m_RayCamera;
    engine::Ray m_TapRay;
    std::vector<engine::RaycastHit> m_TapHits;

    static inline engine::Ref<GameGuildSceneControl> s_Inst;
};

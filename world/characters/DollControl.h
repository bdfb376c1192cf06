#pragma once
// A character placed in a scene or a UI view: the doll object (this component, its pose, an
// optional agent and capsule) and the pooled model with its actor controller, which the resource
// facade spawns under the actor root and which follows the doll's pose every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include "battle/OrbitActorCtrl.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"

enum class DollTypeEnum : std::int32_t {
    None = 0,
    Player = 1,
    Pet = 2,
    Monster = 3,
    Treasure = 4,
    ExploreArea = 5,
    OtherPlayer = 6,
    OtherTarget = 7,
    UIShow = 8,
    UIShowRt = 9,
    Npc = 10,
};

class DollControl : public engine::Behaviour {
public:
    using LoadCallback = std::function<void(DollControl*)>;

    // ---- creators
    static DollControl* CreateDollAsync(const std::string& modelName, int modelScale, const std::string& objName,
                                        engine::Transform* parent, const engine::Vector3& localPos,
                                        const engine::Vector3& localEuler, DollTypeEnum type, bool withAgent,
                                        bool uiShow, bool withCollider, LoadCallback callback, bool withRT = false,
                                        int rtWidth = 500, int rtHeight = 500);
    // The model's pool must exist already; no resource reference is taken.
    static DollControl* CreateDoll(const std::string& modelName, int modelScale, const std::string& objName,
                                   engine::Transform* parent, DollTypeEnum type, bool withAgent, bool uiShow,
                                   bool withCollider);

    // ---- engine hooks
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations
    void TryReCreateDoll(const std::string& modelName, int modelScale, LoadCallback callback);
    void SetBornPos(const engine::Vector3& pos, float yaw);
    void SetPosRot(const engine::Vector3& pos, const engine::Quaternion& rot, bool agentOff);
    void SetPosRotScale(const engine::Vector3& pos, const engine::Quaternion& rot, const engine::Vector3& scale);
    void SetRot(const engine::Vector3& euler);
    void SetPosOffset(const engine::Vector3& offset);
    void SetCustomCtrlModel(bool custom, bool syncNow);
    void SetModelActive(bool active);
    void SetLayerID(std::string_view layerName);
    void SetLayerID(int layer);
    void SetImageRT(engine::RawImage* image, bool enableMask);
    void SetRTWidthAndHeight(int width, int height);
    void SetActorCtrl(OrbitActorCtrl* actor);
    void Release();
    void DeleteModel();
    void Die(bool goldBox);
    void CopyPoseToModel();

    // ---- read-only views
    engine::GameObject* DollObj() const { return m_DollObj.get(); }
    engine::GameObject* ModelObj() const { return m_ModelObj.get(); }
    engine::NavMeshAgent* NavAgent() const { return m_NavAgent.get(); }
    engine::Animation* AniCtrl() const { return m_AniCtrl.get(); }
    // The model's actor controller, looked up on the model when not known yet.
    OrbitActorCtrl* ActorCtrl();
    engine::GameObject* TextureRTObj() const;
    engine::RenderTexture* RenderTexture() const { return m_RenderTexture.get(); }
    bool ReleasePending() const { return m_ReleasePending; }
    int LoadRequestId() const { return m_LoadRequestId; }
    int LayerID() const { return m_LayerID; }
    int CullingMask() const { return m_CullingMask; }

    std::string ModelName;
    DollTypeEnum DollType = DollTypeEnum::None;
    bool IsUpdate = true;
    int ModelScale = 100;
    int HPOffsetY = 100;
    bool IsUIShow = false;
    bool IsCustomCtrlModel = false;

    // Loaded once by the first doll component ("Material/UI_NoAlpha").
    static std::shared_ptr<engine::Material>& MatNoAlpha();
    // The pooled effect of the last gold-box death; kept, never read.
    static engine::Ref<engine::Object>& DieEffect();
    static void ResetForTests();

private:
    void InitDollAsync(const std::string& modelName, int scale, engine::GameObject* dollObj, DollTypeEnum type,
                       bool withAgent, bool uiShow, bool withCollider, LoadCallback callback);
    void InitDoll(const std::string& modelName, int scale, engine::GameObject* dollObj, DollTypeEnum type,
                  bool withAgent, bool uiShow, bool withCollider);
    void AddAgentAndCollider(bool withAgent, bool withCollider);
    void SpawnModelAsync(bool copyPose, std::function<void()> completion);
    void SpawnModelSync(bool copyPose);
    void TakeActor(OrbitActorCtrl* actor);
    // A render-texture doll whose model arrived: its layer, its texture, its camera shown.
    void SetUpRenderTexture();
    void UpdateImageRT();
    void WarpAgent(const engine::Vector3& pos);

    engine::Ref<OrbitActorCtrl> m_ActorCtrl;
    bool m_ReleasePending = false;
    engine::Ref<engine::Animation> m_AniCtrl;
    engine::Ref<engine::GameObject> m_ModelObj;
    engine::Ref<engine::GameObject> m_DollObj;
    engine::Ref<engine::NavMeshAgent> m_NavAgent;
    bool m_EnableMask = true;
    std::shared_ptr<engine::RenderTexture> m_RenderTexture;
    int m_LayerID = 0;
    int m_CullingMask = 0;
    int m_RTWidth = 500;
    int m_RTHeight = 500;
    engine::Ref<engine::RawImage> m_imageRT;
    int m_LoadRequestId = 0;
    // Counts the model loads started; an arrival that is not the latest one is given back.
    int m_SpawnSerial = 0;
};

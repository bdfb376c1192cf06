#pragma once
// Character models shown inside the UI for the scripts: directly under a UI object, lit by one
// directional light per side under the canvas, or through a render-texture camera of their own.
// Models are known by the instance id of their doll component.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "core/CoreServices.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "world/characters/DollControl.h"

struct UILightInfo {
    UILightInfo(int side, int id, engine::Light* light) : m_Side(side), m_IDList{id}, m_Light(light) {}

    int m_Side = 0;
    std::vector<int> m_IDList;
    engine::Ref<engine::Light> m_Light;
    int m_UseCount = 1;
};

class ShowUIModel : public AppFramework::IScriptObject {
public:
    using LoadedCallback = std::function<void(engine::GameObject*)>;

    static ShowUIModel* GetInst();
    ~ShowUIModel() override;

    int CreateUIModel(int side, const std::string& name, int size, int x, int y, engine::Transform* parent);
    int CreateUIModel(int side, const std::string& name, int size, int x, int y, engine::Transform* parent,
                      const engine::Vector3& rotation);
    int CreateUIModelRT(int side, const std::string& name, bool withLight, int size, const engine::Vector3& position,
                        const engine::Vector3& rotation, engine::Transform* parent, int width, int height,
                        engine::RawImage* image, bool enableMask, LoadedCallback loaded);
    void RemoveModelDoll(int id);
    void ClearAllModeDoll();
    void SetModelActive(int id, bool active);
    void SetRot(int id, float yaw);
    void SetPosAndRot(int id, const engine::Vector3& pos, const engine::Quaternion& rot, const engine::Vector3& scale);
    void ModelPlayAnimation(int id, AnimType type);
    void DollControlPlayAnimation(engine::GameObject* doll, AnimType type);
    float GetModelAnimationLength(int id, AnimType type);
    // These three act on the first registered doll(s) whatever id is passed, as the scripts expect.
    engine::GameObject* GetModelObj(int id);
    engine::GameObject* GetTextureRTObj(int id);
    void IsSetCustomCtrlModel(int id, bool custom);
    void ModifyLight(int key, float intensity, float bounceIntensity);
    void SetLightOn(int key, bool on);
    void ModifyLightTrans(int key, engine::Transform* trans);
    void ModifyLightRotation(int key, const engine::Vector3& euler);

    float ModelScaleSize = 4.0f;
    const std::map<int, UILightInfo>& Lights() const { return m_LightDict; }
    const std::map<int, engine::Ref<DollControl>>& Models() const { return m_ModelDict; }

    static void ResetForTests();

private:
    void AddSideLight(int key, int id);
    void DelayCall(float delay, std::function<void()> action);
    DollControl* Find(int id) const;
    engine::Light* LightOf(int key) const;
    static std::unique_ptr<ShowUIModel>& s_Instance();

    std::map<int, UILightInfo> m_LightDict;
    int m_RTLightKeyOffset = 100;
    std::map<int, engine::Ref<DollControl>> m_ModelDict;
    // Cleared when the instance goes, so no delayed return to idle outlives it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Copies the parent's layout rectangle onto the doll object (made a UI element first) and places it
// at the anchored position; without a rectangle on the parent nothing is copied or placed.
void PlaceDollInUi(engine::GameObject* doll, engine::Transform* parent, const engine::Vector3& anchored);

#pragma once
// The UI root: the canvas "UICanvas", its cameras, the panel container "GUIRoot" (which carries
// this component) and the event system, found in the scene or built on the first GetInst and kept
// across scene loads; the screen's scale against the 1334 x 750 design; and the UI asset
// configuration tables that map (type, id) and asset names to bundle assets.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/UIConfigType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

// One row of a UI asset configuration table.
class UIABConfigClass {
public:
    UIABConfigClass(std::int32_t id, std::string abName, std::string assetName)
        : id_(id), abName_(std::move(abName)), assetName_(std::move(assetName)) {}
    std::int32_t ID() const { return id_; }
    const std::string& ABName() const { return abName_; }
    const std::string& AssetName() const { return assetName_; }

private:
    std::int32_t id_;
    std::string abName_;
    std::string assetName_;
};

class UIManager : public engine::Behaviour {
public:
    static constexpr std::int32_t ManualWidth = 1334;
    static constexpr std::int32_t ManualHeight = 750;

    // Runs the set-up while there is no root component, then returns it (none when a "UICanvas"
    // has no "GUIRoot").
    static UIManager* GetInst();
    static engine::GameObject* UICanvasObj() { return m_UICanvasObj.get(); }
    // The UI camera; static, and reachable through the instance as well.
    static engine::Camera* UICamera() { return m_UICamera.get(); }
    static engine::EventSystem* UIEventSystem() { return m_UIEventSystem.get(); }
    static engine::Canvas* UICanvas() { return m_UICanvas.get(); }
    static engine::CanvasScaler* UIScaler() { return m_UIScaler.get(); }
    static engine::GameObject* GUIRoot() { return m_GUIRoot.get(); }
    // 0 until the root component has started.
    static float ScreenWidthScale() { return m_ScreenWidthScale; }
    static float ScreenHeightScale() { return m_ScreenHeightScale; }

    // Forgets the root and the camera, finds them again and resets the camera.
    void Reset();
    static void ResetUICameraOrthographicSize();
    static void SetUICameraOrthographicSize(float size);
    // The drag threshold in pixels for a screen's dots per inch: dpi * 5 / 210, in integers.
    static int DragThresholdForDpi(float dpi);
    // The screen's width and height over the reference's (positive), each 1 with its error logged
    // when it comes out 0.
    static engine::Vector2 ScreenScales(const engine::Vector2& reference);

    // ---- UI asset configuration
    void LoadUIConfig();
    // The row of the id in the table of the type; none (logged, with the script's stack) otherwise.
    std::shared_ptr<UIABConfigClass> GetUIConfig(UIConfigTypeEnum type, std::int32_t id);
    std::shared_ptr<UIABConfigClass> GetUIConfig(std::int32_t type, std::int32_t id);
    // The first row loaded with that asset name, or none (silently).
    std::shared_ptr<UIABConfigClass> GetUIConfig(const std::string& assetName);
    std::string GetUIConfigName(std::int32_t type, std::int32_t id);
    void Clear();
    // The tables in load order (position i answers for type i).
    std::size_t ConfigTableCount() const { return configDicList.size(); }

    void Start() override;

    // Back to the state of a new process (tests).
    static void ResetForTests();

private:
    static void SetUp();
    static void AdoptScene();
    static void BuildObjects();
    static void CreateEventSystem();
    static UIManager* AttachRoot(engine::GameObject* root);
    void LoadUIConfigByName(const std::string& name);

    static inline engine::Ref<UIManager> m_Instance;
    static inline engine::Ref<engine::Canvas> m_UICanvas;
    static inline engine::Ref<engine::CanvasScaler> m_UIScaler;
    static inline engine::Ref<engine::GameObject> m_UICanvasObj;
    static inline engine::Ref<engine::Camera> m_UICamera;
    static inline float m_ScreenWidthScale = 0.0f;
    static inline float m_ScreenHeightScale = 0.0f;
    static inline engine::Ref<engine::EventSystem> m_UIEventSystem;
    static inline engine::Ref<engine::GameObject> m_GUIRoot;

    std::array<std::string, 5> m_ConfigNames{"client/ABFileConfigHead", "client/ABFileConfigIcon",
                                             "client/ABFileConfigSkill", "client/ABFileConfigUI",
                                             "client/ABFileConfigReview"};
    // One map per table read, in load order; a table that cannot be read keeps its place empty.
    std::vector<std::map<std::int32_t, std::shared_ptr<UIABConfigClass>>> configDicList;
    std::map<std::string, std::shared_ptr<UIABConfigClass>> m_ConfigByAssetName;
};

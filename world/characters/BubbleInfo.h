#pragma once
// A head bubble: a small UI panel under the one shared world-space canvas (the 3D UI root) that
// follows this component's object (or a doll's head mark), shown while the camera can see the
// anchor, turned with the camera and scaled with its distance to the camera plane.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "data/LanguageService.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/math/Color.h"
#include "lua/Delegate.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "world/characters/DollControl.h"

class BubbleInfo : public engine::Behaviour {
public:
    enum class BubbbleTypeEnum : std::int32_t {
        BUBBLE_INFO = 0,
        BUBBLE_PLAYERNAME = 1,
        BUBBLE_WORD = 2,
        BUBBLE_DWORLDTITLE = 3,
        BUBBLE_CUSTOM = 4,
        BUBBLE_DRAWCARD = 5,
        Num = 6,
    };
    struct BubbleTemplateInfo {
        engine::Ref<engine::GameObject> Obj;
        std::string Name;
        // Keeps a delivered template alive while the entry lives.
        std::shared_ptr<engine::Object> hold;
        // The facade's request while the template has not arrived; 0 after.
        int requestId = 0;
    };
    using ObjectCallback = lua::Delegate<void(engine::GameObject*)>;

    // Template name and object-name suffix of a built-in kind; empty for the custom kind and Num.
    static const char* TemplateName(BubbbleTypeEnum kind);
    static const char* NameSuffix(BubbbleTypeEnum kind);

    // ---- engine hooks
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- script-visible operations
    static void ReleaseAllSubNode();
    static void SetUICanvas3DObjShow(bool show);
    void Create3DUIByCustomPrefab(const std::string& objName, const std::string& templateName, bool overlay,
                                  ObjectCallback callback);
    void SetText(const std::string& title, const std::string& message);
    void SetTextID(int titleId, int messageId);
    void SetTitleGray(bool gray);
    void Release3DUI(bool delayed);
    void Set3DUIShowState(bool show);
    void SetTransToHeadMarkPos(bool use);
    void SetCustomTrans(engine::Transform* trans);
    void CheckMainCameraCanView();
    void RunUIObjLoadCompleteCallback();

    // ---- used by the system
    static void PreLoadPrefab();
    static void PrefabDicClear();
    // The 3D UI root "3DGUIRoot", made on first use.
    static engine::GameObject* UICanvas_3D_Obj();
    static engine::GameObject* UICanvas3DObjIfAny() { return s_UICanvas3DObj.get(); }
    static bool UICanvas3DShown() { return s_UICanvas3DShow; }
    static bool TemplatesRequested() { return s_TemplatesRequested; }
    static std::size_t LiveBubbleCount() { return s_UIObjDic.size(); }
    static void ResetForTests();
    // A built-in kind's template given directly, for programs without bundles (benchmarks).
    static void UseTemplate(BubbbleTypeEnum kind, engine::GameObject* prefab);

    // ---- properties
    TextType TitleType() const { return m_TitleIDType; }
    void SetTitleType(TextType t) { m_TitleIDType = t; }
    engine::Text* TextTitle() const { return m_TextTitle.get(); }
    void SetTextTitle(engine::Text* text);
    engine::Image* ImageBG() const { return m_ImageBG.get(); }
    void SetImageBG(engine::Image* image) { m_ImageBG = image; }
    engine::Image* ImageBGGray() const { return m_ImageBGGray.get(); }
    void SetImageBGGray(engine::Image* image) { m_ImageBGGray = image; }
    bool IsLoadOk() const { return m_IsLoadOk; }
    void SetIsLoadOk(bool v) { m_IsLoadOk = v; }
    engine::GameObject* UIRootObj() const { return m_UIRootObj.get(); }
    bool CanView() const { return m_CanView; }
    bool ShowState() const { return m_ShowState; }
    const std::string& Title() const { return m_Title; }
    const std::string& Message() const { return m_Message; }
    engine::Transform* CustomTrans() const { return m_CustomTrans.get(); }

    BubbbleTypeEnum EBubbleType = BubbbleTypeEnum::BUBBLE_INFO;
    bool RotateSameCamera = false;
    bool IsAutoSize = false;
    engine::Vector3 UIOffset = engine::Vector3::zero();
    engine::Vector3 UIRotation = engine::Vector3::zero();
    engine::Vector3 UIScale = engine::Vector3::one();
    ObjectCallback LoadUIObjCompleteCall;
    float CheckCameraCanViewLength = 0.0f;
    float CheckCameraCanViewBound = 0.1f;
    bool isShowDebugLine = false;

private:
    void TryCreateUIObj();
    void CreateUIObjFromPrefab(engine::GameObject* prefab, const std::string& objName);
    void RefreshTexts();
    void UpdateUIObj();
    // The object the bubble hangs on: the head mark or custom transform, else this object.
    engine::Transform* Anchor();
    // Registers a new bubble object: hidden, with a canvas of its own.
    void AdoptBubbleObject(engine::GameObject* obj);
    static engine::Camera* ViewCamera();

    TextType m_TitleIDType = TextType::INTERFACE;
    int m_TitleID = 0;
    std::string m_Title = "Title";
    TextType m_MessageIDType = TextType::INTERFACE;
    int m_MessageID = 0;
    std::string m_Message = "Message";
    bool m_NeedOverlayShader = false;
    engine::Ref<engine::Text> m_TextTitle;
    engine::Ref<engine::Text> m_TextTitleGray;
    engine::Ref<engine::Outline> m_TitleOutline;
    std::optional<engine::Color> m_TitleOutlineColor;
    engine::Ref<engine::Shadow> m_TitleShadow;
    std::optional<engine::Color> m_TitleShadowColor;
    engine::Ref<engine::Text> m_TextMessage;
    engine::Ref<engine::Text> m_TextMessageGray;
    engine::Ref<engine::Image> m_ImageBG;
    engine::Ref<engine::Image> m_ImageBGGray;
    engine::Ref<engine::GameObject> m_UIRootObj;
    bool m_IsLoadOk = false;
    bool m_CustomReloadPending = true;
    std::string m_CustomNodeName;
    std::string m_CustomTemplateName;
    ObjectCallback m_CustomLoadCallback;
    std::optional<int> m_CustomLoadId;
    float m_AutoSizeFactor = 0.05f;
    engine::Ref<engine::Transform> m_CustomTrans;
    engine::Ref<DollControl> m_Doll;
    engine::Plane m_CameraPlane;
    bool m_ShowState = true;
    bool m_TitleGray = false;
    bool m_TitleGrayApplied = false;
    bool m_UseHeadMark = false;
    bool m_HeadMarkPending = false;
    bool m_CanView = false;

    static inline engine::Ref<engine::GameObject> s_UICanvas3DObj;
    static inline engine::Ref<engine::Canvas> s_UICanvas3D;
    static inline bool s_UICanvas3DShow = true;
    static inline std::map<BubbbleTypeEnum, BubbleTemplateInfo> s_TemplateDic;
    static inline std::map<BubbleInfo*, engine::Ref<engine::GameObject>> s_UIObjDic;
    static inline bool s_TemplatesRequested = false;
};

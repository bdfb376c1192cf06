/*
 * Hangs text bubbles over scene objects: each component clones a UI template under one shared
 * world-space canvas, fills in its texts and moves the copy after its anchor every frame. Update
 * drives it, calling TryCreateUIObj until a copy is built and then UpdateUIObj for place, facing,
 * size and visibility. The first bubble without a template starts the loading of the built-in
 * kinds, and later frames pick the templates up; a custom bubble loads its own prefab instead.
 * Root, templates and the registry of bubble objects are static and shared. Release3DUI undoes one
 * bubble, ReleaseAllSubNode the registered ones and the templates.
 */
#include "world/characters/BubbleInfo.h"

#include <cmath>
#include <vector>

#include "battle/OrbitActorCtrl.h"
#include "core/CoreServices.h"
#include "core/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fx/SceneEffects.h"
#include "resources/ResourceManager.h"
#include "ui/core/UITools.h"
#include "world/characters/DollControl.h"

using AppFramework::ResourceManager;
using Kind = BubbleInfo::BubbbleTypeEnum;

namespace {
// Null when the result holds no asset or the asset is not a game object, so callers need a single
// test.
engine::GameObject* ObjectOf(const AppFramework::LoadedObject& o) {
    const auto* asset = std::get_if<Asset>(&o);
    return asset != nullptr ? dynamic_cast<engine::GameObject*>(asset->get()) : nullptr;
}

template <class T>
T* PartAt(engine::GameObject* root, std::string_view path) {
    // A missing child and a missing component both give null; the text and image code tests for
    // that, so a template may lack parts.
    engine::Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* ParentObject(engine::Component* c) {
    engine::Transform* parent = c != nullptr ? c->transform()->parent() : nullptr;
    return parent != nullptr ? parent->gameObject() : nullptr;
}

// A copy of the template under the 3D UI root, at local position zero, unturned, scale one.
engine::GameObject* InstantiateUnderRoot(engine::GameObject* prefab, const std::string& name) {
    // Asking for the root here also builds it if it does not exist yet.
    engine::GameObject* obj = engine::Object::Instantiate(prefab, BubbleInfo::UICanvas_3D_Obj()->transform(), false);
    obj->SetName(name);
    obj->transform()->SetLocalPosition(engine::Vector3::zero());
    obj->transform()->SetLocalRotation(engine::Quaternion::identity());
    obj->transform()->SetLocalScale(engine::Vector3::one());
    return obj;
}

void Show(engine::Component* c, bool show) {
    if (c != nullptr) c->gameObject()->SetActive(show);
}
}  // namespace

const char* BubbleInfo::TemplateName(BubbbleTypeEnum kind) {
    switch (kind) {
        case Kind::BUBBLE_INFO: return "UI_BubbleInfo_Item";
        case Kind::BUBBLE_PLAYERNAME: return "UI_BubblePlayerName_Item";
        case Kind::BUBBLE_WORD: return "UI_BubbleWord_Item";
        case Kind::BUBBLE_DWORLDTITLE: return "UI_BubbleDWorldTitle_Item";
        case Kind::BUBBLE_DRAWCARD: return "UI_BubbleDrawEquip_Item";
        default: return "";
    }
}

const char* BubbleInfo::NameSuffix(BubbbleTypeEnum kind) {
    switch (kind) {
        case Kind::BUBBLE_INFO: return "_BubbleInfo";
        case Kind::BUBBLE_PLAYERNAME: return "_BubblePlayerName";
        case Kind::BUBBLE_WORD: return "_BubbleWord";
        case Kind::BUBBLE_DWORLDTITLE: return "_BubbleDWorldTitle";
        case Kind::BUBBLE_DRAWCARD: return "_BubbleDrawCard";
        default: return "";
    }
}

// Destroys the holder, which takes the root and the copies under it along, and drops the templates
// without releasing them through the resource manager.
void BubbleInfo::ResetForTests() {
    if (engine::GameObject* root = s_UICanvas3DObj.get()) {
        engine::Transform* holder = root->transform()->parent();
        engine::Object::DestroyImmediate(holder != nullptr ? holder->gameObject() : root);
    }
    s_UICanvas3DObj = nullptr;
    s_UICanvas3D = nullptr;
    s_UICanvas3DShow = true;
    s_TemplateDic.clear();
    s_UIObjDic.clear();
    s_TemplatesRequested = false;
}

void BubbleInfo::UseTemplate(BubbbleTypeEnum kind, engine::GameObject* prefab) {
    s_TemplateDic[kind] = BubbleTemplateInfo{prefab, TemplateName(kind), nullptr, 0};
    // Marks the templates as requested, so PreLoadPrefab returns at once and loads none of the
    // other kinds.
    s_TemplatesRequested = true;
}

// ---- the shared root and templates

engine::GameObject* BubbleInfo::UICanvas_3D_Obj() {
    // A destroyed root reads as null here, so the next caller builds a new one.
    if (engine::GameObject* root = s_UICanvas3DObj.get()) return root;
    engine::GameObject* holder = engine::GameObject::Create("3DGUINodeRoot");
    // Applied to the holder because persistence across scene loads works on top-level objects; the
    // canvas root beneath it is kept along with it.
    engine::Object::DontDestroyOnLoad(holder);
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("3DGUIRoot");
    root->transform()->SetParent(holder->transform(), false);
    const int layer = engine::LayerMask::NameToLayer("Bubble3DUI");
    if (layer >= 0) root->SetLayer(layer);
    root->transform()->SetLocalPosition(engine::Vector3::zero());
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    // Left empty here; UpdateUIObj assigns the scene camera once one exists.
    canvas->SetWorldCamera(nullptr);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution(engine::Vector2(1334.0f, 750.0f));
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(1.0f);
    scaler->SetReferencePixelsPerUnit(100.0f);
    root->AddComponent<engine::GraphicRaycaster>();
    // After the scaler, which sizes screen-space roots only: UI units are 1/50 of a world unit.
    root->transform()->SetLocalScale(engine::Vector3(0.02f, 0.02f, 0.02f));
    s_UICanvas3DObj = root;
    s_UICanvas3D = canvas;
    return root;
}

void BubbleInfo::SetUICanvas3DObjShow(bool show) {
    // Kept apart from the root's own active state: while it is false, UpdateUIObj does not switch
    // the root back on, and bubbles under it stay unseen even with their own flag set.
    s_UICanvas3DShow = show;
    if (engine::GameObject* root = s_UICanvas3DObj.get()) root->SetActive(show);
}

void BubbleInfo::PreLoadPrefab() {
    // One round of requests is enough for all bubbles; PrefabDicClear lowers the flag so that a
    // later bubble can ask again.
    if (s_TemplatesRequested) return;
    s_TemplatesRequested = true;
    for (int k = 0; k < static_cast<int>(Kind::Num); ++k) {
        const auto kind = static_cast<Kind>(k);
        if (kind == Kind::BUBBLE_CUSTOM || s_TemplateDic.contains(kind)) continue;
        // The entry must be in place before the request, because the callback looks it up and may
        // run inside the call.
        s_TemplateDic[kind] = BubbleTemplateInfo{nullptr, TemplateName(kind), nullptr, 0};
        const int id = ResourceManager::LoadPrefabAsync(TemplateName(kind), [kind](const AppFramework::LoadedObject& o) {
            // Looked up by kind instead of holding an iterator, since the table may have been
            // cleared while the load was under way.
            auto it = s_TemplateDic.find(kind);
            if (it == s_TemplateDic.end()) return;
            it->second.requestId = 0;
            it->second.Obj = ObjectOf(o);
            if (const auto* asset = std::get_if<Asset>(&o)) it->second.hold = *asset;
        });
        // A template delivered at once has cleared its request already.
        if (auto it = s_TemplateDic.find(kind); it != s_TemplateDic.end() && !it->second.Obj && !it->second.hold) {
            it->second.requestId = id;
        }
    }
}

void BubbleInfo::PrefabDicClear() {
    for (const auto& [kind, info] : s_TemplateDic) {
        // Not arrived yet: closed, so the facade gives the bundle's hold back when it comes.
        if (info.requestId != 0) ResourceManager::CloseCallBack(info.requestId);
        // Done for every entry, arrived or not. With the table empty and the flag lowered, the
        // next bubble that needs a template starts a new round of loading.
        ResourceManager::ReleaseResource(info.Name);
    }
    s_TemplateDic.clear();
    s_TemplatesRequested = false;
}

void BubbleInfo::ReleaseAllSubNode() {
    if (s_UICanvas3DObj) {
        // Sent before anything is released, so listeners run while the bubbles still have their
        // objects.
        AppFramework::Util::CallMethod("EventManager", "OnGlobalEvent", {std::string("OnReleaseAll3DUINode")});
        if (engine::Canvas* canvas = s_UICanvas3D.get()) canvas->SetWorldCamera(nullptr);
        std::vector<BubbleInfo*> keys;
        // The keys are copied first because Release3DUI erases from this map, which would
        // invalidate the iterator of a loop running over it.
        for (const auto& [bubble, obj] : s_UIObjDic) keys.push_back(bubble);
        for (BubbleInfo* bubble : keys) {
            // Checked again for each key, as an earlier release may have removed this bubble from
            // the registry.
            if (s_UIObjDic.contains(bubble)) bubble->Release3DUI(false);
            s_UIObjDic.erase(bubble);
        }
    }
    PrefabDicClear();
}

// ---- engine hooks

void BubbleInfo::Start() { TryCreateUIObj(); }

void BubbleInfo::Update() {
    // The flag stays true after a plain Release3DUI, so a bubble released that way is not rebuilt
    // until OnDisable clears it and the component is enabled again.
    if (!m_IsLoadOk) TryCreateUIObj();
    UpdateUIObj();
}

void BubbleInfo::OnDisable() {
    Release3DUI(false);
    m_IsLoadOk = false;
    // The next copy starts in the template's normal look. With the applied state back at false, a
    // title still set to gray differs from it, and RefreshTexts grays the new copy.
    m_TitleGrayApplied = false;
}

void BubbleInfo::OnDestroy() {
    // A bubble destroyed while disabled has released already; this keeps the registry of live
    // bubbles free of dead components either way.
    Release3DUI(false);
}

// ---- building

void BubbleInfo::TryCreateUIObj() {
    if (m_UIRootObj) return;
    if (EBubbleType == Kind::BUBBLE_CUSTOM) {
        // A custom bubble is first built by a script's call; this branch repeats that load after a
        // release. The arguments are this object's own members, so the callee assigns the strings
        // to themselves, which leaves them unchanged.
        if (m_CustomReloadPending) {
            m_CustomReloadPending = false;
            Create3DUIByCustomPrefab(m_CustomNodeName, m_CustomTemplateName, m_NeedOverlayShader, m_CustomLoadCallback);
        }
        return;
    }
    if (EBubbleType == Kind::Num) return;
    const std::string objName = gameObject()->name() + NameSuffix(EBubbleType);
    auto it = s_TemplateDic.find(EBubbleType);
    // No entry means nothing was requested for this kind: ask now and let a later Update build the
    // bubble, even if the template arrives during the call.
    if (it == s_TemplateDic.end()) {
        PreLoadPrefab();
        return;
    }
    // An entry without an object is still loading or brought none; nothing is built and the next
    // Update looks again.
    if (engine::GameObject* prefab = it->second.Obj.get()) {
        m_IsLoadOk = true;
        CreateUIObjFromPrefab(prefab, objName);
        // Comes last, so the listener receives a copy whose parts are found and whose texts are
        // filled.
        RunUIObjLoadCompleteCallback();
    }
}

void BubbleInfo::AdoptBubbleObject(engine::GameObject* obj) {
    if (obj->GetComponent<engine::Canvas>() == nullptr) {
        // A canvas of its own with overriding sorting lets each bubble be ordered separately from
        // its siblings; the raycaster is added because a nested canvas needs its own to receive
        // input.
        obj->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
        obj->AddComponent<engine::GraphicRaycaster>();
    }
    // Starts hidden, so the copy does not appear at the root's origin before UpdateUIObj has
    // placed it.
    obj->SetActive(false);
    s_UIObjDic[this] = obj;
}

void BubbleInfo::CreateUIObjFromPrefab(engine::GameObject* prefab, const std::string& objName) {
    engine::GameObject* obj = InstantiateUnderRoot(prefab, objName);
    // Set before the texts are refreshed, since RefreshTexts returns at once without a root
    // object.
    m_UIRootObj = obj;
    bool titleEffects = false;
    switch (EBubbleType) {
        case Kind::BUBBLE_INFO:
            m_TextTitle = PartAt<engine::Text>(obj, "Node_Bubble/Image_BubbleBG/Text_Title");
            m_TextMessage = PartAt<engine::Text>(obj, "Node_Bubble/Image_BubbleBG/Text_Message");
            m_ImageBG = PartAt<engine::Image>(obj, "Node_Bubble/Image_BubbleBG");
            titleEffects = true;
            break;
        case Kind::BUBBLE_PLAYERNAME:
            m_TextTitle = PartAt<engine::Text>(obj, "Node_Bubble/Text_UserName");
            // UpdateUIObj reads this while RotateSameCamera is true; this kind does not set that
            // flag here, unlike the world title below.
            IsAutoSize = true;
            m_NeedOverlayShader = true;
            break;
        case Kind::BUBBLE_WORD:
            m_TextTitle = PartAt<engine::Text>(obj, "Node_Bubble/Image_BG/Text_Word");
            IsAutoSize = true;
            break;
        case Kind::BUBBLE_DWORLDTITLE:
            m_TextTitle = PartAt<engine::Text>(obj, "Node_Bubble/Node_BubbleBG/Text_Title");
            m_TextTitleGray = PartAt<engine::Text>(obj, "Node_Bubble/Node_BubbleBGGray/Text_Title");
            m_TextMessage = PartAt<engine::Text>(obj, "Node_Bubble/Node_BubbleBG/Image_BubbleBG/Text_Desc");
            m_TextMessageGray =
                PartAt<engine::Text>(obj, "Node_Bubble/Node_BubbleBGGray/Image_BubbleBGGray/Text_Unlock_Level");
            titleEffects = true;
            m_ImageBG = PartAt<engine::Image>(obj, "Node_Bubble/Node_BubbleBG/Image_BubbleBG");
            m_ImageBGGray = PartAt<engine::Image>(obj, "Node_Bubble/Node_BubbleBGGray/Image_BubbleBGGray");
            // Matches the not-gray state a new copy starts in; RefreshTexts swaps the two nodes if
            // gray was asked for.
            if (engine::GameObject* grayNode = ParentObject(m_ImageBGGray.get())) grayNode->SetActive(false);
            RotateSameCamera = true;
            m_NeedOverlayShader = true;
            break;
        case Kind::BUBBLE_DRAWCARD:
            m_TextTitle = PartAt<engine::Text>(obj, "Node_Bubble/Image_OneBG/Text_Message");
            m_TextMessage = PartAt<engine::Text>(obj, "Node_Bubble/Image_TenBG/Text_Message");
            break;
        default:
            break;
    }
    if (titleEffects) SetTextTitle(m_TextTitle.get());
    if (m_NeedOverlayShader && obj->GetComponent<AddGUIOverlayShader>() == nullptr) obj->AddComponent<AddGUIOverlayShader>();
    AdoptBubbleObject(obj);
    RefreshTexts();
}

void BubbleInfo::SetTextTitle(engine::Text* text) {
    m_TextTitle = text;
    m_TitleOutline = nullptr;
    m_TitleShadow = nullptr;
    // Reset first, so a title without effects does not keep the colours of the previous one.
    m_TitleOutlineColor.reset();
    m_TitleShadowColor.reset();
    if (text == nullptr) return;
    if (auto* outline = text->gameObject()->GetComponent<engine::Outline>()) {
        m_TitleOutline = outline;
        m_TitleOutlineColor = outline->effectColor();
    }
    for (engine::Shadow* shadow : text->gameObject()->GetComponents<engine::Shadow>()) {
        // Outline derives from Shadow, so the list of shadows contains the outline as well;
        // without this test it could be taken for the drop shadow.
        if (shadow == m_TitleOutline.get()) continue;
        m_TitleShadow = shadow;
        m_TitleShadowColor = shadow->effectColor();
        break;
    }
}

void BubbleInfo::RefreshTexts() {
    if (!m_UIRootObj) return;
    // The look is switched on a change alone, while the texts below are refreshed on every call.
    if (m_TitleGray != m_TitleGrayApplied) {
        m_TitleGrayApplied = m_TitleGray;
        const bool gray = m_TitleGrayApplied;
        engine::Image* bg = m_ImageBG.get();
        engine::Image* bgGray = m_ImageBGGray.get();
        if (bg != nullptr && bgGray != nullptr) {
            // In the world title each background's parent also holds that look's title, so the
            // whole node is swapped; for other kinds the image itself is enough. With a single
            // background the image is grayed instead.
            if (EBubbleType == Kind::BUBBLE_DWORLDTITLE) {
                if (engine::GameObject* n = ParentObject(bg)) n->SetActive(!gray);
                if (engine::GameObject* n = ParentObject(bgGray)) n->SetActive(gray);
            } else {
                Show(bg, !gray);
                Show(bgGray, gray);
            }
        } else if (bg != nullptr) {
            UITools::SetGrayImageType(bg, gray);
        }
        // Both effects must be present; with one of them missing, neither is touched.
        if (m_TitleOutline && m_TitleShadow) {
            m_TitleOutline->SetEnabled(!gray);
            m_TitleShadow->SetEnabled(!gray);
        }
    }
    engine::Text* title = (m_TitleGrayApplied && m_TextTitleGray) ? m_TextTitleGray.get() : m_TextTitle.get();
    if (title != nullptr) {
        // An id of 1 or more wins over plain text: with title id 12 set, a title given to SetText
        // is replaced by entry 12 on the same refresh.
        if (m_TitleID >= 1) m_Title = LanguageService::Instance().GetFromFile(m_TitleIDType, m_TitleID);
        if (m_Title.empty()) {
            Show(title, false);
            // In the info template the title and message both sit under this image, so an empty
            // title takes the message out of sight too.
            Show(m_ImageBG.get(), false);
        } else {
            Show(title, true);
            title->SetText(m_Title);
        }
    }
    engine::Text* message = nullptr;
    TextType messageType = TextType::INTERFACE;
    if (m_TitleGrayApplied && m_TextMessageGray) {
        message = m_TextMessageGray.get();
        // The gray message looks its id up in m_MessageIDType; the normal one keeps INTERFACE from
        // above.
        messageType = m_MessageIDType;
    } else if (m_TextMessage) {
        message = m_TextMessage.get();
    }
    if (message == nullptr) return;
    if (m_MessageID >= 1) m_Message = LanguageService::Instance().GetFromFile(messageType, m_MessageID);
    if (m_Message.empty()) {
        Show(message, false);
    } else {
        Show(message, true);
        message->SetText(m_Message);
    }
}

// ---- placement

engine::Camera* BubbleInfo::ViewCamera() {
    // The hook may be unset, and calling an empty function would throw, so it is tested before the
    // call. The engine's main camera is the fallback.
    const auto& sceneCamera = AppFramework::CoreServices::Get().sceneCamera;
    if (engine::Camera* cam = sceneCamera ? sceneCamera() : nullptr) return cam;
    return engine::Camera::main();
}

engine::Transform* BubbleInfo::Anchor() {
    if (m_HeadMarkPending) {
        // Lowered before the search, so the actor is searched once per request. If no mark is
        // found, m_CustomTrans keeps its value, and without one the bubble follows its own
        // transform.
        m_HeadMarkPending = false;
        if (!m_Doll) m_Doll = gameObject()->GetComponent<DollControl>();
        if (DollControl* doll = m_Doll.get()) {
            if (OrbitActorCtrl* actor = doll->ActorCtrl()) {
                engine::GameObject* mark = actor->GetRoot(RootType::ROOT_BUFF);
                if (mark == nullptr) mark = actor->GetRoot(RootType::NAME_01);
                if (mark != nullptr) m_CustomTrans = mark->transform();
            }
        }
    }
    if (engine::Transform* custom = m_CustomTrans.get()) return custom;
    return transform();
}

void BubbleInfo::UpdateUIObj() {
    engine::GameObject* obj = m_UIRootObj.get();
    const auto& sceneCamera = AppFramework::CoreServices::Get().sceneCamera;
    engine::Camera* moduleCamera = sceneCamera ? sceneCamera() : nullptr;
    // With the copy or either camera missing the bubble is left as it stands, neither moved nor
    // shown nor hidden.
    if (obj == nullptr || moduleCamera == nullptr || engine::Camera::main() == nullptr) return;
    engine::Transform* anchor = Anchor();
    // Refreshes m_CanView for the test below; it measures from this object's own transform, not
    // from the anchor.
    CheckMainCameraCanView();
    const engine::Vector3 placed = anchor->position() + UIOffset;
    if (m_ShowState && m_CanView) {
        if (!obj->activeInHierarchy()) {
            // The root may have been switched off, and a child cannot be active in the hierarchy
            // beneath it, so the root goes first.
            if (s_UICanvas3DShow && s_UICanvas3DObj) s_UICanvas3DObj->SetActive(true);
            obj->SetActive(true);
            obj->transform()->SetPosition(placed);
        }
    } else if (obj->activeInHierarchy()) {
        obj->SetActive(false);
    }
    if (engine::Canvas* canvas = s_UICanvas3D.get()) {
        engine::Camera* current = canvas->worldCamera();
        // Replaced when the camera is gone or its object is switched off; a working one is kept.
        if (current == nullptr || !current->gameObject()->activeSelf()) canvas->SetWorldCamera(moduleCamera);
    }
    obj->transform()->SetPosition(placed);
    if (!RotateSameCamera) {
        obj->transform()->SetLocalScale(UIScale);
        obj->transform()->SetLocalEulerAngles(anchor->localRotation().eulerAngles() + UIRotation);
        return;
    }
    // Cannot be null here, as the scene camera was checked at the top and is the first choice of
    // ViewCamera.
    engine::Camera* cam = ViewCamera();
    obj->transform()->SetRotation(cam->transform()->rotation());
    if (IsAutoSize) {
        m_CameraPlane = engine::Plane(cam->transform()->forward(), cam->transform()->position());
        // Depth along the view direction, not the straight distance, sets the size, which keeps it
        // steady on a perspective screen. A camera at the origin facing +z and a bubble at (3, 0,
        // 10) give 10, not 10.44; with a factor of 0.1 the scale is 1, and at depth 20 it is 2.
        const float s = std::fabs(m_CameraPlane.GetDistanceToPoint(placed)) * m_AutoSizeFactor;
        obj->transform()->SetLocalScale(engine::Vector3(UIScale.x * s, UIScale.y * s, UIScale.z * s));
    } else {
        obj->transform()->SetLocalScale(UIScale);
    }
}

void BubbleInfo::CheckMainCameraCanView() {
    // A length of zero or less turns the check off and counts the bubble as visible.
    if (CheckCameraCanViewLength <= 0.0f) {
        m_CanView = true;
        return;
    }
    engine::Camera* cam = ViewCamera();
    // Without a camera the last answer stands.
    if (cam == nullptr) return;
    const engine::Vector3 p = transform()->position() + UIOffset;
    const engine::Vector3 right = cam->transform()->right();
    // Two points are tested, one bound to each side, so a bubble half over the edge still counts:
    // viewport x of 0.9 and 1.1 passes on the first.
    const engine::Vector3 a = cam->WorldToViewportPoint(p - right * CheckCameraCanViewBound);
    const engine::Vector3 b = cam->WorldToViewportPoint(p + right * CheckCameraCanViewBound);
    auto inside = [](const engine::Vector3& v) { return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f; };
    const engine::Vector3 toP = p - cam->transform()->position();
    // The dot product rejects points behind the camera, which can still project into the 0 to 1
    // range. The length limit is the straight distance.
    m_CanView = engine::Vector3::Dot(toP, cam->transform()->forward()) > 0.0f && (inside(a) || inside(b)) &&
                toP.magnitude() <= CheckCameraCanViewLength;
}

// ---- script operations

void BubbleInfo::Create3DUIByCustomPrefab(const std::string& objName, const std::string& templateName, bool overlay,
                                          ObjectCallback callback) {
    // Cancels a waiting rebuild, since this call starts the load itself. Name, template, overlay
    // flag and callback are stored so that TryCreateUIObj can repeat the call after a release.
    m_CustomReloadPending = false;
    m_CustomNodeName = objName;
    m_CustomTemplateName = templateName;
    m_CustomLoadCallback = callback;
    EBubbleType = Kind::BUBBLE_CUSTOM;
    RotateSameCamera = true;
    IsAutoSize = true;
    m_NeedOverlayShader = overlay;
    // The component may be destroyed before the load ends; the reference then reads null and the
    // callback leaves without touching it.
    engine::Ref<BubbleInfo> self(this);
    m_CustomLoadId = ResourceManager::LoadPrefabAsync(templateName, [self](const AppFramework::LoadedObject& o) {
        BubbleInfo* b = self.get();
        if (b == nullptr) return;
        // The request is finished, so Release3DUI must not try to close it.
        b->m_CustomLoadId.reset();
        b->m_IsLoadOk = true;
        // A template that is not an object builds nothing; the callback is not called.
        engine::GameObject* prefab = ObjectOf(o);
        if (prefab == nullptr) return;
        engine::GameObject* obj = InstantiateUnderRoot(prefab, b->m_CustomNodeName);
        b->m_UIRootObj = obj;
        b->AdoptBubbleObject(obj);
        if (b->m_NeedOverlayShader && obj->GetComponent<AddGUIOverlayShader>() == nullptr) {
            obj->AddComponent<AddGUIOverlayShader>();
        }
        // Run before the script's callback so that, with the cameras present, it receives a bubble
        // already placed and scaled.
        b->UpdateUIObj();
        b->m_CustomLoadCallback(obj);
    });
}

void BubbleInfo::SetText(const std::string& title, const std::string& message) {
    // Stored even when no copy exists yet; CreateUIObjFromPrefab refreshes the texts once it has
    // built one.
    m_Title = title;
    m_Message = message;
    RefreshTexts();
}

void BubbleInfo::SetTextID(int titleId, int messageId) {
    // An id below 1 looks nothing up, and the text held so far stays on show.
    m_TitleID = titleId;
    m_MessageID = messageId;
    RefreshTexts();
}

void BubbleInfo::SetTitleGray(bool gray) {
    if (gray == m_TitleGray) return;
    m_TitleGray = gray;
    RefreshTexts();
}

void BubbleInfo::Release3DUI(bool delayed) {
    // A load still under way is closed first, otherwise its callback would build a new copy after
    // the release.
    if (m_CustomLoadId) {
        ResourceManager::CloseCallBack(*m_CustomLoadId);
        m_CustomLoadId.reset();
    }
    // A delayed release leaves the copy on screen for one more second, though this component lets
    // go of it at once.
    if (engine::GameObject* obj = m_UIRootObj.get()) engine::Object::Destroy(obj, delayed ? 1.0f : 0.0f);
    m_UIRootObj = nullptr;
    // The pending flag doubles as a mark that the template was given back, so OnDisable followed
    // by OnDestroy releases it once and not twice.
    if (!m_CustomTemplateName.empty() && !m_CustomReloadPending) {
        ResourceManager::ReleaseResource(m_CustomTemplateName);
        m_CustomReloadPending = true;
    }
    m_TextTitle = nullptr;
    m_TextMessage = nullptr;
    m_ImageBG = nullptr;
    s_UIObjDic.erase(this);
}

void BubbleInfo::Set3DUIShowState(bool show) {
    m_ShowState = show;
    // Takes effect at once; the next UpdateUIObj applies the view check as well and may hide a
    // bubble that is out of sight.
    if (engine::GameObject* obj = m_UIRootObj.get()) obj->SetActive(show);
}

void BubbleInfo::SetTransToHeadMarkPos(bool use) {
    m_UseHeadMark = use;
    if (use) {
        // The mark is looked up at the next placement, in Anchor, and not here.
        m_HeadMarkPending = true;
    } else {
        // Also drops a transform given through SetCustomTrans, so the bubble returns to its own
        // object.
        m_CustomTrans = nullptr;
    }
}

// Null brings the bubble back to its own transform. A head mark still waiting to be looked up
// replaces this value when it is found.
void BubbleInfo::SetCustomTrans(engine::Transform* trans) { m_CustomTrans = trans; }

void BubbleInfo::RunUIObjLoadCompleteCallback() {
    // Serves bubbles built from the shared templates; a custom bubble reports through the callback
    // it was created with.
    if (LoadUIObjCompleteCall && m_UIRootObj) LoadUIObjCompleteCall(m_UIRootObj.get());
}

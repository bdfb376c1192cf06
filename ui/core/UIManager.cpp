/*
 * Brings up the canvas, cameras, root object and event system that the UI hangs from, and holds
 * the tables that map UI asset ids and names to bundles. GetInst starts the setup on demand: SetUp
 * adopts a canvas already in the scene or builds one, and both ways end in AttachRoot, which
 * stores the instance. Start later runs on the root object and fits the scaler's match to the
 * screen. The tables are separate from this: LoadUIConfig fills one dictionary per table in list
 * order plus an index by asset name, and the GetUIConfig overloads read them. A table's position
 * in the list is its type number, so that order must hold.
 */
#include "ui/core/UIManager.h"

#include <cmath>
#include <exception>

#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/ScriptHost.h"
#include "data/ConfigSource.h"
#include "data/JsonManager.h"
#include "engine/app/Screen.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "resources/MyComponentCtrl.h"
#include "resources/ResourceManager.h"
#include "ui/core/UiHooks.h"

namespace {

constexpr int kUILayer = 5;

// Without a script host this does nothing, so lookups can fail and report before scripting is up.
void RunTraceback(const char* chunk) {
    if (AppFramework::IScriptHost* host = AppFramework::IScriptHost::Find()) host->DoString(chunk);
}

// A table type as the lookup messages write it: its member name, else the number.
std::string TypeText(std::int32_t type) {
    // The position of a name is its type number, and the bound 5 below is the last index. A new
    // name needs both changed together.
    static const char* const kNames[] = {"Head", "Icon", "Skill", "UIOther", "Review", "Num"};
    if (type >= 0 && type <= 5) return kNames[type];
    return std::to_string(type);
}

// A text cell; none when the column is missing, null or not a text.
std::optional<std::string> TextCell(const ConfigRow& row, std::string_view column) {
    try {
        return row.Get<std::string>(column);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// ---- the root

UIManager* UIManager::GetInst() {
    // If SetUp finds a canvas but no root, the instance stays null: the caller gets null and the
    // next call tries again.
    if (m_Instance.get() == nullptr) SetUp();
    return m_Instance.get();
}

// Puts the manager on the root object and makes it the current instance. GetInst has nothing to
// return until this has run.
UIManager* UIManager::AttachRoot(engine::GameObject* root) {
    auto* manager = MyComponentCtrl::Attach<UIManager>("_UIManager", false, root);
    root->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    m_Instance = manager;
    return manager;
}

void UIManager::SetUp() {
    UiHooks::setUICanvas3DObjShow(true);
    // BuildObjects uses the same object name and tags that are looked up here and in AdoptScene,
    // so a later SetUp, as after Reset, adopts the objects built earlier instead of making a
    // second set.
    m_UICanvasObj = engine::GameObject::Find("UICanvas");
    if (m_UICanvasObj.get() != nullptr) {
        AdoptScene();
    } else {
        BuildObjects();
    }
    // Comes after the canvas is known, because a new event system is parented to it and is then
    // kept across scene loads together with it.
    CreateEventSystem();
    if (engine::GameObject* canvas = m_UICanvasObj.get()) engine::Object::DontDestroyOnLoad(canvas);
}

void UIManager::AdoptScene() {
    engine::GameObject* canvasObj = m_UICanvasObj.get();
    m_GUIRoot = engine::GameObject::FindWithTag("GUIRoot");
    if (engine::GameObject* root = m_GUIRoot.get()) {
        AttachRoot(root);
    } else {
        DebugLog::LogErrorFormat("Can't find GUIRoot!!!");
    }
    // Only an empty reference is looked up, which is why Reset clears the camera first. The tag is
    // tried before the name, and a camera found by name gets the tag so that the next search
    // succeeds at once.
    if (m_UICamera.get() == nullptr) {
        engine::GameObject* camObj = engine::GameObject::FindWithTag("GuiCamera");
        if (camObj == nullptr) camObj = engine::GameObject::Find("UICamera");
        if (camObj == nullptr) {
            DebugLog::LogErrorFormat("Can't find UICamera");
        } else {
            camObj->SetTag("GuiCamera");
            m_UICamera = camObj->GetComponent<engine::Camera>();
        }
    }
    if (m_UICanvas.get() == nullptr) {
        m_UICanvas = canvasObj->GetComponent<engine::Canvas>();
        if (m_UICanvas.get() == nullptr) DebugLog::LogErrorFormat("UICanvas <Canvas> is not exist!!!");
    }
}

void UIManager::BuildObjects() {
    // "UICanvas": layer, rectangle transform, name, canvas, scaler, ray caster.
    engine::GameObject* canvasObj = engine::GameObject::Create<engine::RectTransform>("UICanvas");
    canvasObj->SetLayer(kUILayer);
    canvasObj->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    m_UICanvasObj = canvasObj;
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(10.0f);
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({static_cast<float>(ManualWidth), static_cast<float>(ManualHeight)});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Match 1 scales by height until Start compares the real screen with the reference.
    scaler->SetMatchWidthOrHeight(1.0f);
    scaler->SetReferencePixelsPerUnit(100.0f);
    canvasObj->AddComponent<engine::GraphicRaycaster>();
    m_UICanvas = canvas;
    m_UIScaler = scaler;

    // "UICamera": the orthographic UI camera over layers 5 and 8.
    engine::GameObject* camObj = engine::GameObject::Create("UICamera");
    camObj->SetLayer(kUILayer);
    camObj->transform()->SetParent(canvasObj->transform(), false);
    camObj->transform()->SetLocalPosition({0.0f, 0.0f, -1000.0f});
    camObj->SetTag("GuiCamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    // The mask holds one bit per layer: 32 is bit 5 and 0x100 is bit 8, together 288.
    camera->SetCullingMask(32);
    camera->SetCullingMask(camera->cullingMask() | 0x100);
    camera->SetOrthographic(true);
    // With 100 pixels per unit this is 3.75, half the height the camera shows in world units.
    // ResetUICameraOrthographicSize restores the same value, so the two must be changed together.
    camera->SetOrthographicSize(375.0f / scaler->referencePixelsPerUnit());
    camera->SetDepth(10.0f);
    camera->SetAllowHDR(false);
    camera->SetAllowMSAA(false);
    canvas->SetWorldCamera(camera);
    m_UICamera = camera;

    // "SafeCamera": draws nothing, clears to opaque black behind everything.
    engine::GameObject* safeObj = engine::GameObject::Create("SafeCamera");
    safeObj->transform()->SetParent(canvasObj->transform(), false);
    auto* safe = safeObj->AddComponent<engine::Camera>();
    safe->SetCullingMask(0);
    safe->SetClearFlags(engine::CameraClearFlags::SolidColor);
    safe->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    // The lower depth makes this camera render before the UI camera at depth 10, which clears only
    // depth and so keeps the black where nothing else is drawn.
    safe->SetDepth(-50.0f);
    safe->SetAllowHDR(false);
    safe->SetAllowMSAA(false);

    // "GUIRoot": covers the whole canvas and carries the root component.
    engine::GameObject* root = engine::GameObject::Create("GUIRoot");
    root->transform()->SetParent(canvasObj->transform(), false);
    root->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    root->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    root->SetTag("GUIRoot");
    root->SetLayer(kUILayer);
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with zero offsets tie the edges to the canvas, so the root
    // follows each change of its size.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    m_GUIRoot = root;
    AttachRoot(root);
}

// The dpi is cut to a whole number and multiplied before the division, since 5 / 210 alone would
// be 0 in integers. 320 dpi gives 1600 / 210 = 7 pixels and 96 dpi gives 480 / 210 = 2; below 42
// dpi the result is 0.
int UIManager::DragThresholdForDpi(float dpi) { return static_cast<int>(dpi) * 5 / 210; }

void UIManager::CreateEventSystem() {
    // An event system that already exists is left as it is, drag threshold included, and
    // m_UIEventSystem is not set from it.
    if (engine::Object::FindObjectOfType<engine::EventSystem>() != nullptr) return;
    engine::GameObject* go = engine::GameObject::Create("EventSystem");
    if (engine::GameObject* canvas = m_UICanvasObj.get()) go->transform()->SetParent(canvas->transform(), false);
    auto* eventSystem = go->AddComponent<engine::EventSystem>();
    m_UIEventSystem = eventSystem;
    go->AddComponent<engine::StandaloneInputModule>();
    eventSystem->SetPixelDragThreshold(DragThresholdForDpi(engine::Screen::dpi()));
}

// The manager sits on the root object, so its parent is the canvas object. In an adopted scene
// this is where m_UIScaler is first set; until then it is null.
void UIManager::Start() {
    engine::Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    m_UICanvas = parent->gameObject()->GetComponentInChildren<engine::Canvas>(true);
    m_UIScaler = parent->gameObject()->GetComponentInChildren<engine::CanvasScaler>(true);
    engine::CanvasScaler* scaler = m_UIScaler.get();
    if (scaler == nullptr) return;
    const engine::Vector2 reference = scaler->referenceResolution();
    // Keeps ScreenScales from dividing by zero. Written as a negated test, it also turns away NaN.
    if (!(reference.x > 0.0f && reference.y > 0.0f)) return;
    const engine::Vector2 scales = ScreenScales(reference);
    m_ScreenWidthScale = scales.x;
    m_ScreenHeightScale = scales.y;
    // The axis with the smaller ratio sets the scale, so the reference area fits the screen. With
    // a 1334 × 750 reference, a 1024 × 768 screen gives about 0.77 and 1.02, so the width is
    // matched.
    scaler->SetMatchWidthOrHeight(m_ScreenWidthScale >= m_ScreenHeightScale ? 1.0f : 0.0f);
}

// Screen size over reference size for each axis. A zero result is logged and replaced by 1, so the
// stored scales are never zero. Both sides of the reference must be positive, which Start checks.
engine::Vector2 UIManager::ScreenScales(const engine::Vector2& reference) {
    float width = static_cast<float>(engine::Screen::width()) / reference.x;
    if (width == 0.0f) {
        DebugLog::LogErrorFormat("m_ScreenWidthScale = 0!!");
        width = 1.0f;
    }
    float height = static_cast<float>(engine::Screen::height()) / reference.y;
    if (height == 0.0f) {
        DebugLog::LogErrorFormat("m_ScreenHeightScale = 0!!");
        height = 1.0f;
    }
    return {width, height};
}

// Drops the instance and the camera so that GetInst goes through SetUp again and looks both up
// afresh. The camera is used only after that, so the order matters.
void UIManager::Reset() {
    m_Instance = nullptr;
    m_UICamera = nullptr;
    GetInst();
    ResetUICameraOrthographicSize();
}

void UIManager::ResetUICameraOrthographicSize() {
    if (GetInst() == nullptr) return;
    engine::Camera* camera = m_UICamera.get();
    if (camera == nullptr) return;
    // The angle whose tangent is size over distance is half the view angle. 114.59156 is 2 × 180 /
    // π, turning that half in radians into the full angle in degrees: size 3.75 at distance 10
    // gives about 41.1. The size is the one in force on entry, as the default is put back only at
    // the end.
    const float half = std::atan2(camera->orthographicSize(), std::fabs(camera->transform()->position().z));
    const float fov = half * 114.59156f;
    const engine::Matrix4x4 projection =
        engine::Matrix4x4::Perspective(fov, camera->aspect(), camera->nearClipPlane(), camera->farClipPlane());
    engine::Shader::SetGlobalMatrix("_PerspCamProj", engine::GL::GetGPUProjectionMatrix(projection, false));
    const float a = -147.02f * engine::Mathf::Deg2Rad;
    const float b = 13.7f * engine::Mathf::Deg2Rad;
    // Two angles turned into a direction of length 1, here about (-0.20, 0.54, -0.82).
    engine::Shader::SetGlobalFloatArray("_GlobalCharLight",
                                        {std::cos(a) * std::sin(b), -std::sin(a), std::cos(a) * std::cos(b)});
    // The scaler can still be null before Start has run on an adopted scene; 100 is the value
    // BuildObjects gives it.
    const float pixelsPerUnit = m_UIScaler.get() != nullptr ? m_UIScaler.get()->referencePixelsPerUnit() : 100.0f;
    camera->SetOrthographicSize(375.0f / pixelsPerUnit);
}

// The size lasts until the next ResetUICameraOrthographicSize, which puts the default back.
void UIManager::SetUICameraOrthographicSize(float size) {
    if (GetInst() == nullptr) return;
    if (engine::Camera* camera = m_UICamera.get()) camera->SetOrthographicSize(size);
}

// Forgets the references without destroying the objects. The loaded tables stay; Clear empties
// those.
void UIManager::ResetForTests() {
    m_Instance = nullptr;
    m_UICanvas = nullptr;
    m_UIScaler = nullptr;
    m_UICanvasObj = nullptr;
    m_UICamera = nullptr;
    m_ScreenWidthScale = 0.0f;
    m_ScreenHeightScale = 0.0f;
    m_UIEventSystem = nullptr;
    m_GUIRoot = nullptr;
}

// ---- the UI asset configuration

void UIManager::LoadUIConfig() {
    m_ConfigByAssetName.clear();
    configDicList.clear();
    for (const std::string& name : m_ConfigNames) {
        // Unlike a table that fails to load, a skipped name takes no place in configDicList, so
        // the position of a name after it would depend on this mode.
        if (name.find("Review") != std::string::npos && !AppFramework::CoreServices::Get().launch->IsIOSSPMode()) continue;
        LoadUIConfigByName(name);
    }
}

void UIManager::LoadUIConfigByName(const std::string& name) {
    // Every table keeps its place, read or not, so each later table still answers for its type.
    auto& dic = configDicList.emplace_back();
    std::optional<std::vector<std::uint8_t>> bytes = AppFramework::ResourceManager::LoadConfigBytes(name);
    // Without bundles (the development road) the tables come from the installed folder source.
    if (!bytes) {
        if (ConfigSource* source = ConfigSource::Current()) bytes = source->LoadConfigBytes(name);
    }
    // Empty bytes count as missing. The dictionary added above stays empty, and GetUIConfig
    // reports it as such.
    if (!bytes || bytes->empty()) {
        engine::Debug::LogError(base::Format("LoadUIConfigByName error,[{0}] Can't find !", name));
        return;
    }
    // An exception ends this table only. Rows stored before it stay usable, and LoadUIConfig goes
    // on with the next name.
    try {
        for (const ConfigRow& row : JsonManager::ParseConfigRows(std::move(bytes))) {
            const std::int32_t id = row.GetInt("id");
            std::optional<std::string> abName = TextCell(row, "ab_name");
            std::optional<std::string> assetName = TextCell(row, "asset_name");
            auto config = std::make_shared<UIABConfigClass>(id, abName.value_or(""), assetName.value_or(""));
            if (!dic.emplace(id, config).second) {
                // A repeated id keeps the first row; the rest of the table still loads.
                engine::Debug::LogError(base::Format("LoadUIConfigByName error,[{0}] repeated id {1}", name, id));
                continue;
            }
            // The index spans all tables and emplace keeps the first entry, so an asset name used
            // twice answers with the row loaded first. Rows without a name are reachable by id
            // only.
            if (assetName) m_ConfigByAssetName.emplace(*assetName, config);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(base::Format("LoadUIConfigByName error,[{0}] {1}", name, e.what()));
    }
}

std::shared_ptr<UIABConfigClass> UIManager::GetUIConfig(UIConfigTypeEnum type, std::int32_t id) {
    return GetUIConfig(static_cast<std::int32_t>(type), id);
}

// The checks run from the outside in: type against the enum, type against the loaded tables, an
// empty table, then the id. The first that fails picks the message, and a hit returns before
// anything is logged. The negative test must precede the cast, which would turn -1 into a huge
// index.
std::shared_ptr<UIABConfigClass> UIManager::GetUIConfig(std::int32_t type, std::int32_t id) {
    std::string message;
    if (type >= static_cast<std::int32_t>(UIConfigTypeEnum::Num)) {
        message = base::Format("GetUIConfig error: type [{0}] < UIConfigTypeEnum.Num[{1}]", TypeText(type), "Num");
    } else if (type < 0 || static_cast<std::size_t>(type) >= configDicList.size()) {
        // A negative type has no table either: it never indexes the list.
        message = base::Format("GetUIConfig error: type [{0}] < configDicList.Count[{1}]", TypeText(type),
                               configDicList.size());
    } else if (const auto& dic = configDicList[static_cast<std::size_t>(type)]; dic.empty()) {
        message = base::Format("configDicList[(int)type[{0}]] == null", TypeText(type));
    } else if (auto it = dic.find(id); it != dic.end()) {
        return it->second;
    } else {
        message = base::Format("dic not ContainsKey type[{0}],id[{1}]", TypeText(type), id);
    }
    engine::Debug::LogError(message);
    // Has the script side log its own call stack, which shows which script asked for the missing
    // entry.
    RunTraceback("Debug.LogWarning(debug.traceback())");
    return nullptr;
}

// Unlike the lookup by id, a miss here is silent.
std::shared_ptr<UIABConfigClass> UIManager::GetUIConfig(const std::string& assetName) {
    auto it = m_ConfigByAssetName.find(assetName);
    return it == m_ConfigByAssetName.end() ? nullptr : it->second;
}

// A miss gives an empty string, after GetUIConfig has already logged it.
std::string UIManager::GetUIConfigName(std::int32_t type, std::int32_t id) {
    auto config = GetUIConfig(type, id);
    return config ? config->AssetName() : std::string();
}

// Entries that callers still hold stay alive through their shared pointers; lookups by id fail
// until LoadUIConfig runs again.
void UIManager::Clear() {
    m_ConfigByAssetName.clear();
    configDicList.clear();
}

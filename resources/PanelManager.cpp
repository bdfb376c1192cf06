#include "resources/PanelManager.h"

#include "base/Format.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "core/LuaBehaviour.h"
#include "core/LuaValue.h"
#include "engine/app/Screen.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "resources/AutoAdjustAllScreen.h"
#include "resources/BundleNames.h"
#include "resources/MyComponentCtrl.h"
#include "resources/ResourceManager.h"
#include "resources/bundles/AssetBundleModule.h"

namespace AppFramework {

namespace {

constexpr float kCanvasHeight = 750.0f;
constexpr float kCanvasWidth = 1500.0f;  // a 2:1 area of the canvas height

}  // namespace

PanelManager* PanelManager::GetInst(engine::GameObject* host) {
    if (s_instance.get() == nullptr) {
        s_instance = MyComponentCtrl::Attach<PanelManager>("_PanelManager", false, host, true, true);
        if (Parent() == nullptr) DebugLog::LogE("PanelManager Error: Parent = null");
    }
    return s_instance.get();
}

engine::Transform* PanelManager::Parent() {
    if (s_parent.get() == nullptr) {
        if (engine::GameObject* root = CoreServices::Get().ui->UIRoot()) s_parent = root->transform();
    }
    return s_parent.get();
}

engine::Camera* PanelManager::UICamera() { return CoreServices::Get().ui->UICamera(); }

engine::GameObject* PanelManager::OpenPanel(const std::string& path) {
    auto it = s_nameToPanel.find(path);
    return it == s_nameToPanel.end() ? nullptr : it->second.get();
}

void PanelManager::CreatePanel(const std::string& path, PanelCallback callBack, bool local,
                               std::function<void()> onMissing) {
    LoadPrefab(path, [path, callBack](engine::GameObject* prefab) { OnTemplateLoaded(prefab, path, callBack); }, local,
               std::move(onMissing));
}

void PanelManager::CreatePanel(const std::string& path, lua::LuaFunction function, lua::LuaTable table) {
    PanelCallback onPanel = [function, table](engine::GameObject* panel) {
        auto* canvas = panel->GetComponent<engine::Canvas>();
        if (canvas == nullptr) canvas = panel->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        if (panel->GetComponent<engine::GraphicRaycaster>() == nullptr) panel->AddComponent<engine::GraphicRaycaster>();
        if (!function) return;
        try {
            CallLuaFunction(function, {table ? LuaValue(table) : LuaValue(), LuaObject(panel)});
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        }
    };
    LoadPrefab(path, [path, onPanel](engine::GameObject* prefab) { OnTemplateLoaded(prefab, path, onPanel); }, false,
               nullptr);
}

void PanelManager::LoadPrefab(const std::string& path, PanelCallback callBack, bool local, std::function<void()> onMissing) {
    if (!local) {
        // A template the loader does not know would never load (nor call back): a caller that
        // waits for the panel hears of it instead.
        AssetBundleModule* loader = AssetBundleModule::GetInst();
        if (onMissing && (loader == nullptr || !loader->HasTemplate(path))) {
            engine::Debug::LogError("PanelManager::LoadPrefab::NoTemplate, path=" + path);
            onMissing();
            return;
        }
        auto deliver = [path, callBack, onMissing](const LoadedObject& loaded) {
            const auto* asset = std::get_if<Asset>(&loaded);
            auto* prefab = asset ? dynamic_cast<engine::GameObject*>(asset->get()) : nullptr;
            if (prefab == nullptr) {
                // Nothing to instantiate: the caller hears nothing, as for a refused panel.
                engine::Debug::LogError("PanelManager::LoadPrefab::NoTemplate, path=" + path);
                if (onMissing) onMissing();
                return;
            }
            if (callBack) callBack(prefab);
        };
        // A template the bundle has cached answers inside this call; a bundle panel still comes on
        // a later frame, so what the caller does right after asking keeps its meaning.
        auto asking = std::make_shared<bool>(true);
        ResourceManager::LoadPrefabAsync(path, [deliver, asking](const LoadedObject& loaded) {
            if (*asking) {
                engine::Runtime::Instance().Post([deliver, loaded] { deliver(loaded); });
                return;
            }
            deliver(loaded);
        });
        *asking = false;
        return;
    }
    auto prefab = ResourceManager::LoadFromLocalRes<engine::GameObject>(path);
    if (!prefab) {
        engine::Debug::LogError(base::Format("PanelManager::LoadPrefab::InvalidPrefab, path={0}, local={1}", path,
                                             local ? "True" : "False"));
        if (onMissing) onMissing();
        return;
    }
    if (callBack) callBack(prefab.get());
}

float PanelManager::WideScreenInset(int width, int height) {
    if (height <= 0) return 0.0f;
    if (static_cast<float>(width) / static_cast<float>(height) <= 2.0f) return 0.0f;
    return static_cast<float>(width - 2 * height) * 0.5f * kCanvasHeight / static_cast<float>(height);
}

void PanelManager::FitToScreen(engine::GameObject* panel) {
    auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
    if (rect == nullptr) return;
    rect->SetSizeDelta({0.0f, 0.0f});
    const float inset = WideScreenInset(engine::Screen::width(), engine::Screen::height());
    if (inset <= 0.0f) return;
    rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, inset, kCanvasWidth);
    for (AutoAdjustAllScreen* part : panel->GetComponentsInChildren<AutoAdjustAllScreen>(true)) {
        auto* partRect = dynamic_cast<engine::RectTransform*>(part->transform());
        if (partRect == nullptr) continue;
        engine::Vector2 min = partRect->offsetMin(), max = partRect->offsetMax();
        switch (part->Align) {
            case AllScreenAlignment::LEFT: min.x -= inset; max.x -= inset; break;
            case AllScreenAlignment::RIGHT: min.x += inset; max.x += inset; break;
            case AllScreenAlignment::LEFT_AND_RIGHT: min.x -= inset; max.x += inset; break;
            case AllScreenAlignment::NONE: continue;
        }
        partRect->SetOffsetMin(min);
        partRect->SetOffsetMax(max);
    }
}

void PanelManager::OnTemplateLoaded(engine::GameObject* prefab, const std::string& path, const PanelCallback& callBack) {
    if (OpenPanel(path) != nullptr) {
        engine::Debug::LogError(base::Format("{0} panel has existed that can NOT create again", prefab->name()));
        return;
    }
    engine::GameObject* panel = engine::Object::Instantiate(prefab);
    panel->SetActive(true);
    s_nameToPanel[path] = engine::Ref<engine::GameObject>(panel);
    s_panelToName[panel] = path;
    panel->SetName(resources::ShortBundleName(path));
    panel->SetLayer(engine::LayerMask::NameToLayer("UI"));
    panel->transform()->SetParent(Parent(), false);
    panel->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    FitToScreen(panel);
    if (panel->GetComponent<LuaBehaviour>() == nullptr) panel->AddComponent<LuaBehaviour>();
    if (callBack) callBack(panel);
}

void PanelManager::ClosePanelUI(engine::GameObject* panel, bool keepResource) {
    if (panel == nullptr) return;
    if (auto it = s_panelToName.find(panel); it != s_panelToName.end()) {
        const std::string path = it->second;
        s_panelToName.erase(it);
        s_nameToPanel.erase(path);
        if (!keepResource) ResourceManager::ReleaseResource(path);
    }
    engine::Object::Destroy(panel);
}

void PanelManager::Clear() {
    for (const auto& [path, panel] : s_nameToPanel) {
        if (engine::GameObject* go = panel.get()) engine::Object::Destroy(go);
    }
    s_nameToPanel.clear();
    s_panelToName.clear();
}

}  // namespace AppFramework

#pragma once
// The UI core's tests: a package with the shipped built-in resources (the demo content's), bundles
// built into a temporary folder, the UI components registered and the root's statics fresh.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/Files.h"
#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "engine/app/Screen.h"
#include "engine/core/LogCapture.h"
#include "engine/app/Input.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include <functional>
#include "resources/SceneInstall.h"
#include "resources/testing/TestSupport.h"
#include "ui/core/UIManager.h"
#include "ui/core/UI_SwitchScreen_Update.h"
#include "ui/core/UiHooks.h"
#include "ui/core/UiInstall.h"
#include "core/testing/CoreStandIns.h"

namespace uitest {

// The waiting overlay's template: the reveal component, the background with its text line, and
// the blocker.
inline constexpr const char* kWaitingOverlayTemplate = R"({"name": "UI_NetConnecting_Panel", "transform": {"type": "RectTransform"},
  "components": [{"type": "FloatDelayCtrl"}],
  "children": [
    {"name": "Image_BG", "transform": {"type": "RectTransform"},
     "children": [{"name": "Image", "transform": {"type": "RectTransform"},
                   "children": [{"name": "Text", "transform": {"type": "RectTransform"}}]}]},
    {"name": "Button_Recover", "transform": {"type": "RectTransform"}}]})";


class UiFixture : public resources::testing::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        DebugLog::SetEnableState(true);
        resources::RegisterPanelComponents();
        ui::RegisterUiComponents();
        engine::Screen::SetResolution(1334, 750, true);
        CopyBuiltIns();
    }
    void TearDown() override {
        BundleFixture::TearDown();
        UI_SwitchScreen_Update::ResetForTests();
        UIManager::ResetForTests();
        DebugLog::ResetForTests();
        AppFramework::ResetToStandIns();
        UiHooks::Reset();
    }

    // The demo content's built-in resources, as the package ships them.
    void CopyBuiltIns() {
        std::filesystem::create_directories(package() / "Resources");
        std::filesystem::copy(std::filesystem::path(ORBIT_SOURCE_DIR) / "demo/content/Resources", package() / "Resources",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // Content files (path under the content folder, bytes) made into the package's bundles by the
    // bundle tool; the loader then starts and runs its start-up preload, which reads the template
    // dictionary the tool generated.
    AssetBundleModule& BuildBundles(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
        const std::filesystem::path content = dir_.path() / "content";
        for (const auto& [path, bytes] : files) {
            std::filesystem::create_directories((content / path).parent_path());
            base::WriteAllBytes(content / path, bytes);
        }
        orbit_bundle::PackageOptions options;
        options.content = content;
        options.out = package();
        orbit_bundle::BuildPackage(options);
        AssetBundleModule& loader = Init();
        bool preloaded = false;
        loader.StartCoroutine(loader.PreloadOnStart([&preloaded] { preloaded = true; }));
        for (int i = 0; i < 60 && !preloaded; ++i) Frames(1);
        EXPECT_TRUE(preloaded);
        return loader;
    }

    engine::LogCapture log;
};

}  // namespace uitest

namespace uitest {

// Clicks an object through the real event system: the pointer goes down and up over its centre
// as the UI camera sees it, one frame each.
inline void ClickAt(engine::Vector2 screen, const std::function<void(int)>& frames) {
    engine::Input::InjectMouse(screen);
    frames(1);
    engine::Input::PressMouseButton(0);
    frames(1);
    engine::Input::ReleaseMouseButton(0);
    frames(1);
}

// A rectangle object under `parent` (none: a scene root) with its size and anchored position.
inline engine::RectTransform* MakeRect(const char* name, engine::GameObject* parent, engine::Vector2 size = {100.0f, 100.0f},
                                       engine::Vector2 pos = {}) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

inline void Click(engine::GameObject* go, const std::function<void(int)>& frames) {
    const engine::Vector3 screen = UIManager::UICamera()->WorldToScreenPoint(go->transform()->position());
    ClickAt({screen.x, screen.y}, frames);
}

}  // namespace uitest

// A screen configured wholly by its template: a pooled grid (scroll view, item template, cell size,
// columns) and a rich text with a link, built into the package's bundles by orbit-bundle and opened
// by the scripts of the running client; no native code sets anything of either up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/composition/ClientComposition.h"
#include "apps/orbit-bundle/PackageBuilder.h"
#include "base/testing/TestSupport.h"
#include "core/ScriptHost.h"
#include "core/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/testing/TestSupport.h"
#include "ui/core/UIManager.h"
#include "ui/core/testing/TestSupport.h"
#include "ui/lists/UIWarpContent.h"
#include "ui/text/TextPic.h"

namespace {

// Ten goods in rows of four cells of 100 × 50 under a 400 × 150 view, and the shop's rules with a
// link above it; the rich text carries the component that logs a clicked link.
const char* const kShopPanel = R"({
  "name": "UI_Shop_Panel",
  "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "Goods",
     "transform": {"type": "RectTransform", "id": 11, "sizeDelta": [400, 150]},
     "components": [
       {"type": "Image", "id": 12},
       {"type": "ScrollRect", "id": 13, "content": {"ref": 21}, "viewport": {"ref": 11},
        "horizontal": false, "vertical": true},
       {"type": "UIWarpContent", "id": 14, "scrollRect": {"ref": 13}, "content": {"ref": 21},
        "goItemPrefab": {"ref": 30}, "arrangement": 1, "cellWidth": 100, "cellHeight": 50,
        "maxPerLine": 4, "viewCount": 4}],
     "children": [
       {"name": "GoodsContent",
        "transform": {"type": "RectTransform", "id": 21, "anchorMin": [0, 1], "anchorMax": [0, 1],
                      "pivot": [0, 1], "sizeDelta": [400, 150]}},
       {"name": "GoodsCell", "id": 30, "active": false,
        "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                      "sizeDelta": [100, 50]},
        "components": [{"type": "Text", "text": ""}]}]},
    {"name": "Rules",
     "transform": {"type": "RectTransform", "sizeDelta": [400, 60], "anchoredPosition": [0, 150]},
     "components": [
       {"type": "TextPic", "text": "Read the <a href=rules>shop rules</a> first", "fontSize": 20,
        "horizontalOverflow": 1},
       {"type": "testHref"}]}]
})";

// The scripts open the panel as any screen does and fill the list.
const char* const kOpenShop = R"(
  shop = {}
  AppFramework.PanelManager.CreatePanel('UI_Shop_Panel', function(tbl, panel)
    local list = panel.transform:Find('Goods'):GetComponent(typeof(UIWarpContent))
    list.onInitializeItemLua = function(go, index)
      go:GetComponent(typeof(OrbitEngine.UI.Text)).text = 'goods ' .. index
    end
    list:Init(10)
    tbl.opened = true
  end, shop)
)";

TEST(ConfiguredTemplates, ABundledGridAndRichTextWorkAsTheirTemplateSetsThemUp) {
    platformtest::Phone phone;
    base::testing::TempDir dir("orbit-configured");
    const std::filesystem::path content = dir.path() / "content";
    std::filesystem::copy(std::string(ORBIT_SOURCE_DIR) + "/demo/content", content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "UI" / "UI_Shop_Panel.prefab.json") << kShopPanel;
    orbit_bundle::PackageOptions o;
    o.content = content;
    o.out = dir.path() / "server";
    o.package = dir.path() / "package";
    orbit_bundle::BuildPackage(o);
    engine::Application::ConfigurePaths(o.package->string(), (dir.path() / "user").string());

    engine::LogCapture log;
    ClientComposition::Compose("");
    ASSERT_EQ(ClientComposition::Start(), "");
    AppFramework::IScriptHost* host = AppFramework::IScriptHost::Find();
    ASSERT_NE(host, nullptr);
    host->DoString(kOpenShop);
    host->DoString("function ShopOpened() return shop.opened == true end");
    UIWarpContent* list = nullptr;
    for (int i = 0; i < 120 && list == nullptr; ++i) {
        coretest::Frames(1);
        auto opened = host->CallFunction("ShopOpened");
        if (opened && !opened->empty() && std::get<bool>((*opened)[0])) list = engine::Object::FindObjectOfType<UIWarpContent>();
    }
    ASSERT_NE(list, nullptr) << "the panel came from the bundles";
    for (const std::string& w : log.Messages(engine::LogType::Warning)) {
        EXPECT_EQ(w.find("has no field"), std::string::npos) << w;
    }
    coretest::Frames(2);

    // The grid: every entry in its cell, four to a row, filled by the script.
    EXPECT_EQ(list->dataCount, 10);
    engine::Transform* cells = list->content.get();
    ASSERT_NE(cells, nullptr);
    int shown = 0;
    for (int i = 0; i < cells->childCount(); ++i) {
        engine::GameObject* cell = cells->GetChild(i)->gameObject();
        if (!cell->activeSelf()) continue;
        ++shown;
        const std::string text = cell->GetComponent<engine::Text>()->text();
        ASSERT_EQ(text.rfind("goods ", 0), 0u) << text;
        const int index = std::stoi(text.substr(6));
        const engine::Vector3 at = cell->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, 100.0f * static_cast<float>(index % 4)) << text;
        EXPECT_FLOAT_EQ(at.y, -50.0f * static_cast<float>(index / 4)) << text;
    }
    EXPECT_EQ(shown, 10);
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(cells)->sizeDelta().y, 150.0f) << "three rows";

    // The link: a click over its words, through the event system, reaches the rich text.
    auto* rules = engine::Object::FindObjectOfType<TextPic>();
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->links().size(), 1u);
    ASSERT_FALSE(rules->links()[0].boxes.empty());
    const engine::Rect box = rules->links()[0].boxes[0];
    const engine::Vector3 world =
        rules->transform()->TransformPoint(engine::Vector3{box.center().x, box.center().y, 0.0f});
    const engine::Vector3 screen = UIManager::UICamera()->WorldToScreenPoint(world);
    uitest::ClickAt({screen.x, screen.y}, [](int n) { coretest::Frames(n); });
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "点击了 rules"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    ClientComposition::Shutdown();
}

}  // namespace

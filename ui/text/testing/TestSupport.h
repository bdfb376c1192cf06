#pragma once
// The text components' tests: the UI root on a package whose icon bundle is built into a temporary
// folder, the UI asset tables and the emoji table from a configuration folder, and texts placed on
// the UI canvas (scale factor 1, so units are pixels).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "data/ConfigSource.h"
#include "data/EmojiConfigUtils.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "resources/ResourceHooks.h"
#include "runtime/RuntimeHooks.h"
#include "ui/core/testing/TestSupport.h"

namespace texttest {

class TextFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Digits d0..d9 in the UI table at ids 10..19, each k + 1 pixels wide.
        std::vector<engine::BundleBuilder::File> digits;
        std::string ids, abs, names;
        for (int k = 0; k < 10; ++k) {
            digits.push_back({"d" + std::to_string(k) + ".png", engine::testing::Png(k + 1, 4), ""});
            ids += (k ? ", " : "") + std::to_string(10 + k);
            abs += std::string(k ? ", " : "") + "\"Digits\"";
            names += (k ? ", \"d" : "\"d") + std::to_string(k) + "\"";
        }
        Package({{"icons.orbit3d", "", {}, {{"star.png", engine::testing::Png(4, 4), ""},
                                             {"moon.png", engine::testing::Png(4, 4), ""}}},
                 {"digits.orbit3d", "", {}, digits}});
        config = package() / "cfg";
        Table("client/ABFileConfigIcon", R"({"id": [5, 6], "ab_name": ["Icons", "Icons"], "asset_name": ["star", "moon"]})");
        Table("client/ABFileConfigUI", "{\"id\": [" + ids + "], \"ab_name\": [" + abs + "], \"asset_name\": [" + names + "]}");
        Table("ui/UIEmojiConfig", R"([{"Key": "[smile]", "X": "0.5", "Y": "0.25", "Size": "0.125"},
                                      {"Key": "[12]", "X": 0, "Y": 0, "Size": 0.25}])");
        ConfigSource::Set(std::make_shared<FolderConfigSource>(config.string()));
        EmojiConfigUtils::Clear();
        Init();
        ui::InstallUi(AppFramework::CoreServices::Get());
        UIManager::GetInst()->LoadUIConfig();
    }
    void TearDown() override {
        EmojiConfigUtils::Clear();
        ConfigSource::Set(nullptr);
        ResourceHooks::Reset();
        RuntimeHooks::Reset();
        UiFixture::TearDown();
    }
    void Table(const std::string& name, const std::string& json) {
        const auto path = config / "Config" / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        base::WriteAllText(path, json);
    }
    // A text component on the canvas, its rectangle w × h centred (so x runs from −w/2, the top at h/2).
    template <class T>
    T* Place(float w, float h, const std::string& name = "Text") {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        go->transform()->SetParent(UIManager::UICanvasObj()->transform(), false);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetSizeDelta({w, h});
        return go->template AddComponent<T>();
    }

    std::filesystem::path config;
};

}  // namespace texttest

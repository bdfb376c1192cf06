// The UI tools on the real bundle loader and engine UI: sprite request races, button states, grey
// looks, finding, hiding the UI and screen captures read back from their PNG.
#include "ui/core/UITools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/Files.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::LogType;

// Gives each test one image and a small sprite table over real bundles. The arrival order is
// steered by which bundle is already loaded, not by timing.
class UIToolsTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Bundle "near" is loaded ahead, so its sprites arrive before those of "far".
        Package({{"near.orbit3d", "", {}, {{"n1.png", engine::testing::Png(2, 2), ""}, {"n2.png", engine::testing::Png(2, 2), ""}}},
                 {"far.orbit3d", "", {}, {{"f1.png", engine::testing::Png(2, 2), ""}}},
                 {"far2.orbit3d", "", {}, {{"f2.png", engine::testing::Png(2, 2), ""}}},
                 {"far3.orbit3d", "", {}, {{"f3.png", engine::testing::Png(2, 2), ""}}}});
        // The frames that follow let this load finish before any test asks for a sprite.
        Init().LoadBundleAssetAsync("near.orbit3d", "", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
        Frames(3);
        // Maps a (type, id) pair to a bundle and a sprite name. The ids 1 and 2 come from the
        // bundle loaded above, while 3 to 5 each have a bundle of their own that is not loaded
        // yet, so each gives one slow first load. An id outside the table, such as 99, stands for
        // a missing entry.
        rows = {{{1, 1}, {"Near", "n1"}}, {{1, 2}, {"Near", "n2"}}, {{1, 3}, {"Far", "f1"}},
                {{1, 4}, {"Far2", "f2"}}, {{1, 5}, {"Far3", "f3"}}};
        // The hook captures the fixture, so TearDown has to reset it before the fixture's rows are
        // gone.
        ResourceHooks::getUIConfig = [this](int type, int id) -> std::optional<ResourceHooks::UIConfigRow> {
            auto it = rows.find({type, id});
            if (it == rows.end()) return std::nullopt;
            return it->second;
        };
        image = GameObject::Create<engine::RectTransform>("Img")->AddComponent<engine::Image>();
    }
    void TearDown() override {
        ResourceHooks::Reset();
        UiFixture::TearDown();
    }
    std::string SpriteName(engine::Sprite* s) { return s ? s->name() : "<none>"; }

    std::map<std::pair<int, int>, ResourceHooks::UIConfigRow> rows;
    engine::Image* image = nullptr;
};

// Runs the cases in sequence on one image with one running counter, so each expected count
// includes the calls of the cases before it.
TEST_F(UIToolsTest, TheLatestRequestForAnImageWinsWhateverTheArrivalOrder) {
    int calls = 0;
    UITools::SetImageSpriteWithCallback(image, 1, 3, [&] { ++calls; });  // far: arrives last
    UITools::SetImageSpriteWithCallback(image, 1, 1, [&] { ++calls; });  // near: arrives first
    // Enough frames for both loads to finish, so the slow sprite has had its chance to overwrite
    // the fast one.
    Frames(10);
    EXPECT_EQ(SpriteName(image->sprite()), "n1");
    EXPECT_EQ(calls, 1) << "the overtaken request calls nothing";
    // The winner removed the entry, and the overtaken result found nothing to match.
    EXPECT_EQ(UITools::PendingImages().count(image->GetInstanceID()), 0u);

    // The same request twice in flight: the first completion serves it, the second finds nothing.
    UITools::SetImageSpriteWithCallback(image, 1, 4, [&] { ++calls; });
    // Both requests are equal, so they share one table entry. The first completion erases it and
    // calls its callback, which raises the count from 1 to 2 and not to 3.
    UITools::SetImageSpriteWithCallback(image, 1, 4, [&] { ++calls; });
    Frames(10);
    EXPECT_EQ(SpriteName(image->sprite()), "f2");
    EXPECT_EQ(calls, 2);

    // No configuration entry: the image keeps its sprite and the request stays.
    UITools::SetImageSpriteWithCallback(image, 1, 99, [&] { ++calls; });
    Frames(10);
    EXPECT_EQ(SpriteName(image->sprite()), "f2");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(UITools::PendingImages().count(image->GetInstanceID()), 1u);

    // Destroyed before its sprite arrives.
    auto* doomed = GameObject::Create("Doomed")->AddComponent<engine::Image>();
    // The bundle of id 5 has not been loaded, so the image is destroyed while its request is still
    // in flight. The count staying at 2 shows that the callback is not run for a dead image.
    UITools::SetImageSpriteWithCallback(doomed, 1, 5, [&] { ++calls; });
    engine::Object::Destroy(doomed->gameObject());
    Frames(10);
    EXPECT_EQ(calls, 2);

    UITools::SetImageSpriteWithCallback(nullptr, 1, 1, [&] { ++calls; });
    EXPECT_TRUE(log.Contains(LogType::Error, "ChangeImageSprite error: image is null"));
    GameObject* holder = GameObject::Create("Holder");
    GameObject::Create("Child")->transform()->SetParent(holder->transform(), false);
    holder->transform()->Find("Child")->gameObject()->AddComponent<engine::Image>();
    // The image sits on the child alone, so the sprite can only arrive there if the child path is
    // followed.
    UITools::SetImageSpriteGo(holder, 1, 1, 0, "Child");
    Frames(10);
    EXPECT_EQ(SpriteName(holder->transform()->Find("Child")->gameObject()->GetComponent<engine::Image>()->sprite()), "n1");
}

// Covers three requests in flight at once on two buttons. With instance ids 10 and 11, for
// example, a key made by adding the state would be 10 + 1 for A pressed and 11 + 0 for B
// highlighted, both 11, and one request would replace the other.
TEST_F(UIToolsTest, ButtonStateRequestsAreKeyedByButtonAndState) {
    auto button = [](const char* name) {
        GameObject* go = GameObject::Create<engine::RectTransform>(name);
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        // Needed for the requests to be accepted at all; the end of the test switches it away to
        // see the refusal.
        b->SetTransition(engine::Selectable::Transition::SpriteSwap);
        return b;
    };
    engine::Button* a = button("A");
    engine::Button* b = button("B");
    // A's pressed state and B's highlighted state: an id-plus-state key could make them collide.
    UITools::SetButtonSpriteState(a->gameObject(), 1, 1, 1);
    UITools::SetButtonSpriteState(b->gameObject(), 1, 2, 0);
    UITools::SetButtonSpriteState(a->gameObject(), 1, 2, 5);  // no such state: loads, changes none
    Frames(10);
    EXPECT_EQ(SpriteName(a->spriteState().pressedSprite.get()), "n1");
    // These two stay empty, which shows that the request for state 5 did not spill into a
    // neighbouring state.
    EXPECT_EQ(a->spriteState().highlightedSprite.get(), nullptr);
    EXPECT_EQ(a->spriteState().disabledSprite.get(), nullptr);
    EXPECT_EQ(SpriteName(b->spriteState().highlightedSprite.get()), "n2");
    // State 5 is counted here too: its entry is cleared although it changed nothing.
    EXPECT_EQ(UITools::PendingButtonStates(), 0u);

    UITools::SetButtonSpriteState(nullptr, 1, 1, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "SetButtonSpriteState error: "));
    b->SetTransition(engine::Selectable::Transition::ColorTint);
    UITools::SetButtonSpriteState(b->gameObject(), 1, 1, 0);
    // The full text is matched because the null button above has already logged a message with the
    // same beginning.
    EXPECT_TRUE(log.Contains(LogType::Error, "SetButtonSpriteState error: button component is null or transition error"));
}

TEST_F(UIToolsTest, GreyImagesAndButtons) {
    EXPECT_FALSE(UITools::SetGrayImageType(nullptr, true));
    EXPECT_TRUE(UITools::SetGrayImageType(image, true)) << "the shipped Material/DefaultGray";
    ASSERT_NE(image->material(), nullptr);
    EXPECT_EQ(image->material()->name(), "DefaultGray");
    // False is the expected answer when grey is taken off; the null material on the next line is
    // what proves that it worked.
    EXPECT_FALSE(UITools::SetGrayImageType(image, false));
    EXPECT_EQ(image->material(), nullptr);
    UITools::SetGrayImageGo(nullptr, true, "");
    EXPECT_TRUE(log.Contains(LogType::Error, "Go为空"));

    GameObject* go = GameObject::Create<engine::RectTransform>("Btn");
    auto* img = go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto texture = engine::Texture2D::Create(2, 2);
    auto normal = engine::Sprite::Create(texture.get(), {0, 0, 2, 2}, {0.5f, 0.5f});
    auto grey = engine::Sprite::Create(texture.get(), {0, 0, 2, 2}, {0.5f, 0.5f});
    img->SetSprite(normal.get());
    // The button has a normal sprite but no disabled one, so the call is refused. No helper may
    // remain, or the second attempt below would work from an incomplete pair.
    UITools::SetButtonGray(go, true);
    EXPECT_TRUE(log.Contains(LogType::Error, "Please Set Disabled Sprite for Btn"));
    EXPECT_EQ(go->GetComponent<UIButtonHelper>(), nullptr);
    engine::SpriteState states;
    states.disabledSprite = grey.get();
    button->SetSpriteState(states);
    UITools::SetButtonGray(go, true);
    EXPECT_EQ(img->sprite(), grey.get());
    // The normal sprite comes back from the helper, as the image itself was showing the grey one.
    UITools::SetButtonGray(go, false);
    EXPECT_EQ(img->sprite(), normal.get());
    // The grey look swaps the sprite only; the button still takes clicks.
    EXPECT_TRUE(button->interactable());
}

TEST_F(UIToolsTest, FindSizeTintAndHideTheUI) {
    GameObject* parent = GameObject::Create<engine::RectTransform>("Parent");
    GameObject* child = GameObject::Create<engine::RectTransform>("Deep");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<engine::Image>();
    // Placed at the top of the scene, so a search from the scene finds it and a search below the
    // parent must not.
    GameObject::Create("Deep2");
    EXPECT_EQ(UITools::GetObjByFindChild(nullptr, "Deep"), child) << "the whole scene";
    EXPECT_EQ(UITools::GetObjByFindChild(parent, "Deep2"), nullptr) << "only below the parent";
    EXPECT_EQ(UITools::GetObjByFindChild(parent, "Deep", false), child);
    EXPECT_FALSE(child->activeSelf());
    UITools::GetObjByFindChild(parent, "Deep", true);
    EXPECT_TRUE(child->activeSelf());
    // The component is looked up by its registered name, as a script would do it.
    EXPECT_EQ(UITools::GetComponentByFindChild(parent, "Deep", "Image"), child->GetComponent<engine::Image>());
    EXPECT_EQ(UITools::GetComponentByFindChild(parent, "Deep", "Text"), nullptr);

    UITools::SetRectSize(child, 120.0f, 45.0f);
    auto* rect = static_cast<engine::RectTransform*>(child->transform());
    EXPECT_FLOAT_EQ(rect->rect().width, 120.0f);
    EXPECT_FLOAT_EQ(rect->rect().height, 45.0f);
    // The parent has no image itself; the colour must reach the one on its child.
    UITools::SetImagesColorInChildren(parent, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(child->GetComponent<engine::Image>()->color(), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));

    UITools::HideAllUI(true);  // no UI camera yet: nothing happens
    // From here on a UI camera and an event system exist, so the same call now takes effect.
    UIManager::GetInst();
    UITools::HideAllUI(true);
    EXPECT_FALSE(UIManager::UICamera()->enabled());
    EXPECT_FALSE(UIManager::UIEventSystem()->enabled());
    UITools::HideAllUI(false);
    EXPECT_TRUE(UIManager::UICamera()->enabled());
    EXPECT_TRUE(UIManager::UIEventSystem()->enabled());
}

TEST_F(UIToolsTest, CapturesTruncateTheRectangleAndWriteTheirPng) {
    // Decodes the file from disk, so the checks cover what was written and not just the returned
    // texture.
    auto read = [](const std::string& path) {
        auto texture = engine::Texture2D::Create(1, 1);
        EXPECT_TRUE(texture->LoadImage(base::ReadAllBytes(path)));
        return texture;
    };
    // The fractions are cut off, not rounded: 100.9 becomes 100 and 50.2 becomes 50.
    auto shot = UITools::CaptureScreen(engine::Rect(0.0f, 0.0f, 100.9f, 50.2f));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 100);
    EXPECT_EQ(shot->height(), 50);
    EXPECT_EQ(shot->format(), engine::TextureFormat::RGB24);
    auto png = read(UITools::ScreenShotPath());
    EXPECT_EQ(png->width(), 100);
    EXPECT_EQ(png->height(), 50);

    // A camera capture reads what the camera cleared its target to.
    GameObject* camObj = GameObject::Create("Cam");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});
    // The overload that takes a camera is not static, so it needs a component instance to be
    // called on.
    UITools* tools = camObj->AddComponent<UITools>();
    auto red = tools->CaptureScreen(camera, engine::Rect(0.0f, 0.0f, 8.0f, 4.0f));
    EXPECT_EQ(red->GetPixel32(3, 2), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(camera->targetTexture(), nullptr) << "it renders to the screen again";
    // The earlier capture used the same path, so a red pixel shows that the file was replaced.
    EXPECT_EQ(read(UITools::ScreenShotPath())->GetPixel32(0, 0), (engine::Color32{255, 0, 0, 255}));

    // The old picture is removed first, so that the check below proves the refused capture wrote
    // no file.
    std::filesystem::remove(UITools::ScreenShotPath());
    // One side below a pixel is enough: 0.9 is cut to 0 although the height is 10.
    EXPECT_THROW(UITools::CaptureScreen(engine::Rect(0.0f, 0.0f, 0.9f, 10.0f)), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(UITools::ScreenShotPath()));
    // An unwritable file: the data folder is a file.
    const std::string data = engine::Application::dataPath();
    // The capture path now runs through "ScreenShot.png" as if it were a folder. The next line
    // creates that name as a plain file, so opening anything beneath it fails. The exception type
    // differs from the one for a bad rectangle, which keeps the two failures apart.
    engine::Application::SetDataPath((std::filesystem::path(data) / "ScreenShot.png" / "inner").string());
    base::WriteAllText(std::filesystem::path(data) / "ScreenShot.png", "x");
    EXPECT_THROW(UITools::CaptureScreen(engine::Rect(0.0f, 0.0f, 4.0f, 4.0f)), std::runtime_error);
    // Put back so that later code in the same process does not inherit the broken folder.
    engine::Application::SetDataPath(data);
}

}  // namespace

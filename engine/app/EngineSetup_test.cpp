#include "engine/app/EngineSetup.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ObjectDocument.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/testing/TestSupport.h"

namespace engine {
namespace {

void Frame() { Runtime::Instance().Step(1.0f / 60.0f); }

TEST(EngineSetupTest, DeviceTouchesReachUiButtons) {
    SetUpEngine();
    Canvas* canvas = uitest::MakeOverlayCanvas();
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    RectTransform* rt = uitest::MakeRect("button", canvas->transform(), {0, 0}, {0, 0}, {100, 100}, {200, 200});
    rt->gameObject()->AddComponent<Image>();
    int clicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    Frame();

    Input::InjectTouch(0, TouchPhase::Began, {200, 200});
    Frame();
    Input::InjectTouch(0, TouchPhase::Ended, {200, 200});
    Frame();
    EXPECT_EQ(clicks, 1);

    // A touch outside the button clicks nothing.
    Input::InjectTouch(1, TouchPhase::Began, {900, 600});
    Frame();
    Input::InjectTouch(1, TouchPhase::Ended, {900, 600});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST(EngineSetupTest, DocumentsNameComponentsOfEveryEngineFolder) {
    SetUpEngine();
    const char* doc = R"({"name": "rig", "components": [
        {"type": "Camera"}, {"type": "BoxCollider"}, {"type": "Animator"}, {"type": "AudioSource"},
        {"type": "NavMeshObstacle"}],
        "children": [{"name": "panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
    GameObject* go = ObjectDocument::Instantiate(std::string_view(doc));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponents<Component>().size(), 6u);  // the transform and the five above
    ASSERT_EQ(go->transform()->childCount(), 1);
    EXPECT_NE(go->transform()->GetChild(0)->gameObject()->GetComponent<Image>(), nullptr);
}

TEST(EngineSetupTest, BuiltInResourcesComeFromThePackagePath) {
    base::testing::TempDir package;
    base::testing::TempDir data;
    base::CreateDirectories(package.path() / "Resources" / "Texts");
    base::WriteAllText(package.path() / "Resources" / "Texts" / "hello.txt", "hello");
    Application::ConfigurePaths(package.path().string(), data.path().string());
    SetUpEngine();
    auto text = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
}

}  // namespace
}  // namespace engine

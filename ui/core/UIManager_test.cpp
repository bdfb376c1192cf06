// The UI root on the real engine: built and adopted objects, scale factors, the drag threshold,
// the camera reset, and the asset configuration read from built bundles.
#include "ui/core/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/testing/TestSupport.h"

namespace {

using engine::GameObject;
using engine::LogType;
using resources::testing::Bytes;

// Drives the UI root through its static entry points and compares the resulting engine objects,
// logs and shader globals with expected values. Scene objects that are to be adopted must exist
// before the first GetInst, because the set-up runs there and is skipped once a root component is
// known. Values computed by the root's Start, such as the screen scales, need one frame after
// GetInst. The configuration cases go further: they package JSON tables into a bundle, preload it,
// call LoadUIConfig on the root and then look rows up by type and id or by asset name.
class UIManagerTest : public uitest::UiFixture {};

TEST_F(UIManagerTest, BuildsTheFiveObjectsWithTheirSettingsAndKeepsThemAcrossScenes) {
    UIManager* root = UIManager::GetInst();
    ASSERT_NE(root, nullptr);
    GameObject* canvasObj = UIManager::UICanvasObj();
    ASSERT_NE(canvasObj, nullptr);
    EXPECT_EQ(canvasObj->name(), "UICanvas");
    EXPECT_EQ(canvasObj->layer(), 5);
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(canvasObj->transform()), nullptr);
    EXPECT_NE(canvasObj->GetComponent<engine::GraphicRaycaster>(), nullptr);

    auto* canvas = canvasObj->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 10.0f);
    auto* scaler = canvasObj->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Matches ManualWidth x ManualHeight. With 100 pixels per unit, half of the 750 height is 3.75
    // units, the orthographic size expected of the UI camera below.
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(1334.0f, 750.0f));
    EXPECT_EQ(scaler->screenMatchMode(), engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    EXPECT_FLOAT_EQ(scaler->referencePixelsPerUnit(), 100.0f);

    engine::Camera* camera = UIManager::UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, root->UICamera()) << "static and through the instance";
    EXPECT_EQ(camera->gameObject()->name(), "UICamera");
    EXPECT_EQ(camera->gameObject()->tag(), "GuiCamera");
    EXPECT_EQ(camera->gameObject()->layer(), 5);
    EXPECT_EQ(camera->transform()->parent(), canvasObj->transform());
    EXPECT_EQ(camera->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, -1000.0f));
    EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera->backgroundColor(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // 0x120 is 0x100 + 0x20, so bits 8 and 5 are set: the camera draws layers 8 and 5, and layer 5
    // is the one the canvas and GUIRoot are on. Moving those objects to another layer without
    // changing the mask would make them vanish.
    EXPECT_EQ(camera->cullingMask(), 0x120);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.75f);
    EXPECT_FLOAT_EQ(camera->depth(), 10.0f);
    EXPECT_FALSE(camera->allowHDR());
    EXPECT_FALSE(camera->allowMSAA());
    EXPECT_EQ(canvas->worldCamera(), camera);

    engine::Transform* safeT = canvasObj->transform()->Find("SafeCamera");
    ASSERT_NE(safeT, nullptr);
    auto* safe = safeT->gameObject()->GetComponent<engine::Camera>();
    // A zero mask selects no layer, so this camera contributes just its opaque black clear. The UI
    // camera clears depth alone and has the higher depth value, 10 against -50.
    EXPECT_EQ(safe->cullingMask(), 0);
    EXPECT_EQ(safe->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(safe->backgroundColor(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(safe->depth(), -50.0f);
    EXPECT_EQ(safeT->gameObject()->layer(), 0);

    GameObject* guiRoot = root->gameObject();
    EXPECT_EQ(guiRoot->name(), "GUIRoot");
    EXPECT_EQ(guiRoot->tag(), "GUIRoot");
    EXPECT_EQ(guiRoot->layer(), 5);
    auto* rect = dynamic_cast<engine::RectTransform*>(guiRoot->transform());
    ASSERT_NE(rect, nullptr);
    // Anchors at the parent's two opposite corners with zero offsets make the container fill the
    // canvas at whatever size it has.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->parent(), canvasObj->transform());

    engine::EventSystem* events = UIManager::UIEventSystem();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->gameObject()->name(), "EventSystem");
    EXPECT_NE(events->gameObject()->GetComponent<engine::StandaloneInputModule>(), nullptr);

    // GetInst builds the objects but no frame has run yet, so Start has not computed the scales.
    // Code that divides by them must wait for that first frame.
    EXPECT_FLOAT_EQ(UIManager::ScreenWidthScale(), 0.0f) << "0 until the root component starts";
    EXPECT_TRUE(UiHooks::UICanvas3DObjShown());

    // A new scene: the canvas and its children survive; GetInst touches nothing again.
    engine::SceneDocument empty;
    empty.name = "Empty";
    empty.document = {{"name", "Empty"}, {"roots", nlohmann::json::array()}};
    // A Single load replaces the current scene, so what is still found afterwards was kept on
    // purpose.
    engine::SceneManager::LoadSceneFromDocument(empty, engine::LoadSceneMode::Single);
    Frames(2);
    EXPECT_EQ(UIManager::GetInst(), root);
    EXPECT_NE(GameObject::Find("UICanvas"), nullptr);
    // One component in total shows that the second GetInst returned the kept root and did not
    // build another beside it.
    EXPECT_EQ(GameObject::FindObjectsOfType<UIManager>().size(), 1u);
}

TEST_F(UIManagerTest, AdoptsTheSceneObjectsAndTagsAnUntaggedCamera) {
    // The whole hierarchy is made by hand before GetInst, so the set-up finds a "UICanvas" and
    // adopts it.
    GameObject* canvasObj = GameObject::Create<engine::RectTransform>("UICanvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvasObj->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({800.0f, 600.0f});
    GameObject* cam = GameObject::Create("UICamera");
    cam->transform()->SetParent(canvasObj->transform(), false);
    auto* camera = cam->AddComponent<engine::Camera>();
    // Named "Panels" but tagged "GUIRoot" below: the container is recognised by its tag, so its
    // name is free.
    GameObject* guiRoot = GameObject::Create<engine::RectTransform>("Panels");
    guiRoot->transform()->SetParent(canvasObj->transform(), false);
    guiRoot->SetTag("GUIRoot");
    // A position away from the origin makes the later zero meaningful: adoption moves the
    // container back to the canvas origin.
    guiRoot->transform()->SetLocalPosition({5.0f, 6.0f, 7.0f});
    GameObject::Create("Events")->AddComponent<engine::EventSystem>();

    UIManager* root = UIManager::GetInst();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject(), guiRoot);
    EXPECT_EQ(guiRoot->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(UIManager::UICamera(), camera);
    EXPECT_EQ(cam->tag(), "GuiCamera");
    EXPECT_EQ(UIManager::UICanvas(), canvas);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay) << "the scene's canvas keeps its settings";
    // The accessor stays empty when the scene brings its own event system, so callers must allow
    // for null here even though events work through the scene's one.
    EXPECT_EQ(UIManager::UIEventSystem(), nullptr) << "the scene had one";
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::EventSystem>().size(), 1u);
}

TEST_F(UIManagerTest, ACanvasWithoutGUIRootOrCameraOrCanvasLogsEachAndGivesNoRoot) {
    // A bare object with the right name is enough to select adoption over building. Nothing
    // missing is filled in; each absent part is logged instead.
    GameObject::Create("UICanvas");
    EXPECT_EQ(UIManager::GetInst(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't find GUIRoot!!!"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Can't find UICamera"));
    EXPECT_TRUE(log.Contains(LogType::Error, "UICanvas <Canvas> is not exist!!!"));
    EXPECT_EQ(UIManager::GetInst(), nullptr) << "the set-up runs again";
    const auto errors = log.Messages(LogType::Error);
    // Two GetInst calls give two messages: with no root component to remember, every call repeats
    // the set-up and its errors.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& m) { return m.find("Can't find GUIRoot!!!") != std::string::npos; }), 2);
}

TEST_F(UIManagerTest, ScaleFactorsAndMatchAtTheRootsStart) {
    struct Row {
        int width, height;
        float widthScale, heightScale, match;
    };
    // The match follows the larger scale. At 2340x1080 the width scale 1.754 exceeds the height
    // scale 1080/750 = 1.44, giving 1; at 1024x768 the width scale 0.768 is below 768/750 = 1.024,
    // giving 0; at the design size both are 1 and the tie gives 1.
    for (const Row& r : {Row{2340, 1080, 2340.0f / 1334.0f, 1.44f, 1.0f}, Row{1024, 768, 1024.0f / 1334.0f, 1.024f, 0.0f},
                         Row{1334, 750, 1.0f, 1.0f, 1.0f}}) {
        engine::Screen::SetResolution(r.width, r.height, true);
        UIManager::GetInst();
        EXPECT_FLOAT_EQ(UIManager::ScreenWidthScale(), 0.0f);
        // One frame runs the root's Start, which sets the scales and the scaler's match.
        Frames(1);
        EXPECT_FLOAT_EQ(UIManager::ScreenWidthScale(), r.widthScale) << r.width << "x" << r.height;
        EXPECT_FLOAT_EQ(UIManager::ScreenHeightScale(), r.heightScale) << r.width << "x" << r.height;
        EXPECT_FLOAT_EQ(UIManager::UIScaler()->matchWidthOrHeight(), r.match) << r.width << "x" << r.height;
        // Engine objects and the manager's static fields both outlive a pass, so both are reset.
        // Otherwise the next GetInst would return the old root and the scales would not begin at
        // 0.
        engine::ResetEngineForTest();
        UIManager::ResetForTests();
    }
    EXPECT_NEAR(2340.0f / 1334.0f, 1.7541f, 1e-4f);
}

TEST_F(UIManagerTest, DragThresholdIsIntegerDpiTimesFiveOver210) {
    // The division drops the remainder: 326 * 5 = 1630, and 1630 / 210 = 7.76 becomes 7; 160 gives
    // 800 / 210 = 3.8, so 3. A dpi of 0 gives a threshold of 0.
    for (auto [dpi, threshold] : {std::pair{420.0f, 10}, {326.0f, 7}, {160.0f, 3}, {0.0f, 0}, {420.9f, 10}}) {
        EXPECT_EQ(UIManager::DragThresholdForDpi(dpi), threshold) << dpi;
    }
    // The dpi is set before GetInst because the threshold is applied to the event system while
    // that is being built; no frame is needed.
    engine::Screen::SetDpi(326.0f);
    UIManager::GetInst();
    EXPECT_EQ(UIManager::UIEventSystem()->pixelDragThreshold(), 7);
}

TEST_F(UIManagerTest, CameraResetPublishesTheGlobalsFromTheOldSizeAndRestoresIt) {
    UIManager* root = UIManager::GetInst();
    // A size other than the default 3.75 tells the two steps of the reset apart: the globals must
    // come from 5, the camera must end at 3.75.
    UIManager::SetUICameraOrthographicSize(5.0f);
    EXPECT_FLOAT_EQ(UIManager::UICamera()->orthographicSize(), 5.0f);
    UIManager::ResetUICameraOrthographicSize();
    engine::Camera* camera = UIManager::UICamera();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.75f);
    // Field of view, in degrees, that shows the same half height of 5 at the camera's distance of
    // 1000. The factor is 2 * 180 / pi: twice the half angle, turned from radians to degrees, here
    // about 0.573.
    const float fov = std::atan2(5.0f, 1000.0f) * 114.59156f;
    const engine::Matrix4x4 expected =
        engine::Matrix4x4::Perspective(fov, camera->aspect(), camera->nearClipPlane(), camera->farClipPlane());
    const engine::Matrix4x4 got = engine::Shader::GetGlobalMatrix("_PerspCamProj");
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got(i, j), expected(i, j), 1e-5f) << i << "," << j;
    }
    const std::vector<float> light = engine::Shader::GetGlobalFloatArray("_GlobalCharLight");
    // The three components form a unit vector: their squares, about 0.039, 0.296 and 0.664, add up
    // to 1.
    ASSERT_EQ(light.size(), 3u);
    EXPECT_NEAR(light[0], -0.1987f, 1e-3f);
    EXPECT_NEAR(light[1], 0.5443f, 1e-3f);
    EXPECT_NEAR(light[2], -0.8150f, 1e-3f);

    // A device with another depth convention gets the matrix in its form.
    engine::GL::SetDeviceType(engine::GraphicsDeviceType::Vulkan);
    UIManager::ResetUICameraOrthographicSize();
    // Halving (row 3 - row 2) turns a depth range of -w..w into w..0: clip z = -w gives depth 1
    // and z = w gives 0. The camera size is 3.75 by now, yet the matrix computed for 5 still
    // serves, because these two elements depend on the clip planes and not on the field of view.
    EXPECT_NEAR(engine::Shader::GetGlobalMatrix("_PerspCamProj")(2, 2),
                0.5f * (expected(3, 2) - expected(2, 2)), 1e-5f);
    // Puts the device type back so that the Vulkan depth form does not carry over into what
    // follows.
    engine::GL::SetDeviceType(engine::GraphicsDeviceType::OpenGLES3);

    // Reset re-adopts the surviving objects and resets the camera.
    UIManager::SetUICameraOrthographicSize(9.0f);
    root->Reset();
    EXPECT_EQ(UIManager::GetInst(), root);
    EXPECT_EQ(UIManager::UICamera(), camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.75f);
}

// ---- the asset configuration

class UIConfigTest : public uitest::UiFixture {
protected:
    // Tables as files of the configuration bundle; a null text leaves the table out.
    void Tables(std::vector<std::pair<std::string, const char*>> tables) {
        std::vector<engine::BundleBuilder::File> files;
        for (auto& [name, text] : tables) {
            // A table left out here is absent from the bundle, which differs from one present with
            // unreadable text.
            if (text != nullptr) files.push_back({name + ".json", Bytes(text), ""});
        }
        Package({{"lua_config_client.orbit3d", "", {}, files}});
        // The start-up preload keeps the configuration bundle resident; tables are read from it.
        Init().LoadBundleAssetAsync("lua_config_client.orbit3d", "", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
        // The preload is asynchronous; these frames let it finish before LoadUIConfig reads from
        // the bundle.
        Frames(3);
    }
    UIManager* root = nullptr;
    void Load() {
        root = UIManager::GetInst();
        root->LoadUIConfig();
    }
};

// Id 2 appears twice, so "dup" is the row to be dropped, while "shared" also occurs in the icon
// table to test which table wins a name.
constexpr const char* kHead = R"({"id": [1, 2, 2], "ab_name": ["Heads", "Heads", "Heads"],
    "asset_name": ["h1", "shared", "dup"]})";
// The null asset name belongs to a row that must still be kept and found by its id 7.
constexpr const char* kIcon = R"({"id": [1, 7], "ab_name": ["Icons", "Icons"], "asset_name": ["shared", null]})";
constexpr const char* kUI = R"({"id": [3], "ab_name": ["UI"], "asset_name": ["u3"]})";
constexpr const char* kReview = R"({"id": [4], "ab_name": ["Review"], "asset_name": ["r4"]})";

TEST_F(UIConfigTest, LooksUpByTypeAndIdAndByNameWithTheFourMessages) {
    Tables({{"ABFileConfigHead", kHead}, {"ABFileConfigIcon", kIcon}, {"ABFileConfigSkill", "not json"},
            {"ABFileConfigUI", kUI}, {"ABFileConfigReview", kReview}});
    root = UIManager::GetInst();
    // Before LoadUIConfig there are no tables, so even type 0 is out of range and is logged.
    EXPECT_EQ(root->GetUIConfig(UIConfigTypeEnum::Head, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "GetUIConfig error: type [Head] < configDicList.Count[0]"));
    root->LoadUIConfig();
    // The review table is in the bundle, so it is the mode and not a missing file that leaves it
    // out.
    EXPECT_EQ(root->ConfigTableCount(), 4u) << "no review table outside review mode";

    auto head = root->GetUIConfig(UIConfigTypeEnum::Head, 1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->ID(), 1);
    EXPECT_EQ(head->ABName(), "Heads");
    EXPECT_EQ(head->AssetName(), "h1");
    EXPECT_EQ(root->GetUIConfig(0, 2)->AssetName(), "shared") << "a repeated id keeps the first row";
    EXPECT_TRUE(log.Contains(LogType::Error, "[client/ABFileConfigHead] repeated id 2"));
    EXPECT_EQ(root->GetUIConfig(UIConfigTypeEnum::Icon, 7)->AssetName(), "");
    EXPECT_EQ(root->GetUIConfig(UIConfigTypeEnum::UIOther, 3)->AssetName(), "u3")
        << "the unreadable Skill table keeps its place";
    // Pointer equality: the name index and the id table share one row object.
    EXPECT_EQ(root->GetUIConfig("shared"), root->GetUIConfig(0, 2)) << "the earlier table keeps a shared name";
    EXPECT_EQ(root->GetUIConfig("dup"), nullptr) << "the dropped row is not indexed";
    EXPECT_EQ(root->GetUIConfig("nothing"), nullptr);

    struct Row {
        std::int32_t type, id;
        const char* message;
    };
    // The checks run in order. Types 5 and 7 fail against the enum's end, and 7 has no name, so
    // its number is printed. Type 4 is a valid enum value but only 4 tables are loaded. Type -1
    // passes the first check and is caught by the second. Type 2 has an empty table, and type 1
    // has a table without id 9.
    for (const Row& r : {Row{5, 1, "GetUIConfig error: type [Num] < UIConfigTypeEnum.Num[Num]"},
                         Row{7, 1, "GetUIConfig error: type [7] < UIConfigTypeEnum.Num[Num]"},
                         Row{4, 4, "GetUIConfig error: type [Review] < configDicList.Count[4]"},
                         Row{-1, 1, "GetUIConfig error: type [-1] < configDicList.Count[4]"},
                         Row{2, 1, "configDicList[(int)type[Skill]] == null"},
                         Row{1, 9, "dic not ContainsKey type[Icon],id[9]"}}) {
        // A fresh capture for each row keeps a message from an earlier lookup from satisfying this
        // one.
        engine::LogCapture lookup;
        EXPECT_EQ(root->GetUIConfig(r.type, r.id), nullptr) << r.message;
        EXPECT_TRUE(lookup.Contains(LogType::Error, r.message)) << r.message;
    }
    EXPECT_EQ(root->GetUIConfigName(1, 9), "");
    EXPECT_EQ(root->GetUIConfigName(1, 1), "shared");
    root->Clear();
    EXPECT_EQ(root->ConfigTableCount(), 0u);
}

TEST_F(UIConfigTest, ReviewModeReadsTheFifthTableAndAMissingTableIsLogged) {
    Tables({{"ABFileConfigHead", kHead}, {"ABFileConfigIcon", nullptr}, {"ABFileConfigSkill", kUI},
            {"ABFileConfigUI", kUI}, {"ABFileConfigReview", kReview}});
    dynamic_cast<AppFramework::StandInLaunch&>(*AppFramework::CoreServices::Get().launch).reviewMode = true;
    Load();
    EXPECT_TRUE(log.Contains(LogType::Error, "LoadUIConfigByName error,[client/ABFileConfigIcon] Can't find !"));
    EXPECT_EQ(root->ConfigTableCount(), 5u);
    // Review answers at position 4 although the icon table was missing: its empty place at
    // position 1 keeps the later tables from shifting down.
    EXPECT_EQ(root->GetUIConfig(UIConfigTypeEnum::Review, 4)->AssetName(), "r4");
    EXPECT_EQ(root->GetUIConfig(UIConfigTypeEnum::Skill, 3)->AssetName(), "u3");
}

}  // namespace

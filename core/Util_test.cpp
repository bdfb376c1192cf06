#include "core/Util.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/testing/TestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/testing/TestSupport.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/testing/TestSupport.h"

using namespace AppFramework;

namespace {

class UtilTest : public coretest::CoreTest {};

TEST(UtilText, VersionCompare) {
    struct C {
        const char *a, *b;
        int count, expected;
    };
    for (const C& c : {C{"1.2", "1.2.0", 3, -1}, C{"1.2.0", "1.2", 3, 1}, C{"1.2", "1.2", 3, 0},
                       C{"1.10.0", "1.9.9", 3, 1}, C{"1.2.3.9", "1.2.3", 3, 0}, C{"2.0", "10.0", 2, -1}}) {
        EXPECT_EQ(Util::VersionCompare(c.a, c.b, c.count), c.expected) << c.a << " vs " << c.b;
    }
    EXPECT_ANY_THROW(Util::VersionCompare("1.x", "1.2", 2));
}

TEST(UtilText, Durations) {
    struct C {
        int seconds;
        const char* expected;
    };
    for (const C& c : {C{3725, "01H02M"}, C{90061, "01D01H"}, C{59, "59S"}, C{0, "00:00:00"}, C{3600, "01H00M"},
                       C{8640000, "100D00H"}, C{61, "01M01S"}}) {
        EXPECT_EQ(Util::ConvertSecondToString(c.seconds, false), c.expected) << c.seconds;
    }
    EXPECT_EQ(Util::ConvertSecondToFormatString("{0:HH:mm}", 90000), "01:00");
    EXPECT_EQ(Util::ConvertSecondToFormatString("{0:HH:mm:ss}", 3725), "01:02:05");
    EXPECT_ANY_THROW(Util::ConvertSecondToFormatString("{0:HH:mm}", -1));
}

TEST(UtilText, SmallHelpers) {
    EXPECT_EQ(Util::Uid("role_1001"), "1001");
    EXPECT_EQ(Util::Uid("1001"), "1001");
    EXPECT_EQ(Util::GetFileExtName("archive.tar.gz"), "gz");
    EXPECT_EQ(Util::GetFileExtName("README"), "");
    EXPECT_TRUE(Util::IsAbsoluteHttpPath("https://x"));
    EXPECT_FALSE(Util::IsAbsoluteHttpPath("ftp://x"));
    EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    std::vector<std::uint8_t> in = {0x00, 0x0F, 0xF0, 0xFF};
    auto once = Util::EncryptBuff(in, 0x1FF);
    EXPECT_EQ(once, Util::EncryptBuff(in, 0xFF));
    EXPECT_EQ(once, (std::vector<std::uint8_t>{0xFF, 0xF0, 0x0F, 0x00}));
    EXPECT_EQ(Util::EncryptBuff(once, 0x1FF), in);

    EXPECT_EQ(Util::Int(2.5), 2);
    EXPECT_EQ(Util::Int(3.5), 4);
    EXPECT_EQ(Util::Int("42"), 42);
    EXPECT_ANY_THROW(Util::Int("4x"));
    EXPECT_ANY_THROW(Util::Int(3e10));
    EXPECT_FLOAT_EQ(Util::Float(1.005), 1.0f);
    EXPECT_FLOAT_EQ(Util::Float(2.345), 2.35f);
    for (int i = 0; i < 50; ++i) {
        int r = Util::Random(0, 3);
        EXPECT_TRUE(r >= 0 && r < 3);
    }
}

TEST_F(UtilTest, DataPathsFollowThePlatform) {
    using engine::RuntimePlatform;
    engine::Application::SetDataPath("/opt/game/Data");
    struct C {
        RuntimePlatform platform;
        std::string data, content;
    };
    std::string persistent = temp.path().string();
    for (const C& c : {C{RuntimePlatform::Android, persistent + "/razov/", "jar:file:///opt/game/Data!/assets/"},
                       C{RuntimePlatform::IPhonePlayer, persistent + "/razov/", "/opt/game/Data/Raw/"},
                       C{RuntimePlatform::OSXEditor, "/opt/game/razov/", "/opt/game/Data/StreamingAssets/"},
                       C{RuntimePlatform::WindowsPlayer, persistent + "/razov/", "/opt/game/Data/StreamingAssets/"},
                       C{RuntimePlatform::LinuxPlayer, persistent + "/razov/", "/opt/game/Data/StreamingAssets/"},
                       C{RuntimePlatform::LinuxEditor, persistent + "/razov/", "/opt/game/Data/StreamingAssets/"},
                       C{RuntimePlatform::WindowsEditor, persistent + "/razov/", "/opt/game/Data/StreamingAssets/"},
                       C{RuntimePlatform::OSXPlayer, persistent + "/razov/", "/opt/game/Data/StreamingAssets/"},
                       C{RuntimePlatform::Switch, persistent + "/razov/", "/opt/game/Data/StreamingAssets/"}}) {
        engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(Util::DataPath(), c.data) << static_cast<int>(c.platform);
        EXPECT_EQ(Util::AppContentPath(), c.content) << static_cast<int>(c.platform);
    }
    engine::Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Util::GetRelativePath(), "file:///" + persistent + "/razov/");
}

TEST_F(UtilTest, ObjectTree) {
    auto* leaf = Util::GetOrCreateObjByPath("UIRoot/Panels/Login");
    EXPECT_EQ(Util::GetGameObjectNodePath(leaf), "UIRoot/Panels/Login");
    EXPECT_EQ(Util::GetOrCreateObjByPath("UIRoot/Panels/Login"), leaf);
    auto* root = engine::GameObject::Find("UIRoot");
    EXPECT_EQ(Util::FindObjectInChildren(root->transform(), "Login"), leaf);
    EXPECT_EQ(Util::FindObjectInChildren(root->transform(), "Nope"), nullptr);
    EXPECT_EQ(Util::Child(root, "Panels/Login"), leaf);
    EXPECT_EQ(Util::Peer(leaf, "Login"), leaf);
    EXPECT_EQ(Util::Peer(leaf, "Nope"), nullptr);
    Util::SetLayer(root, 5);
    EXPECT_EQ(leaf->layer(), 5);
    EXPECT_EQ(Util::GetGameObjectNodePath(nullptr), "");

    Util::ClearChild(root->transform());
    coretest::Frames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(UtilTest, NativeComponentHelpers) {
    auto* leaf = Util::GetOrCreateObjByPath("Root/Panel/Button");
    auto* root = engine::GameObject::Find("Root");
    leaf->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(Util::Get<engine::BoxCollider>(root, "Panel/Button"), leaf->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(Util::Get<engine::BoxCollider>(root->transform(), "Panel/Nope"), nullptr);
    EXPECT_EQ(Util::Get<engine::BoxCollider>(static_cast<engine::GameObject*>(nullptr), "Panel/Button"), nullptr);
    EXPECT_EQ(Util::Get<engine::BoxCollider>(static_cast<engine::Component*>(nullptr), "Panel/Button"), nullptr);

    // Add replaces: the earlier components of the type are gone once the frame has ended.
    leaf->AddComponent<engine::BoxCollider>();
    auto* fresh = Util::Add<engine::BoxCollider>(leaf);
    coretest::Frames(1);
    auto left = leaf->GetComponents<engine::BoxCollider>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], fresh);
    EXPECT_EQ(Util::Add<engine::BoxCollider>(static_cast<engine::GameObject*>(nullptr)), nullptr);
}

TEST_F(UtilTest, ListToJsonFileKeepsOnlyTheIndentedArray) {
    const std::string path = (temp / "list.json").string();
    base::WriteAllText(path, "an older and much longer content that must go");
    Util::ListToJsonFile(std::vector<int>{1, 2}, path);
    EXPECT_EQ(base::ReadAllText(path), " [\n        1,\n        2\n    ]\n");
    Util::ListToJsonFile(std::vector<std::string>{}, path);
    EXPECT_EQ(base::ReadAllText(path), " []\n");
}

TEST_F(UtilTest, KeyAndUiCameraComeFromTheirSubsystems) {
    EXPECT_EQ(Util::GetUICamera(), nullptr) << "no UI built yet";
    auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    ui().uiCamera = camera;
    launch().encryptKey = 0x5A;
    EXPECT_EQ(Util::GetUICamera(), camera);
    EXPECT_EQ(Util::GetEncryptKey(), 0x5A);
}

TEST_F(UtilTest, FilesAndCallsWithoutScripts) {
    std::int64_t size = -1;
    EXPECT_EQ(Util::md5file((temp / "none").string(), size), "");
    EXPECT_EQ(size, 0);
    base::WriteAllText(temp / "a.txt", "abc");
    EXPECT_EQ(Util::md5file((temp / "a.txt").string(), size), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(size, 3);
    base::CreateDirectories(temp / "dir" / "sub");
    base::WriteAllText(temp / "dir" / "x.txt", "1");
    base::WriteAllText(temp / "dir" / "sub" / "y.txt", "2");
    Util::CheckAndDeleteAllFilesInDir((temp / "dir").string());
    EXPECT_FALSE(base::FileExists(temp / "dir" / "x.txt"));
    EXPECT_TRUE(base::FileExists(temp / "dir" / "sub" / "y.txt"));
    // Before the Lua state exists.
    EXPECT_FALSE(Util::CallMethod("Game", "OnInitOK").has_value());
}

TEST_F(UtilTest, BundleTextAssetsAndTouchesGoThroughTheEngine) {
    auto built = engine::BundleBuilder::BuildFromFiles(
        {{"notes.txt", {'h', 'i'}, ""}, {"pic.png", engine::testing::Png(2, 2), ""}}, {"misc.orbit3d", "", {}});
    auto bundle = engine::AssetBundle::LoadFromMemory(built.bytes);
    ASSERT_NE(bundle, nullptr);
    std::string text = "stale";
    std::optional<std::vector<std::uint8_t>> bytes;
    EXPECT_TRUE(Util::ReadAssetFromABFile(bundle.get(), "notes.txt", text));
    EXPECT_EQ(text, "hi");
    EXPECT_TRUE(Util::ReadAssetFromABFile(bundle.get(), "notes.txt", bytes));
    EXPECT_EQ(bytes->size(), 2u);
    EXPECT_FALSE(Util::ReadAssetFromABFile(bundle.get(), "pic.png", text)) << "not a text asset";
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Util::ReadAssetFromABFile(bundle.get(), "none.txt", bytes));
    EXPECT_FALSE(bytes.has_value());

    engine::Vector3 centre(400, 300, 0);
    engine::uitest::SetScreen(800, 600);
    EXPECT_FALSE(Util::TouchObjectbyName(centre, "Target")) << "no main camera";
    auto* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    target->AddComponent<engine::BoxCollider>();
    EXPECT_TRUE(Util::TouchObjectbyName(centre, "Target"));
    EXPECT_FALSE(Util::TouchObjectbyName(centre, "Other"));
    EXPECT_FALSE(Util::TouchObjectbyName({5, 5, 0}, "Target")) << "the ray through a corner misses";
}

}  // namespace

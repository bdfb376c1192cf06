// The package's build list feeds the engine's scene loading.
#include "resources/SceneInstall.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// folder.
class BuildListTest : public engine::EngineTest {
protected:
    // Creates the parent folders first, so a test can name "Scenes/..." in a folder that is still
    // empty.
    void Write(const std::string& rel, std::string_view text) {
        std::filesystem::create_directories((dir_.path() / rel).parent_path());
        base::WriteAllText(dir_.path() / rel, text);
    }
    base::testing::TempDir dir_;
};

// Index 1 must be "Field" because list order sets the build index, with "Town" at 0.
TEST_F(BuildListTest, ScenesBesideTheListLoadByNameAndIndex) {
    Write("Scenes/BuildList.json", R"({"scenes": ["Town", "Field"]})");
    Write("Scenes/Town.scene.json", R"({"name": "Town", "roots": [{"name": "Hall"}]})");
    Write("Scenes/Field.scene.json", R"({"name": "Field", "roots": []})");
    ASSERT_TRUE(resources::LoadBuildList(dir_.path() / "Scenes/BuildList.json"));
    EXPECT_EQ(engine::SceneLoading::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(engine::SceneLoading::GetSceneNameByBuildIndex(1), "Field");
    EXPECT_TRUE(engine::SceneLoading::CanStreamedLevelBeLoaded("Town"));
    EXPECT_TRUE(engine::SceneLoading::LoadScene("Town", engine::LoadSceneMode::Additive));
    EXPECT_TRUE(resources::LoadBuildList(dir_.path() / "none.json")) << "no list, nothing to load";
}

// The texts fail at different checks: [1] is no object, "Town" is no array, "../Town" and "a/b"
// hold a slash, "" is empty, and "not json" does not parse.
TEST_F(BuildListTest, MalformedListsAndNamesAreRefused) {
    for (const char* text : {R"([1])", R"({"scenes": "Town"})", R"({"scenes": ["../Town"]})", R"({"scenes": ["a/b"]})",
                             R"({"scenes": [""]})", "not json"}) {
        Write("Scenes/BuildList.json", text);
        // A new capture for each text keeps the count to that text alone; exactly one error also
        // shows that loading stops at the first fault.
        engine::LogCapture log;
        EXPECT_FALSE(resources::LoadBuildList(dir_.path() / "Scenes/BuildList.json")) << text;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << text;
    }
}

}  // namespace

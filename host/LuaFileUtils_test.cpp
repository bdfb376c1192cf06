/*
 * Exercises the lookup object on real files below a temporary directory and, for bundle mode, on
 * the script table of the fixture's resources. Each test builds its own object, whose constructor
 * makes it current, so search patterns do not carry over from one test to the next. Bundles are
 * built and written by the test itself, then opened through the same path handling the host uses.
 */
#include "host/LuaFileUtils.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/testing/TestSupport.h"
#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "lua/LuaState.h"

using namespace AppFramework;

namespace {

class LuaFileUtilsTest : public coretest::CoreTest {
protected:
    // Only the path is formed here; tests create the directories they need, so a pattern can point
    // at a place that does not exist yet.
    std::string x() { return (temp / "x").string(); }
    std::string y() { return (temp / "y").string(); }
};

TEST_F(LuaFileUtilsTest, FilesAreFoundInPatternOrder) {
    LuaFileUtils files;
    EXPECT_TRUE(files.AddSearchPath(x() + "/?.lua"));
    EXPECT_TRUE(files.AddSearchPath(y() + "/?.lua"));
    EXPECT_FALSE(files.AddSearchPath(x() + "/?.lua"));
    EXPECT_EQ(files.searchPatterns().size(), 2u);

    EXPECT_FALSE(files.FindFile("a/b.lua").has_value());
    base::CreateDirectories(temp / "y" / "a");
    base::WriteAllText(temp / "y" / "a" / "b.lua", "return 2");
    // Only y holds the file so far, so the miss under x falls through to the second pattern. Once
    // x has one too, the earlier pattern wins.
    EXPECT_EQ(files.FindFile("a/b.lua"), y() + "/a/b.lua");
    base::CreateDirectories(temp / "x" / "a");
    base::WriteAllText(temp / "x" / "a" / "b.lua", "return 1");
    EXPECT_EQ(files.FindFile("a/b"), x() + "/a/b.lua");
    EXPECT_EQ(files.ReadFile("a/b"), "return 1");
    EXPECT_EQ(files.FindFile(""), "");
    // Nothing exists at this path; rooted names only get their extension added.
    EXPECT_EQ(files.FindFile("/abs/path"), "/abs/path.lua");
    EXPECT_TRUE(files.RemoveSearchPath(x() + "/?.lua"));
    EXPECT_FALSE(files.RemoveSearchPath(x() + "/?.lua"));
}

TEST_F(LuaFileUtilsTest, MissesListThePlacesLookedAt) {
    LuaFileUtils files;
    files.AddSearchPath("/data/x/?.lua");
    files.AddSearchPath("/data/y/?.lua");
    EXPECT_EQ(files.FindFileError("a/b"), "\n\tno file '/data/x/a/b.lua'\n\tno file '/data/y/a/b.lua'");
    // The flag alone adds the bundle line, so a plain object is enough here.
    files.beZip = true;
    EXPECT_EQ(files.FindFileError("a/b.lua"),
              "\n\tno file '/data/x/a/b.lua'\n\tno file '/data/y/a/b.lua'\n\tno file 'b.lua' in lua_a.orbit3d");
    EXPECT_EQ(files.FindFileError("Main"),
              "\n\tno file '/data/x/Main.lua'\n\tno file '/data/y/Main.lua'\n\tno file 'Main.lua' in lua.orbit3d");
    EXPECT_EQ(files.FindFileError("/rooted/name"), "/rooted/name");
}

TEST_F(LuaFileUtilsTest, ServerSideNamesAreRefusedInEveryMode) {
    LuaLoader loader;
    // The mixed case shows that endings are compared without regard to case.
    for (const char* name : {"net/Login_c2s", "a_GS", "b_gc", "c_LS", "d_s"}) {
        try {
            loader.ReadFile(name);
            // Reached only when ReadFile returned instead of throwing.
            ADD_FAILURE() << name;
        } catch (const lua::LuaException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("can't read ") + name + ": invalid client file");
        }
    }
    // "_C" is no refused ending; in bundle mode the resource system serves the bytes.
    resources().luaFiles["Base/Game_C"] = "return 'game'";
    EXPECT_EQ(loader.ReadFile("Base/Game_C"), "return 'game'");
    EXPECT_FALSE(loader.ReadFile("Base/Other").has_value());
    EXPECT_EQ(LuaLoader::is64(), sizeof(void*) == 8);
}

TEST_F(LuaFileUtilsTest, TheNewestObjectIsCurrentUntilDisposed) {
    // Stays alive through the whole test, yet does not become current again once the second object
    // is disposed.
    LuaFileUtils first;
    EXPECT_EQ(&LuaFileUtils::Instance(), &first);
    {
        LuaLoader second;
        EXPECT_EQ(&LuaFileUtils::Instance(), &second);
        second.AddSearchPath("/p/?.lua");
        // Dispose clears the current pointer, so the destructor at the end of the block finds
        // nothing to unregister.
        second.Dispose();
        EXPECT_FALSE(LuaFileUtils::HasInstance());
        EXPECT_TRUE(second.searchPatterns().empty());
    }
    // With none current a plain one is made.
    EXPECT_FALSE(LuaFileUtils::Instance().beZip);
}


TEST_F(LuaFileUtilsTest, LoaderBundlesOpenFromTheDataPathAndUnloadOnDispose) {
    const std::string lua = Util::DataPath() + "lua/";
    auto built = engine::BundleBuilder::BuildFromFiles({{"Game_C.lua", {'x', '=', '1'}, ""}}, {"lua_base.orbit3d", "", {}});
    engine::BundleBuilder::Write(built, lua);
    base::WriteAllText(lua + "broken.orbit3d", "not a bundle");
    LuaLoader loader;
    // The capitals check the lowering: the file opened is "lua/lua_base.orbit3d" and the key
    // becomes "lua_base", as only "lua/" with its slash is removed.
    loader.AddBundle("Lua/Lua_Base.orbit3d");
    loader.AddBundle("lua/broken.orbit3d");
    loader.AddBundle("lua/missing.orbit3d");
    // An assertion that stops the test, because the next line dereferences the first entry.
    ASSERT_EQ(loader.bundles().size(), 1u);
    EXPECT_EQ(loader.bundles().begin()->first, "lua_base");
    // The engine's own list shows that the broken file left no bundle loaded, and after Dispose
    // that the good one was really unloaded.
    EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    loader.Dispose();
    EXPECT_TRUE(loader.bundles().empty());
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace

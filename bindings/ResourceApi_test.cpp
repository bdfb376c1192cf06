// The resource facade as the scripts see it: its Lua names, its three instance functions and
// the PoolRootType enumeration.
#include <gtest/gtest.h>

#include "bindings/LuaBinder.h"
#include "host/GameManager.h"
#include "host/testing/TestSupport.h"
#include "resources/ResourceManager.h"

using namespace AppFramework;

namespace {

// Runs Lua snippets against a started script host and compares each result as text, so nil,
// booleans and numbers appear as strings. SetUp hands over the binder and both managers before it
// starts the host, so a test finds the tables and the manager object ready. Scripts reach the same
// manager by two routes, the class table and the object from LuaHelper. What a script call changed
// is then read in C++ from the manager's static preload dictionary.
class ResourceApiTest : public coretest::LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        services().binder = &LuaBinder::Bind;
        AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
        AppFacade::Instance().AddManager(ManagerName::Resource, ResourceManager::GetInst());
        lua->InitStart();
    }
};

TEST_F(ResourceApiTest, TheFacadeRegistersTheListedNamesStaticOnTheTableAndThreeOnTheObject) {
    // The string is spliced into a Lua table constructor, so its quotes and commas are Lua syntax
    // and a new name needs both.
    const std::string names =
        "'CloseCallBack','LoadPrefabAsync','LoadPrefabSync','LoadPrefabAsyncAndCreatePool',"
        "'LoadPrefabSyncAndCreateActorCtrl','LoadPrefabAsyncAndCreateActorCtrl','PreloadPrefabListAsync',"
        "'ClearPoolByList','Print','ReleaseResource','PreloadLog','LoadPrefabFromResource','LoadMultiVersionConfig',"
        "'LoadMultiVersionConfigBytes','LoadMultiLngConfig','LoadMultiLngConfigBytes','LoadConfig','LoadConfigBytes',"
        "'LoadLuaFile','LoadFile','GetConfigFileMD5','GetConfigVariantName','GetResourceSaveVersion',"
        "'GetResourceSaveLastVersion','LoadSpriteFromResources','CheckAndListenLoadFinish'";
    // Collects each name that indexes to nil and joins them with spaces. An empty result means all
    // are present, and a failure prints exactly the missing ones.
    EXPECT_EQ(Eval("(function() local out = {} for _, n in ipairs({" + names +
                   "}) do if AppFramework.ResourceManager[n] == nil then out[#out + 1] = n end end "
                   "return table.concat(out, ' ') end)()"),
              "");
    // Two separate fetches must compare equal in Lua, so a script may hold the object or ask for
    // it again.
    EXPECT_EQ(Eval("AppFramework.LuaHelper.GetResManager() == AppFramework.LuaHelper.GetResManager()"), "true");
    // Static functions on the table; without a bundle loader the reads give nothing.
    EXPECT_EQ(Eval("AppFramework.ResourceManager.LoadFile('client/Item')"), "nil");
    EXPECT_EQ(Eval("AppFramework.ResourceManager.LoadPrefabAsync('Hero')"), "1");
    EXPECT_EQ(Eval("AppFramework.ResourceManager.CheckAndListenLoadFinish(function() end)"), "false");
    // The instance functions, called on the object the scripts get.
    lua->DoString("AppFramework.LuaHelper.GetResManager():PreloadPrefabListAsync({Boss = PoolRootType.ACTOR}, "
                  "function(pool) end)");
    // The assertion stops the test here when the entry is absent, because at() on the next line
    // would throw for a missing key.
    ASSERT_EQ(ResourceManager::m_kPreloadDict.count("Boss"), 1u);
    EXPECT_TRUE(ResourceManager::m_kPreloadDict.at("Boss").isPool);
    lua->DoString("AppFramework.LuaHelper.GetResManager():ClearPoolByList({Boss = true})");
    EXPECT_EQ(ResourceManager::m_kPreloadDict.count("Boss"), 1u) << "no pool of that name: nothing released";
    // ReleaseResource is called with no argument at all. pcall turns the raised error into false,
    // and only that first result is compared.
    EXPECT_EQ(Eval("pcall(AppFramework.ResourceManager.ReleaseResource)"), "false") << "argument counts are checked";
    // The two table-taking instance functions have one signature each: a wrong count is a count error.
    for (const char* call : {"m:PreloadPrefabListAsync({})", "m:ClearPoolByList()"})
        EXPECT_EQ(Eval("select(2, pcall(function() local m = AppFramework.LuaHelper.GetResManager() " + std::string(call) +
                       " end)):match('no overload for method takes .%d. arguments') ~= nil"),
                  "true")
            << call;
}

TEST_F(ResourceApiTest, PoolRootTypeHasItsThreeValuesInOrder) {
    EXPECT_EQ(Eval("PoolRootType.ACTOR:ToInt()"), "0");
    EXPECT_EQ(Eval("PoolRootType.SKILL:ToInt()"), "1");
    EXPECT_EQ(Eval("PoolRootType.OTHER:ToInt()"), "2");
    // The reverse of ToInt: 2 becomes an enumeration value that must equal OTHER under Lua's own
    // comparison, not merely convert to the same number.
    EXPECT_EQ(Eval("PoolRootType.IntToEnum(2) == PoolRootType.OTHER"), "true");
}

}  // namespace

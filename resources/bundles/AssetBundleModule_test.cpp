/*
 * Runs the bundle loader against small packages written to disk and checks what it registers, logs
 * and hands to callbacks. A test packages its bundles, gets the module from Init, makes requests
 * and then steps Frames, because a first load finishes on a later frame and not inside the call.
 * The tables of tasks, loaded bundles, asset loads and delayed removals are static members of
 * AssetBundleModule, so a test that repeats a load from scratch must first reset the module or
 * remove the bundle. Device and repair behaviour is steered by replacing functions in
 * ResourceHooks.
 */
#include "resources/bundles/AssetBundleModule.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/testing/BundleDamage.h"
#include "engine/core/LogCapture.h"
#include "resources/ResourceHooks.h"
#include "resources/bundles/LoadedAB.h"
#include "data/LanguageMgr.h"
#include "resources/testing/TestSupport.h"

namespace {

using resources::testing::BundleFixture;
using resources::testing::Bytes;
using engine::LogCapture;
using engine::LogType;

class LoaderTest : public BundleFixture {
protected:
    // The package's bundle "t.orbit3d" of two texts, "a" and "b", long enough to compress: its file.
    std::filesystem::path PackageTwoTexts() {
        // The two texts are separate entries, so a test can damage "b.txt" while "a.txt" still
        // reads.
        Package({{"t.orbit3d", "", {}, {{"a.txt", Bytes(std::string(3000, 'a')), ""}, {"b.txt", Bytes(std::string(3000, 'b')), ""}}}});
        return platformFolder() / "t.orbit3d";
    }
};

// Each row sets the four variant slots and asks for one name. The answer is in lower case and ends
// in the chosen variant; the earliest filled slot wins, so {"cn", "en"} gives "ui_a.orbit3d.cn".
TEST_F(LoaderTest, RemapVariantNameFollowsTheSlotPriorityAndCachesOnlyChoices) {
    // "ui_ab" starts with the same letters as "ui_a", so a match on a bare prefix could pick the
    // wrong bundle.
    Package({{"ui_a.orbit3d", "cn", {}, {{"a.txt", Bytes("cn"), ""}}},
             {"ui_a.orbit3d", "en", {}, {{"a.txt", Bytes("en"), ""}}},
             {"ui_ab.orbit3d", "en", {}, {{"a.txt", Bytes("ab"), ""}}}});
    auto& m = Init();
    struct Row {
        std::array<std::string, 4> slots;
        std::string request, expected;
        bool ambiguous;
    };
    // With all slots empty the first packaged variant, "cn", is still returned, but with an error.
    // A request that already carries an ending, such as "ui_a.orbit3d.xx", has it replaced by the
    // slot's variant.
    const std::vector<Row> rows = {
        {{"", "en", "", ""}, "UI_A.orbit3d", "ui_a.orbit3d.en", false},
        {{"cn", "en", "", ""}, "ui_a.orbit3d", "ui_a.orbit3d.cn", false},
        {{"", "", "", "en"}, "ui_a.orbit3d", "ui_a.orbit3d.en", false},
        {{"", "", "", ""}, "ui_a.orbit3d", "ui_a.orbit3d.cn", true},
        {{"", "en", "", ""}, "Plain.orbit3d", "plain.orbit3d", false},
        {{"", "en", "", ""}, "ui_a.orbit3d.xx", "ui_a.orbit3d.en", false},
    };
    for (const auto& r : rows) {
        m.VariantNames = r.slots;
        // Several rows ask for the same "ui_a.orbit3d" under other slots; without this clear the
        // third row would get the second row's "cn" from the cache instead of "en".
        m.RemapCache.clear();
        LogCapture log;
        EXPECT_EQ(m.RemapVariantName(r.request), r.expected) << r.request;
        EXPECT_EQ(log.Contains(LogType::Error, "Ambigious"), r.ambiguous) << r.request;
    }
    EXPECT_EQ(m.RemapCache.count("Plain.orbit3d"), 0u) << "a name without variants is not cached";
    m.VariantNames = {"", "en", "", ""};
    m.RemapCache.clear();
    EXPECT_EQ(m.RemapVariantName("UI_A.orbit3d"), "ui_a.orbit3d.en");
    // The slot changes while the cache is left alone, so the old "en" answer shows that a cached
    // choice outlives a change of VariantNames. Code that changes the slots and wants new choices
    // has to clear the cache.
    m.VariantNames = {"cn", "", "", ""};
    EXPECT_EQ(m.RemapVariantName("UI_A.orbit3d"), "ui_a.orbit3d.en") << "answered from the cache";
}

// Two owners ask for "ui" before it has loaded. They share one task, both are recorded as
// referrers in the order they asked, and the dependency records the bundle "ui.orbit3d" as its
// referrer, not the owners.
TEST_F(LoaderTest, LoadsRegisterOnALaterFrameWithDependenciesFirstAndJoinRequests) {
    Package({{"common.orbit3d", "", {}, {{"c.txt", Bytes("c"), ""}}},
             {"ui.orbit3d", "", {"common.orbit3d"}, {{"u.txt", Bytes("u"), ""}}}});
    auto& m = Init();
    // The callbacks write a letter and the bundle name, so one comparison proves both the order of
    // the answers and that each owner was answered once.
    std::vector<std::string> calls;
    m.LoadAssetBundleInternal("ui.orbit3d", "ownerA", LoadedABType::UNLOAD_BY_DEPENDENCES,
                              [&](const std::shared_ptr<LoadedAB>& r) { calls.push_back("A:" + r->name); });
    m.LoadAssetBundleInternal("ui.orbit3d", "ownerB", LoadedABType::NONE,
                              [&](const std::shared_ptr<LoadedAB>& r) { calls.push_back("B:" + r->name); });
    EXPECT_EQ(AssetBundleModule::LoadTasks.size(), 2u) << "one task for ui, one for its dependency";
    EXPECT_TRUE(m.IsLoadingAB());
    bool finished = false;
    // Returns true and keeps the callback only while something loads; at the end of the test, with
    // nothing loading, it returns false and must not run the callback.
    EXPECT_TRUE(m.CheckAndListenLoadFinish([&] { finished = true; }));
    EXPECT_TRUE(calls.empty()) << "nothing completes inside the call";
    Frames(1);
    EXPECT_TRUE(calls.empty()) << "async reads finish in the next frame, registration follows";
    Frames(3);
    ASSERT_EQ(calls, (std::vector<std::string>{"A:ui.orbit3d", "B:ui.orbit3d"}));
    EXPECT_TRUE(finished);
    auto ui = AssetBundleModule::LoadedBundles.at("ui.orbit3d");
    EXPECT_EQ(ui->DependenciesBy, (std::vector<std::string>{"ownerA", "ownerB"}));
    EXPECT_EQ(ui->Type, LoadedABType::UNLOAD_BY_DEPENDENCES) << "the first request's type stands";
    EXPECT_EQ(AssetBundleModule::LoadedBundles.at("common.orbit3d")->DependenciesBy, std::vector<std::string>{"ui.orbit3d"});

    // Loaded already: answered before the call returns, RELEASE_ROOT_ON_CHANGE_SCENE taken.
    bool now = false;
    m.LoadAssetBundleInternal("ui.orbit3d", "ownerC", LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE,
                              [&](const std::shared_ptr<LoadedAB>&) { now = true; });
    EXPECT_TRUE(now);
    // A request for a loaded bundle can still change its type, unlike the second request above,
    // whose NONE did not replace the type of the load it joined.
    EXPECT_EQ(ui->Type, LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE);
    EXPECT_FALSE(m.CheckAndListenLoadFinish([] { FAIL() << "nothing is loading"; }));
}

// A reset with loads in flight closes the engine bundles those loads opened (or were about to
// open), before and after their reads ran: the same bundles load again afterwards.
TEST_F(LoaderTest, AResetWithALoadPendingLetsTheBundleLoadAgain) {
    Package({{"common.orbit3d", "", {}, {{"c.txt", Bytes("c"), ""}}},
             {"ui.orbit3d", "", {"common.orbit3d"}, {{"u.txt", Bytes("u"), ""}}}});
    // With 0 frames the reset meets loads whose reads have not run; with 1 it meets reads that are
    // done but not yet registered.
    for (int framesBeforeReset : {0, 1}) {
        SCOPED_TRACE(framesBeforeReset);
        auto& m = Init();
        m.LoadAssetBundleInternal("ui.orbit3d", "owner", LoadedABType::NONE, nullptr);
        Frames(framesBeforeReset);
        ASSERT_FALSE(AssetBundleModule::LoadTasks.empty()) << "still pending";
        m.AssetBundleModuleReset();
        EXPECT_TRUE(AssetBundleModule::LoadTasks.empty());

        // The capture starts after the reset, so it holds just the second load's messages. An
        // engine bundle left open by the reset would show here as the error about a name already
        // in use.
        LogCapture log;
        auto& again = Init();
        std::shared_ptr<LoadedAB> loaded;
        again.LoadAssetBundleInternal("ui.orbit3d", "owner", LoadedABType::NONE,
                                      [&](const std::shared_ptr<LoadedAB>& r) { loaded = r; });
        Frames(4);
        ASSERT_NE(loaded, nullptr) << "loaded again";
        EXPECT_EQ(loaded->name, "ui.orbit3d");
        EXPECT_EQ(AssetBundleModule::LoadedBundles.count("common.orbit3d"), 1u);
        EXPECT_FALSE(log.Contains(LogType::Error, "another AssetBundle with the same name"));
        // Leaves nothing loaded for the next round. Otherwise its request would be answered at
        // once and there would be no pending load to reset.
        again.AssetBundleModuleReset();
    }
}

// Follows three kinds of reference from load to removal: a named owner counted per request, the
// root reference with its own counter, and the scene-change type, which holds a root reference
// until the scene changes.
TEST_F(LoaderTest, ReferrersRootCountsAndReleaseUnderAVirtualClock) {
    Package({{"dep.orbit3d", "", {}, {{"d.txt", Bytes("d"), ""}}},
             {"top.orbit3d", "", {"dep.orbit3d"}, {{"t.txt", Bytes("t"), ""}}},
             {"root.orbit3d", "", {}, {{"r.txt", Bytes("r"), ""}}},
             {"scene.orbit3d", "", {}, {{"s.txt", Bytes("s"), ""}}}});
    auto& m = Init();
    auto load = [&](const std::string& n, const std::string& ref, LoadedABType t) {
        m.LoadAssetBundleInternal(n, ref, t, nullptr);
    };
    // The same owner asks twice on purpose: each request counts, so one release must not free the
    // bundle.
    load("top.orbit3d", "owner", LoadedABType::UNLOAD_BY_DEPENDENCES);
    load("top.orbit3d", "owner", LoadedABType::UNLOAD_BY_DEPENDENCES);
    // Repeated root requests raise RootCount to 2 but leave a single root key in DependenciesBy.
    load("root.orbit3d", AssetBundleModule::RootReference, LoadedABType::NONE);
    load("root.orbit3d", AssetBundleModule::RootReference, LoadedABType::NONE);
    // The type adds a root reference beside "x", which is why the root key is still there after
    // "x" has been released.
    load("scene.orbit3d", "x", LoadedABType::RELEASE_ROOT_ON_CHANGE_SCENE);
    Frames(4);
    auto& loaded = AssetBundleModule::LoadedBundles;
    ASSERT_EQ(loaded.size(), 4u);

    // Twice by one owner: two releases before it goes.
    m.ReleaseResource("top", "owner", false);
    // One "owner" reference is left, so the bundle is not queued for removal yet.
    EXPECT_TRUE(AssetBundleModule::DelayRemoveList.empty());
    m.ReleaseResource("top", "owner", false);
    ASSERT_EQ(AssetBundleModule::DelayRemoveList.size(), 1u) << "outside a collecting switch every release waits";

    // Root count 2: the root key stays after one release.
    auto root = loaded.at("root.orbit3d");
    EXPECT_EQ(root->RootCount, 2);
    m.ReleaseResource("root", "", false);
    // An empty owner name releases the root reference. The count goes from 2 to 1 and the key
    // stays; the next release takes it to 0 and the key goes.
    EXPECT_EQ(root->DependenciesBy, std::vector<std::string>{AssetBundleModule::RootReference});
    m.ReleaseResource("root", "", false);
    EXPECT_TRUE(root->DependenciesBy.empty());

    // A scene-change bundle ignores a root release until the scene changes.
    auto scene = loaded.at("scene.orbit3d");
    m.ReleaseResource("scene", "x", false);
    m.ReleaseResource("scene", "", false);
    EXPECT_EQ(scene->DependenciesBy, std::vector<std::string>{AssetBundleModule::RootReference});
    // Drops the root reference that the plain release could not, and turns the type into
    // UNLOAD_BY_DEPENDENCES, so from here on the bundle lives by its referrers alone.
    m.ReleaseDependenceOnChangeScene();
    EXPECT_TRUE(scene->DependenciesBy.empty());
    EXPECT_EQ(scene->Type, LoadedABType::UNLOAD_BY_DEPENDENCES);

    // 20 s later all still loaded; the collecting check removes them and releases the dependency.
    AdvanceRealTime(20.0);
    EXPECT_EQ(loaded.count("top.orbit3d"), 1u);
    // Set only now, because the releases above had to run outside a collecting switch to land in
    // DelayRemoveList.
    ResourceHooks::isGCInThisLoading = [] { return true; };
    // Removes the three queued bundles. "dep" was never released by name: it goes because "top",
    // its one referrer, goes.
    m.CheckDelayRemoveAB();
    EXPECT_EQ(loaded.count("top.orbit3d"), 0u);
    EXPECT_EQ(loaded.count("root.orbit3d"), 0u);
    EXPECT_EQ(loaded.count("scene.orbit3d"), 0u);
    EXPECT_EQ(loaded.count("dep.orbit3d"), 0u) << "IMMEDIATELY during a collecting switch: the dependency goes at once";
}

// A release puts the bundle on the waiting list, and a new owner then asks for it before the check
// runs. The check must go by the present referrers and not by the old entry.
TEST_F(LoaderTest, ADelayedBundleAskedForAgainStaysLoaded) {
    Package({{"a.orbit3d", "", {}, {{"a.txt", Bytes("a"), ""}}}});
    auto& m = Init();
    m.LoadAssetBundleInternal("a.orbit3d", "o", LoadedABType::NONE, nullptr);
    Frames(3);
    m.ReleaseResource("a", "o", false);
    m.LoadAssetBundleInternal("a.orbit3d", "p", LoadedABType::NONE, nullptr);
    // The clock moves on before the check, so the bundle is kept because "p" refers to it and not
    // because its entry is still fresh.
    AdvanceRealTime(16.0);
    m.CheckDelayRemoveAB();
    EXPECT_TRUE(AssetBundleModule::DelayRemoveList.empty());
    EXPECT_EQ(AssetBundleModule::LoadedBundles.count("a.orbit3d"), 1u);
}

// A failed dependency must fail the whole request: the callback runs once with null, no record is
// left, and no task stays behind to keep IsLoadingAB true.
TEST_F(LoaderTest, AnUnreadableBundleIsLoggedNotRegisteredAndItsDependantsFailToo) {
    auto built = Package({{"broken.orbit3d", "", {}, {{"b.txt", Bytes("b"), ""}}},
                          {"user.orbit3d", "", {"broken.orbit3d"}, {{"u.txt", Bytes("u"), ""}}}});
    // Written over the file after packaging, so the manifest still lists the bundle and its
    // dependant, and the failure comes only when the file is opened.
    base::WriteAllText(platformFolder() / "broken.orbit3d", "not a zip");
    auto& m = Init();
    int nulls = 0;
    LogCapture log;
    m.LoadAssetBundleInternal("user.orbit3d", "o", LoadedABType::NONE, [&](const std::shared_ptr<LoadedAB>& r) {
        if (!r) ++nulls;
    });
    Frames(5);
    EXPECT_EQ(nulls, 1) << "the waiting callback hears of it with no record";
    EXPECT_TRUE(AssetBundleModule::LoadedBundles.empty());
    EXPECT_FALSE(m.IsLoadingAB()) << "nothing waits for ever";
    EXPECT_TRUE(log.Contains(LogType::Error, "broken.orbit3d"));
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty()) << "the dependant's own bundle is closed again";
}

TEST_F(LoaderTest, BundleNamesFromTheManifestThatAreNoSafePathsFailAsUnreadable) {
    Package({{"ok.orbit3d", "", {}, {{"a.txt", Bytes("a"), ""}}}});
    auto& m = Init();
    LogCapture log;
    // One name climbs out of the folder, one is an absolute path and one holds a backslash.
    for (const char* bad : {"../escape.orbit3d", "/abs.orbit3d", "a\\b.orbit3d"}) {
        bool answered = false;
        m.LoadAssetBundleInternal(bad, "o", LoadedABType::NONE, [&](const std::shared_ptr<LoadedAB>& r) {
            // Turns true only for a null record, so a missing answer and a successful load both
            // fail the check below.
            answered = r == nullptr;
        });
        Frames(2);
        EXPECT_TRUE(answered) << bad;
    }
    EXPECT_TRUE(log.Contains(LogType::Error, "unsafe bundle name:../escape.orbit3d"));
}

// The folders of a text's path choose the bundle, in lower case and joined by underscores, and the
// last part names the asset. "Base/Game_C" with suffix "_64" is read as "Game_C.lua" from
// "lua_base_64.orbit3d".
TEST_F(LoaderTest, TextAssetNamesMapToTheirFolderBundles) {
    Package({{"lua.orbit3d", "", {}, {{"Main.lua", Bytes("main"), ""}}},
             {"lua_64.orbit3d", "", {}, {{"Main.lua", Bytes("main64"), ""}}},
             {"lua_base_64.orbit3d", "", {}, {{"Game_C.lua", Bytes("game64"), ""}}},
             {"lua_config_client.orbit3d", "", {}, {{"Item.json", Bytes("{}"), ""}}}});
    auto& m = Init();
    bool done = false;
    m.StartCoroutine(m.PreloadLua([&] { done = true; }));
    Frames(4);
    ASSERT_TRUE(done);
    // PreloadLua passes over names with "lua_config", so this bundle is loaded by itself. The
    // empty asset name asks for the bundle alone.
    m.LoadBundleAssetAsync("lua_config_client.orbit3d", "", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
    Frames(3);
    struct Row {
        std::string path, ext, suffix, text;
    };
    // "Main" and "Main.lua" both find the asset "Main.lua": an extension already in the path is
    // not added twice.
    for (const Row& r : std::vector<Row>{{"Main", ".lua", "", "main"},
                                         {"Main.lua", ".lua", "_64", "main64"},
                                         {"Base/Game_C", ".lua", "_64", "game64"},
                                         {"Config/Client/Item", ".json", "", "{}"}}) {
        auto text = m.LoadTextAsset(r.path, r.ext, r.suffix);
        ASSERT_NE(text, nullptr) << r.path;
        EXPECT_EQ(text->text(), r.text) << r.path;
    }
    // LoadLua takes no suffix; this hook decides between "lua" and "lua_64", and it is asked again
    // on the next call.
    ResourceHooks::luaIs64 = [] { return false; };
    EXPECT_EQ(m.LoadLua("Main").value(), Bytes("main"));
    ResourceHooks::luaIs64 = [] { return true; };
    EXPECT_EQ(m.LoadLua("Main").value(), Bytes("main64"));
    LogCapture log;
    // The text lookup is synchronous and does not start a load, so a bundle that is not resident
    // gives null and an error naming the bundle and asset it looked for.
    EXPECT_EQ(m.LoadTextAsset("Other/X", ".lua", ""), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "must preload before use this method:lua_other.orbit3d,X.lua"));
}

// Two requests for one asset are made before its bundle is loaded. Both callbacks must get the
// same object from one engine request, and a third request finds it in the cache.
TEST_F(LoaderTest, JoinedAssetRequestsShareOneEngineRequestAndCachedAssetsAnswerAtOnce) {
    Package({{"t.orbit3d", "", {}, {{"Hero.txt", Bytes("hero"), ""}}}});
    auto& m = Init();
    std::vector<Asset> got;
    auto cb = [&](const Asset& a) { got.push_back(a); };
    m.LoadBundleAssetAsync("t.orbit3d", "Hero", LoadedABType::NONE, cb, "o", nullptr, true);
    // Differs from the first request only in its last argument, the unload mode. A single false is
    // enough to turn the mode off for the shared bundle.
    m.LoadBundleAssetAsync("t.orbit3d", "Hero", LoadedABType::NONE, cb, "o", nullptr, false);
    // Enough frames for the bundle to register and the asset request to start, but not for the
    // asset to arrive; AssetLoads is looked at in that gap.
    Frames(3);
    EXPECT_EQ(AssetBundleModule::AssetLoads.size(), 1u);
    Frames(3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_FALSE(AssetBundleModule::LoadedBundles.at("t.orbit3d")->UnloadMode) << "one load with unload mode off";
    // Asked for in lower case, the asset "Hero" is still found in the cache.
    m.LoadBundleAssetAsync("t.orbit3d", "hero", LoadedABType::NONE, cb, "o", nullptr, true);
    EXPECT_EQ(got.size(), 3u) << "cached: answered inside the call";
    // An asset the bundle does not hold still answers, with null, so a caller is not left waiting.
    m.LoadBundleAssetAsync("t.orbit3d", "missing", LoadedABType::NONE, cb, "o", nullptr, true);
    Frames(3);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3], nullptr);
}

// Leaves out "lua_config_ui" and "se", which the preload asks for, and adds "lua_config_xyz",
// which it must not load. The preload still has to finish and list exactly the two absent bundles.
TEST_F(LoaderTest, PreloadMakesTheStartUpBundlesResidentAndCountsFailures) {
    Package({{"lua.orbit3d", "", {}, {{"Main.lua", Bytes("m"), ""}}},
             {"lua_config_xyz.orbit3d", "", {}, {{"x.json", Bytes("{}"), ""}}},
             {"lua_config_client.orbit3d", "", {},
              {{"PrefabDict.json", Bytes(R"({"hero": "heroes.orbit3d"})"), ""}}},
             {"lua_config_normal.orbit3d", "", {}, {}},
             {"lua_config_proto.orbit3d", "", {}, {}},
             {"lua_config_string.orbit3d", "en", {}, {}},
             {"lua_config_string.orbit3d", "cn", {}, {}},
             {"shader.orbit3d", "", {}, {}}});
    auto& m = Init();
    LanguageMgr::Instance();
    m.SetLanguageVariantName("en");
    bool done = false;
    LogCapture log;
    m.StartCoroutine(m.PreloadOnStart([&] { done = true; }));
    // The configuration bundles load one after another, each over several frames, so this takes
    // far more frames than a single load.
    Frames(40);
    ASSERT_TRUE(done) << "missing bundles end the preload rather than hold it";
    const auto& loaded = AssetBundleModule::LoadedBundles;
    EXPECT_EQ(loaded.count("lua.orbit3d"), 1u);
    EXPECT_EQ(loaded.count("lua_config_xyz.orbit3d"), 0u);
    auto failures = m.PreloadFailures();
    // The preloads run side by side, so the order of their failures is not part of the contract;
    // sorting keeps the comparison steady.
    std::sort(failures.begin(), failures.end());
    EXPECT_EQ(failures, (std::vector<std::string>{"lua_config_ui.orbit3d", "se.orbit3d"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "2 bundles could not be loaded"));
    EXPECT_EQ(m.TemplateDict.at("hero"), "heroes.orbit3d");
    EXPECT_EQ(loaded.at("lua.orbit3d")->Type, LoadedABType::RESIDENT);
}

// A bundle whose file does not read leaves the loader and is reported once, for the update to
// fetch it again: found when the load reads its assets at once (a resident one), when a later
// asset read fails its checksum (the record goes on the next frame, the assets already loaded
// stay), or when the file does not open. The loader's line for it is a warning when the report
// answers that the bundle is fetched again, an error otherwise. A load refused because the name
// is taken is no damage.
TEST_F(LoaderTest, DamagedBundlesLeaveTheLoaderAndAreReported) {
    const auto file = PackageTwoTexts();
    // The intact bytes are kept so that each round can start from a good file and mend it again
    // afterwards.
    const auto whole = base::ReadAllBytes(file);
    std::vector<std::string> reported;
    bool fetchedAgain = false;
    // Reads fetchedAgain at the time of the call, so one hook serves both answers.
    ResourceHooks::bundleDamaged = [&](const std::string& name) {
        reported.push_back(name);
        return fetchedAgain;
    };
    auto& m = Init();
    struct Case {
        const char* what;
        LoadedABType type;
        std::function<void()> damage;
        bool loads;  // the bundle registers before the damage shows
    };
    // A resident bundle reads its entries during the load and fails there. With NONE the same
    // damage stays hidden until "b" is read, so that case registers first.
    const Case cases[] = {
        {"an entry flipped, resident", LoadedABType::RESIDENT, [&] { engine::testing::FlipBytesInEntry(file, "b.txt"); }, false},
        {"an entry flipped, read later", LoadedABType::NONE, [&] { engine::testing::FlipBytesInEntry(file, "b.txt"); }, true},
        {"truncated", LoadedABType::NONE,
         [&] { base::WriteAllBytes(file, std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)); }, false},
    };
    for (const auto& c : cases) {
        for (const bool again : {false, true}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(again ? "fetched again" : "not fetched again");
            fetchedAgain = again;
            // The file is made whole before it is damaged; otherwise flips and truncation from
            // earlier rounds would add up.
            base::WriteAllBytes(file, whole);
            c.damage();
            reported.clear();
            LogCapture log;
            std::vector<std::shared_ptr<LoadedAB>> got;
            m.LoadAssetBundleInternal("t.orbit3d", "o", c.type, [&](const std::shared_ptr<LoadedAB>& r) { got.push_back(r); });
            Frames(3);
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0] != nullptr, c.loads);
            if (c.loads) {
                // "a" sits in an undamaged entry and reads well, which shows that damage is found
                // per entry and reported only when the bad one is read.
                EXPECT_NE(got[0]->GetAsset("a"), nullptr);
                EXPECT_TRUE(reported.empty()) << "nothing read is damaged yet";
                EXPECT_EQ(got[0]->GetAsset("b"), nullptr);
                EXPECT_EQ(AssetBundleModule::LoadedBundles.count("t.orbit3d"), 1u)
                    << "taken out by the frame step, not inside the read";
                Frames(1);
            }
            EXPECT_EQ(AssetBundleModule::LoadedBundles.count("t.orbit3d"), 0u);
            EXPECT_EQ(reported, std::vector<std::string>{"t.orbit3d"});
            const std::string line = c.loads ? "[AssetBundleModule]damaged bundle unloaded:t.orbit3d"
                                             : "[UpdateAssetBundleLoad]bundle not loaded:t.orbit3d";
            EXPECT_TRUE(log.Contains(again ? LogType::Warning : LogType::Error, line));
            // The same line must not appear at the other level as well, so one damage gives one
            // kind of message.
            EXPECT_FALSE(log.Contains(again ? LogType::Error : LogType::Warning, line));
            // Mended on the disk, the bundle loads again.
            base::WriteAllBytes(file, whole);
            got.clear();
            m.LoadAssetBundleInternal("t.orbit3d", "o", c.type, [&](const std::shared_ptr<LoadedAB>& r) { got.push_back(r); });
            Frames(3);
            ASSERT_EQ(got.size(), 1u);
            ASSERT_NE(got[0], nullptr);
            EXPECT_NE(got[0]->GetAsset("b"), nullptr);
            // Without this the next round would be answered from the loaded record and would not
            // open the damaged file.
            m.RemoveAssetBundle("t.orbit3d");
        }
    }
    reported.clear();
    // Opened directly through the engine, the bundle holds its name without a record in the
    // loader, so the loader's own open is refused although the file is whole.
    auto held = engine::AssetBundle::LoadFromFile(file);
    ASSERT_NE(held, nullptr);
    std::vector<std::shared_ptr<LoadedAB>> got;
    m.LoadAssetBundleInternal("t.orbit3d", "o", LoadedABType::NONE, [&](const std::shared_ptr<LoadedAB>& r) { got.push_back(r); });
    Frames(3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], nullptr);
    EXPECT_TRUE(reported.empty()) << "refused for its name, not damaged";
    // The loader has no record of this bundle, so the test closes it itself.
    held->Unload(true);
}

// An asset request that meets a damage the repair takes (found as the file opens, or as the asset
// is read) waits for the repair's answer instead of hearing of a failure: repaired, the request is
// made again and delivers; not repaired, it hears of the failure with nothing. A request made
// while the bundle is in repair waits without reading it.
TEST_F(LoaderTest, AnAssetRequestMeetingADamageTheRepairTakesWaitsForItsAnswer) {
    const auto file = PackageTwoTexts();
    const auto whole = base::ReadAllBytes(file);
    // Answers for every bundle that a repair is under way; the outcome comes later through
    // BundleRepaired.
    ResourceHooks::bundleDamaged = [](const std::string&) { return true; };
    auto& m = Init();
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"an entry flipped", [&] { engine::testing::FlipBytesInEntry(file, "b.txt"); }},
        {"truncated", [&] { base::WriteAllBytes(file, std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)); }},
    };
    for (const auto& c : cases) {
        for (const bool repaired : {true, false}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(repaired ? "repaired" : "not repaired");
            base::WriteAllBytes(file, whole);
            c.damage();
            LogCapture log;
            std::vector<Asset> got;
            auto ask = [&] {
                m.LoadBundleAssetAsync("t.orbit3d", "b", LoadedABType::NONE, [&](const Asset& a) { got.push_back(a); }, "o", nullptr, true);
            };
            ask();
            Frames(4);
            EXPECT_TRUE(got.empty()) << "waits for the repair";
            EXPECT_TRUE(m.InRepair("t.orbit3d"));
            // Made while the bundle is in repair, so this request is held like the first, and both
            // are settled by the same answer.
            ask();
            Frames(2);
            EXPECT_TRUE(got.empty()) << "a second request waits too";
            // The file is mended in both rounds, so only the flag passed to BundleRepaired decides
            // whether the requests deliver.
            base::WriteAllBytes(file, whole);
            m.BundleRepaired("t.orbit3d", repaired);
            Frames(4);
            ASSERT_EQ(got.size(), 2u);
            for (const auto& a : got) EXPECT_EQ(a != nullptr, repaired);
            EXPECT_EQ(log.Count(LogType::Error), 0u) << "a damage the repair takes is a warning";
            // After a failed repair the bundle may not be registered, so it is removed only if it
            // is there.
            if (AssetBundleModule::LoadedBundles.count("t.orbit3d") != 0) m.RemoveAssetBundle("t.orbit3d");
        }
    }
}

// "[1, 2]" is valid JSON but not an object of texts, so the parse itself gives no reason to fail;
// the shape does.
TEST_F(LoaderTest, ABadTemplateDictionaryGivesAnEmptyMapAndAnError) {
    Package({{"lua_config_client.orbit3d", "", {}, {{"PrefabDict.json", Bytes("[1, 2]"), ""}}}});
    auto& m = Init();
    m.LoadBundleAssetAsync("lua_config_client.orbit3d", "", LoadedABType::RESIDENT, nullptr, "", nullptr, true);
    Frames(3);
    // An entry from before shows that a failed load empties the map and does not keep old content.
    m.TemplateDict["old"] = "x";
    LogCapture log;
    m.LoadTemplateDict();
    EXPECT_TRUE(m.TemplateDict.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "client/PrefabDict"));
}

}  // namespace

namespace {

TEST_F(LoaderTest, ACyclicManifestStillLoadsWithoutEndlessRecursion) {
    // The builder refuses cycles; a downloaded manifest may still hold one.
    Package({{"a.orbit3d", "", {}, {{"a.txt", Bytes("a"), ""}}}, {"b.orbit3d", "", {}, {{"b.txt", Bytes("b"), ""}}}},
            false);
    base::CreateDirectories(dir_.path() / "m");
    // "a" needs "b" and "b" needs "a", so following the dependencies without a guard would not
    // end.
    const std::string doc = R"({"bundles": [{"name": "a.orbit3d", "dependencies": ["b.orbit3d"]},
                                           {"name": "b.orbit3d", "dependencies": ["a.orbit3d"]}]})";
    engine::BundleBuilder::Write(engine::BundleBuilder::BuildFromFiles(
                                     {{"AssetBundleManifest.manifest.json", Bytes(doc), "manifest"}}, {"Android", "", {}}),
                                 platformFolder());
    // Capturing starts before Init, so the cycle error is caught whether it comes from reading the
    // manifest or from the load.
    LogCapture log;
    auto& m = Init();
    bool loaded = false;
    m.LoadAssetBundleInternal("a.orbit3d", "o", LoadedABType::NONE, [&](const std::shared_ptr<LoadedAB>& r) { loaded = r != nullptr; });
    Frames(6);
    EXPECT_TRUE(loaded);
    // The error names the link that closes the circle: coming from "a" to "b", it is b's
    // dependency on "a" that is reported.
    EXPECT_TRUE(log.Contains(LogType::Error, "'b.orbit3d' -> 'a.orbit3d'"));
}

// Prefab names are looked up in lower case in TemplateDict to find their bundle, so "Hero", "HERO"
// and "hero" all lead to "heroes.orbit3d".
TEST_F(LoaderTest, TemplatesScenesSpritesAndSoundsLoadThroughTheirOwnOperations) {
    Package({{"heroes.orbit3d", "", {}, {{"Hero.prefab.json", Bytes(R"({"name": "Hero"})"), ""}}},
             {"town.orbit3d", "", {}, {{"Town.scene.json", Bytes(R"({"roots": []})"), ""}}}});
    auto& m = Init();
    m.TemplateDict = {{"hero", "heroes.orbit3d"}};
    LogCapture log;
    EXPECT_EQ(m.LoadPrefabSync("Hero", ""), nullptr) << "not preloaded";
    EXPECT_TRUE(log.Contains(LogType::Error, "[LoadAssetBundleSync]must preload before use this method:heroes.orbit3d,hero"));
    // A name without a dictionary entry fails before any bundle is looked for, hence the different
    // error.
    EXPECT_EQ(m.LoadPrefabSync("Villain", ""), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "[LoadPrefabAsync]no this prefab:villain"));

    Asset hero;
    m.LoadPrefabAsync("HERO", [&](const Asset& a) { hero = a; }, "");
    bool sceneReady = false;
    // The scene callback takes no asset: the scene counts as ready once its bundle is loaded.
    m.LoadSceneAsync("Town", [&] { sceneReady = true; });
    Frames(6);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(m.LoadPrefabSync("hero", "")->name(), "Hero") << "preloaded now: the synchronous form answers";
    EXPECT_TRUE(sceneReady);
    EXPECT_TRUE(AssetBundleModule::AssetLoads.empty()) << "a scene bundle requests no asset";

    int sprites = 0;
    m.LoadSprite(1, 99, [&](std::shared_ptr<engine::Sprite>) { ++sprites; }, true);
    Frames(3);
    EXPECT_EQ(sprites, 0) << "an unknown configuration row never calls back";
    EXPECT_EQ(m.LoadSE("click"), nullptr) << "no sound-effect bundle resident";
}

// A resident bundle fills its AssetCache during the load, without a request for any asset. At the
// Low memory level it still registers, but its cache stays empty.
TEST_F(LoaderTest, ResidentBundlesLoadAllTheirAssetsExceptOnLowMemoryDevices) {
    Package({{"a.orbit3d", "", {}, {{"x.txt", Bytes("x"), ""}, {"y.txt", Bytes("y"), ""}}},
             {"b.orbit3d", "", {}, {{"x.txt", Bytes("x"), ""}}}});
    auto& m = Init();
    m.LoadAssetBundleInternal("a.orbit3d", "", LoadedABType::RESIDENT, nullptr);
    Frames(3);
    EXPECT_EQ(AssetBundleModule::LoadedBundles.at("a.orbit3d")->AssetCache.size(), 2u);
    // Replaced between the two loads, so "a" is loaded under the earlier level and only "b" under
    // Low.
    ResourceHooks::memoryLevel = [] { return DeviceLevel::Low; };
    m.LoadAssetBundleInternal("b.orbit3d", "", LoadedABType::RESIDENT, nullptr);
    Frames(3);
    EXPECT_TRUE(AssetBundleModule::LoadedBundles.at("b.orbit3d")->AssetCache.empty());
}

}  // namespace

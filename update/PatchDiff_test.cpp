// The update module's bundle difference over real lists and files: a server list, a shipped list
// and a verification list with cached files, in each client version case.
#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/DebugLog.h"
#include "core/MD5Job.h"
#include "data/LanguageMgr.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/LogCapture.h"
#include "launch/LaunchServices.h"
#include "resources/testing/TestSupport.h"
#include "update/ResourceUpdateModule.h"
#include "update/testing/PatchSupport.h"
#include "launch/testing/LaunchStandIns.h"

namespace {

using CV = ClientVersionNewType;
using resources::testing::Bytes;
using updatetest::Listed;
using updatetest::ListOf;
using updatetest::RecordingScreen;
using Names = std::vector<std::string>;

class PatchDiffTest : public resources::testing::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        DebugLog::SetEnableState(true, false);
        ResourceUpdateModule::ResetForTests();
        ResourceUpdateModule::SetPlatformFolder("Android");
        engine::PlayerPrefs::DeleteAll();
        LanguageMgr::Instance().SetSavedLanguage("English");
        ASSERT_EQ(LanguageMgr::Instance().Variant(), "en");
        Package({{"base.orbit3d", "", {}, {{"b.txt", Bytes("b"), ""}}}});
        Init().SetConfigVariantName("hd");
        ASSERT_NE(AssetBundleModule::GetInst()->AssetBundleManifestObject, nullptr);
        dp_ = ResourceUpdateModule::DPath_Url_WithPlatformName() + "/";
        base::CreateDirectories(dp_);
        m().Screen = &screen_;
    }
    void TearDown() override {
        ResourceUpdateModule::ResetForTests();
        ResetLaunchToStandIns();
        BundleFixture::TearDown();
    }
    static ResourceUpdateModule& m() { return ResourceUpdateModule::GetInst(); }

    // The server list, verified against its MD5 file and read, as the file-list round leaves it.
    void Serve(const std::string& list) {
        updatetest::ServeCachedList(list);
        ASSERT_TRUE(m().IsFileListMd5Ok());
    }

    std::string dp_;
    RecordingScreen screen_;
    engine::LogCapture log_;
};

// Server content "S", older content "O". Shipped: same (S), changed (O), stale (O). Verified:
// changed, cached, gone and shortened (S), old (O); cached files: changed, cached (S), old (O),
// shortened cut short; gone's file was deleted. New on the server: new, extra.en (the language
// variant), pic.hd (the configuration variant); readme.txt is no bundle of this build.
TEST_F(PatchDiffTest, EachBundleIsReadFromTheShippedCopyTheVerifiedCacheOrFetched) {
    auto s = [](const std::string& n) { return "S:" + n + std::string(40, 's'); };
    auto o = [](const std::string& n) { return "O:" + n; };
    const Names server = {"cached.orbit3d", "changed.orbit3d", "extra.en", "gone.orbit3d", "new.orbit3d", "old.orbit3d",
                          "pic.hd", "readme.txt", "same.orbit3d", "shortened.orbit3d", "stale.orbit3d"};
    std::vector<Listed> served;
    for (const auto& n : server) served.push_back({n, s(n)});
    Serve(ListOf(served));
    base::WriteAllText(platformFolder() / "FileList.json",
                       ListOf({{"same.orbit3d", s("same.orbit3d")}, {"changed.orbit3d", o("changed.orbit3d")},
                               {"stale.orbit3d", o("stale.orbit3d")}}));
    base::WriteAllText(dp_ + "FileList_verify.json",
                       ListOf({{"changed.orbit3d", s("changed.orbit3d")}, {"cached.orbit3d", s("cached.orbit3d")},
                               {"old.orbit3d", o("old.orbit3d")}, {"gone.orbit3d", s("gone.orbit3d")},
                               {"shortened.orbit3d", s("shortened.orbit3d")}}));
    for (const char* n : {"changed.orbit3d", "cached.orbit3d"}) base::WriteAllText(dp_ + n, s(n));
    base::WriteAllText(dp_ + "old.orbit3d", o("old.orbit3d"));
    base::WriteAllText(dp_ + "shortened.orbit3d", s("shortened.orbit3d").substr(3));
    m().ReadFileListJsonVerify();

    struct Case {
        const char* what;
        CV type;
        bool review, mini;
        Names spath, dpath, fetch;
        int added, updated;          // as the difference counts them
        int patchAdded, patchUpdated;  // as the patch list counts them
        Names notShipped;            // the SPathNew error lines
    };
    const Names fetchAll = {"extra.en", "gone.orbit3d", "new.orbit3d", "old.orbit3d", "pic.hd", "shortened.orbit3d", "stale.orbit3d"};
    const Names readShipped = {"same.orbit3d"}, readCached = {"Android", "cached.orbit3d", "changed.orbit3d"};
    const Case cases[] = {
        {"None", CV::None, false, false, readShipped, readCached, fetchAll, 4, 3, 4, 3, {}},
        {"DPathNew", CV::DPathNew, false, false, readShipped, readCached, fetchAll, 4, 3, 4, 3, {}},
        {"ServerNew_DPath", CV::ServerNew_DPath, false, false, readShipped, readCached, fetchAll, 4, 3, 4, 3, {}},
        // Against the shipped list: the changed shipped bundle is an update, the rest are new.
        {"ServerNew_SPath", CV::ServerNew_SPath, false, false, readShipped, readCached, fetchAll, 4, 3, 6, 1, {}},
        // Every shipped bundle is read unchecked, unless the cache holds the served one verified
        // (changed); of the unknown ones only the language's are fetched.
        {"SPathNew", CV::SPathNew, false, false, {"Android", "same.orbit3d", "stale.orbit3d"},
         {"cached.orbit3d", "changed.orbit3d"}, {"extra.en", "gone.orbit3d", "old.orbit3d", "shortened.orbit3d"}, 1, 3, 1, 3,
         {"new.orbit3d", "pic.hd"}},
        {"SPathNew, mini client", CV::SPathNew, false, true, {"same.orbit3d", "stale.orbit3d"},
         {"Android", "cached.orbit3d", "changed.orbit3d"}, {"extra.en", "gone.orbit3d", "old.orbit3d", "shortened.orbit3d"}, 1, 3,
         1, 3, {"new.orbit3d", "pic.hd"}},
        // The review variant skips what is neither shipped nor verified, silently.
        {"review", CV::DPathNew, true, false, readShipped, readCached, {"gone.orbit3d", "old.orbit3d", "shortened.orbit3d"},
         0, 3, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        m().SetClientVersionType(c.type);
        ResourceUpdateModule::IsIOSSPMode = c.review;
        ResourceUpdateModule::SetIsMiniClient(c.mini);
        m().CheckLocalPathABFileList();
        EXPECT_EQ(m().ServerABFileNames.size(), server.size() - 1) << "readme.txt is dropped";
        EXPECT_EQ(m().LoadFromSPathABFileList, c.spath);
        EXPECT_EQ(m().LoadFromDPathABFileList, c.dpath);
        EXPECT_EQ(m().NeedUpdateABFileList, c.fetch);
        EXPECT_TRUE(log_.Contains(engine::LogType::Log,
                                  base::Format("=================CheckLocalPathABFileList OK: Count[SPath:{0},DPath:{1},addNum:{2},"
                                               "updateNum:{3},all:{4}]=================",
                                               c.spath.size(), c.dpath.size(), c.added, c.updated, server.size() - 1)));
        Names notShipped;
        for (const auto& line : log_.Messages(engine::LogType::Error)) {
            const std::string head = "SPathNew : CheckLocalPathABFileList==>[";
            if (line.starts_with(head)) notShipped.push_back(line.substr(head.size(), line.find(']') - head.size()));
        }
        EXPECT_EQ(notShipped, c.notShipped);

        m().CheckPatchABFileDiff();
        EXPECT_EQ(m().PatchABFileDiffList, c.fetch);
        std::int32_t size = 0;
        for (const auto& n : c.fetch) size += static_cast<std::int32_t>(s(n).size());
        EXPECT_EQ(m().NeedDownLoadAllSize, size);
        EXPECT_TRUE(m().IsContinueDownloadABFile) << "a small patch starts at once";
        EXPECT_TRUE(log_.Contains(engine::LogType::Log,
                                  base::Format("----------------------CheckPatchABFileDiff List:addNum[{0}],updateNum[{1}]"
                                               "----------------------",
                                               c.patchAdded, c.patchUpdated)));
        // The difference reads the cache and never writes it.
        EXPECT_FALSE(base::FileExists(dp_ + "gone.orbit3d"));
    }
    // A shipped bundle found damaged is read from the package no more: the served one is fetched.
    m().SetClientVersionType(CV::SPathNew);
    ResourceUpdateModule::IsIOSSPMode = false;
    ResourceUpdateModule::SetIsMiniClient(false);
    m().CheckLocalPathABFileList();
    ASSERT_TRUE(m().Repair().Drop("same.orbit3d"));
    m().CheckLocalPathABFileList();
    EXPECT_EQ(m().LoadFromSPathABFileList, (Names{"Android", "stale.orbit3d"}));
    EXPECT_EQ(m().NeedUpdateABFileList, (Names{"extra.en", "gone.orbit3d", "old.orbit3d", "same.orbit3d", "shortened.orbit3d"}));
}

// One bundle against either list: a verification record speaks for its file (length checked),
// without a record the cached file itself is hashed.
TEST_F(PatchDiffTest, TheComparisonAnswersEachState) {
    Serve(ListOf({{"a.orbit3d", "A"}, {"b.orbit3d", "B"}, {"c.orbit3d", "C"}}));
    base::WriteAllText(platformFolder() / "FileList.json", ListOf({{"a.orbit3d", "A"}, {"b.orbit3d", "old"}, {"x.orbit3d", "X"}}));
    base::WriteAllText(dp_ + "FileList_verify.json", ListOf({{"a.orbit3d", "A"}, {"x.orbit3d", "X"}}));
    base::WriteAllText(dp_ + "a.orbit3d", "A");
    base::WriteAllText(dp_ + "b.orbit3d", "B");
    base::WriteAllText(dp_ + "c.orbit3d", "other");
    base::WriteAllText(dp_ + "x.orbit3d", "X");
    m().ReadFileListJsonVerify();
    using S = ABFileMD5State;
    struct Row {
        const char* name;
        bool againstVerification;
        S state;
    };
    for (const Row& r : {Row{"a.orbit3d", false, S::ExistAndMD5Same}, Row{"b.orbit3d", false, S::ExistAndMD5Diff},
                         Row{"c.orbit3d", false, S::FileNotExist}, Row{"x.orbit3d", false, S::MD5NotExit},
                         Row{"a.orbit3d", true, S::ExistAndMD5Same}, Row{"b.orbit3d", true, S::ExistAndMD5Same},
                         Row{"c.orbit3d", true, S::ExistAndMD5Diff}, Row{"d.orbit3d", true, S::FileNotExist},
                         Row{"x.orbit3d", true, S::MD5NotExit}, Row{"../a.orbit3d", true, S::FileNotExist}}) {
        EXPECT_EQ(ResourceUpdateModule::CheckABFileMD5State(r.name, r.againstVerification), r.state)
            << r.name << (r.againstVerification ? " against the verification list" : " against the shipped list");
        EXPECT_EQ(ResourceUpdateModule::CheckABFileExistAndMD5(r.name, r.againstVerification), r.state == S::ExistAndMD5Same);
    }
    m().AddToDownloadABList("a.orbit3d");
    m().AddToDownloadABList("b.orbit3d");
    m().AddToDownloadABList("a.orbit3d");
    EXPECT_EQ(m().NeedUpdateABFileList, (Names{"a.orbit3d", "b.orbit3d"}));
}

TEST_F(PatchDiffTest, OnlyBundlesOfThisBuildsVariantsAreOnTheServerList) {
    for (const auto& [name, ext] : std::vector<std::pair<std::string, std::string>>{
             {"a.orbit3d", ".orbit3d"}, {"ui/b.c.en", ".en"}, {"plain", ""}, {"x.", "."}}) {
        EXPECT_EQ(ResourceUpdateModule::GetFileExtension(name), ext) << name;
    }
    std::vector<Listed> served;
    for (const char* n : {"a.orbit3d", "b.en", "c.hd", "d.ehd", "e.txt", "f", "g.orbit3d.cn"}) served.push_back({n, n});
    Serve(ListOf(served));
    struct Case {
        std::string config;
        Names kept;
    };
    for (const Case& c : {Case{"hd", {"a.orbit3d", "b.en", "c.hd", "d.ehd"}},
                          // An empty variant name is contained in every extension: nothing is dropped.
                          Case{"", {"a.orbit3d", "b.en", "c.hd", "d.ehd", "e.txt", "f", "g.orbit3d.cn"}}}) {
        AssetBundleModule::GetInst()->SetConfigVariantName(c.config);
        AssetBundleModule::GetInst()->SetLanguageVariantName("stale");
        EXPECT_EQ(m().GetServerABFileNames(), c.kept) << c.config;
        EXPECT_EQ(AssetBundleModule::GetInst()->LanguageVariantName(), "en") << "the current language is adopted";
    }
}

// What the notice manager was asked, and whether it shows the notice.
struct RecordingNotices : INoticeManager {
    bool Load(const std::string&) override { return true; }
    bool CheckNoticeExist(NoticeInfoType kind) override { return configured && kind == NoticeInfoType::UpdateNotice; }
    bool ShowNoticeUI(NoticeInfoType kind, std::function<void(engine::GameObject*)> onButton, const std::string& buttonText,
                      const std::string& value, bool forceShow) override {
        shown.push_back({kind, buttonText, value, forceShow});
        if (!shows) return false;
        action = std::move(onButton);
        return true;
    }
    void CloseNoticeUI() override {}
    struct Shown {
        NoticeInfoType kind;
        std::string button, value;
        bool forceShow;
    };
    bool configured = true;
    bool shows = true;
    std::vector<Shown> shown;
    std::function<void(engine::GameObject*)> action;
};

// A patch of 1 MiB or more asks through the update notice when one is configured; one byte less
// starts without a word. A notice declined by its once-a-day rule continues as if answered.
TEST_F(PatchDiffTest, APatchOfOneMebibyteAsksThroughTheUpdateNoticeFirst) {
    const Names updating = {"ChangeState 5", "SetUIText Updating resource file...||", "SetProcessBarShow 1"};
    struct Case {
        const char* what;
        std::int64_t size;
        bool configured, shows;
        bool asked, continues;
        Names screen;  // the screen's calls until the download may start
    };
    const Case cases[] = {
        {"one byte below", 1048575, true, true, false, true, {}},
        {"1 MiB, notice shown", 1048576, true, true, true, false, {"PausePlayLoadingImage"}},
        {"1 MiB, notice declined today", 1048576, true, false, true, true, {}},
        {"1 MiB, no notice", 1048576, false, true, false, true, updating},
        // Declared sizes are 64-bit: 10 GiB once wrapped negative and skipped the notice.
        {"10 GiB, notice shown", 10737418240, true, true, true, false, {"PausePlayLoadingImage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto notices = std::make_shared<RecordingNotices>();
        notices->configured = c.configured;
        notices->shows = c.shows;
        LaunchServices::Get().notices = notices;
        m().SetClientVersionType(CV::DPathNew);
        Serve("{\"a.orbit3d\":{\"size\":1000,\"MD5\":\"x\"},\"b.orbit3d\":{\"size\":" + std::to_string(c.size - 1000) +
              ",\"MD5\":\"y\"}}");
        m().ReadFileListJsonVerify();
        m().CheckLocalPathABFileList();
        screen_.calls.clear();
        m().CheckPatchABFileDiff();
        EXPECT_EQ(m().NeedDownLoadAllSize, c.size);
        ASSERT_EQ(notices->shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const std::string megabytes = c.size == 1048576 ? "1" : "10240";
            EXPECT_EQ(notices->shown[0].button, "Updating configuration file (" + megabytes + ")");
            EXPECT_EQ(notices->shown[0].value, megabytes);
            EXPECT_FALSE(notices->shown[0].forceShow);
        }
        Names expected = c.screen;
        if (c.asked && !c.shows) {
            expected = {"PausePlayLoadingImage", "StartPlayLoadingImage 0"};
            expected.insert(expected.end(), updating.begin(), updating.end());
        }
        EXPECT_EQ(screen_.calls, expected);
        EXPECT_EQ(m().IsContinueDownloadABFile, c.continues);
        if (notices->action) {
            // The player answers.
            screen_.calls.clear();
            notices->action(nullptr);
            EXPECT_TRUE(m().IsContinueDownloadABFile);
            expected = {"StartPlayLoadingImage 0"};
            expected.insert(expected.end(), updating.begin(), updating.end());
            EXPECT_EQ(screen_.calls, expected);
        }
    }
}

TEST_F(PatchDiffTest, ThePatchCheckRefusesWithoutAManifestOrAVerifiedListAndSizesFallBackToQuotedNames) {
    m().SetClientVersionType(CV::DPathNew);
    Serve(R"({"\"q.orbit3d\"":{"size":5,"MD5":"x"},"r.orbit3d":{"size":7,"MD5":"y"}})");
    m().NeedUpdateABFileList = {"q.orbit3d", "r.orbit3d", "lost.orbit3d"};
    m().CheckPatchABFileDiff();
    EXPECT_EQ(m().PatchABFileDiffList, (Names{"q.orbit3d", "r.orbit3d", "lost.orbit3d"})) << "a name without size still goes";
    EXPECT_EQ(m().NeedDownLoadAllSize, 12);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "m_ABFileList_Server Dic Error:[lost.orbit3d] can't find"));

    // Not a server-new case and nothing to fetch: an error, an empty patch.
    m().NeedUpdateABFileList.clear();
    m().CheckPatchABFileDiff();
    EXPECT_TRUE(m().PatchABFileDiffList.empty());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "CheckLocalABFileDiff Error: ClientVersionType=[DPathNew]"));

    // The guards change nothing, not even the continue flag; the reset flag clears first.
    ResourceUpdateModule::ResetForTests();
    ResourceUpdateModule::SetPlatformFolder("Android");
    m().PatchABFileDiffList = {"kept"};
    m().IsResetting = true;
    m().CheckPatchABFileDiff();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "CheckFileTxtMD5Ok == false, Error!"));
    EXPECT_FALSE(m().IsResetting);
    AssetBundleModule::GetInst()->AssetBundleManifestObject = nullptr;
    m().CheckPatchABFileDiff();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "AssetBundles.AssetBundleManager.AssetBundleManifestObject == null"));
    EXPECT_EQ(m().PatchABFileDiffList, Names{"kept"});
    EXPECT_FALSE(m().IsContinueDownloadABFile);
}

}  // namespace

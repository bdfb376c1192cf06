/*
 * Drives the update module through its public calls against real folders: a temporary cache
 * folder, a folder standing for the shipped package and, in the later tests, a loopback HTTP
 * server. The module keeps part of its state in statics, so the first fixture resets it around
 * every test and then sets the platform folder again, which the reset clears. Tests on the first
 * fixture mostly call a step and compare files, tables and log lines directly. The second fixture
 * adds a host component, a URL and a steerable clock, starts download routines and runs frames
 * until a condition holds. Write failures and crashes are produced with injected file errors and
 * forked children.
 */
#include "update/ResourceUpdateModule.h"

#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/Files.h"
#include "core/DebugLog.h"
#include "core/MD5Job.h"
#include "core/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/testing/BundleDamage.h"
#include "engine/core/Behaviour.h"
#include "data/StringConst.h"
#include "launch/config/Client.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include <nlohmann/json.hpp>
#include "resources/ResourceHooks.h"
#include "tools/devserver/http/HttpTestServer.h"
#include "update/testing/FailingFiles.h"
#include "update/testing/NetworkPacing.h"
#include "update/BundleLoadManager.h"
#include "update/HttpDownloader.h"
#include "update/UpdateInstall.h"
#include "launch/LaunchServices.h"
#include "engine/core/testing/TestSupport.h"
#include "ui/core/UI_MessageBox_Manager.h"
#include "resources/bundles/AssetBundleModule.h"
#include "launch/testing/LaunchStandIns.h"
#include "update/testing/FailingFiles.h"

namespace {

using CV = ClientVersionNewType;
namespace fs = std::filesystem;

// Copies by length, so a NUL inside the string stays in the result. A plain literal passed here
// still ends at its first NUL, because it becomes a std::string first.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class UpdateModuleTest : public coretest::CoreTest {
protected:
    // The order matters: ResetForTests clears the platform folder, so it comes before
    // SetPlatformFolder, and dp can be computed only once that folder is set.
    void SetUp() override {
        CoreTest::SetUp();
        DebugLog::SetEnableState(true, false);
        ResourceUpdateModule::ResetForTests();
        // Stored preferences outlive ResetForTests. The new-package text and the mini client flag
        // are kept there, so leftovers would change what a later test sees.
        engine::PlayerPrefs::DeleteAll();
        shipped = temp.path() / "shipped";
        base::CreateDirectories(shipped / "Android");
        engine::Application::SetStreamingAssetsPath(shipped.string());
        ResourceUpdateModule::SetPlatformFolder("Android");
        // Kept without a trailing slash, so the paths below add their own "/", and dp + "/Android"
        // is the manifest inside the platform folder.
        dp = ResourceUpdateModule::DPath_Url_WithPlatformName();
        base::CreateDirectories(dp);
    }
    void TearDown() override {
        ResourceUpdateModule::ResetForTests();
        CacheStream::Clear();
    }
    ResourceUpdateModule& m() { return ResourceUpdateModule::GetInst(); }
    // Builds the text of a file list from names and contents, with size and MD5 computed from the
    // content. {"a.orbit3d", "abc"} gives size 3 and MD5 900150983cd24fb0d6963f7d28e17f72, which
    // is what a record made from such a file on the disk must hold.
    std::string List(const std::vector<std::pair<std::string, std::string>>& files) {
        FileListTable table;
        for (const auto& [name, content] : files) {
            AssetBundleMD5 r;
            r.name = name;
            r.size = static_cast<std::int64_t>(content.size());
            r.MD5 = MD5Job::Md5Sum(content);
            table.emplace_back(name, r);
        }
        return WriteFileListText(table);
    }
    fs::path shipped;
    std::string dp;
};

TEST_F(UpdateModuleTest, RootsAndNamesFollowThePlatformFolder) {
    // The shipped root ends in a slash and so does the cache root, which lets names such as
    // "Android/FileList.json" be appended to either one directly.
    EXPECT_EQ(ResourceUpdateModule::SPath_Url(), shipped.string() + "/");
    EXPECT_TRUE(ResourceUpdateModule::DPath_Url().ends_with("/assets/"));
    EXPECT_EQ(dp, ResourceUpdateModule::DPath_Url() + "Android");
    EXPECT_EQ(m().FileListNamePath(), "Android/FileList.json");
    EXPECT_EQ(m().FileListMd5NamePath(), "Android/FileList.json.md5");
    EXPECT_EQ(m().FilesTextVerifyNamePath(), "Android/FileList_verify.json");
    // With the platform folder cleared, the list's name keeps just its separator: "" +
    // "/FileList.json". The path accessors therefore give usable names only after
    // SetPlatformFolder.
    ResourceUpdateModule::ResetForTests();
    EXPECT_EQ(ResourceUpdateModule::GetInst().FileListNamePath(), "/FileList.json") << "before the object exists";
}

// The list writer against the JSON library's own two-space form, which it writes by hand.
TEST(FileListText, WritesTheLibrarysIndentedForm) {
    // Builds the expected text with an ordered object, which keeps insertion order. Assigning to a
    // key that is already there replaces its value in place, and that is the rule the repeated-key
    // table checks.
    const auto library = [](const FileListTable& table) {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [key, record] : table) json[key] = {{"name", record.name}, {"size", record.size}, {"MD5", record.MD5}};
        return json.dump(2);
    };
    // The record's own name is passed separately from its key in the table, so the cases below can
    // make the two differ and show which one the writer puts where.
    const auto record = [](std::string name, std::int64_t size, std::string md5) {
        AssetBundleMD5 r;
        r.name = std::move(name);
        r.size = size;
        r.MD5 = std::move(md5);
        return r;
    };
    // Three hundred records with sizes from 0 to 299 * 4099 = 1225601, so separators between
    // records and numbers of differing length are covered in one text.
    FileListTable many;
    for (int i = 0; i < 300; ++i) {
        std::string name = std::to_string(i);
        name.insert(0, 1, 'b');  // a literal + a temporary trips GCC 12's overlap warning
        many.emplace_back(name + ".orbit3d", record("b", i * 4099, "m"));
    }
    // The rows cover an empty object, characters that JSON must escape (quote, backslash, tab,
    // newline, 0x01), characters that pass through as they are (0x7f and multi-byte UTF-8), a
    // negative size, and 4294967297, which is 2^32 + 1 and does not fit 32 bits.
    const std::vector<FileListTable> tables = {
        {},
        {{"a.orbit3d", record("a.orbit3d", 1, "0123456789abcdef0123456789abcdef")}},
        {{"q\"uote\\back/sl", record("tab\tnl\n\x01\x7f", -3, "\xc3\xa9\xe6\x9b\xb4")}},
        // A repeated key keeps its first place and its last record.
        {{"x", record("1", 1, "a")}, {"y", record("2", 2, "b")}, {"x", record("3", 3, "c")}},
        {{"big", record("big", 4294967297, "")}},
        many,
    };
    for (const auto& table : tables) EXPECT_EQ(WriteFileListText(table), library(table));
    // Text that is not UTF-8 is refused as the library refuses it.
    EXPECT_ANY_THROW(WriteFileListText({{"a", record("\xff", 0, "")}}));
}

// Covers both directions of the list format and then the module's own reading of the cached file.
// The size 4294967297 would come back as 1 if it passed through a 32-bit integer on the way.
TEST_F(UpdateModuleTest, FileListsReadAndWriteInTheirForms) {
    const FileListTable table = ReadFileListText(
        R"({"b.orbit3d":{"name":"b.orbit3d","size":4294967297,"MD5":"x"},"ui/a.orbit3d":{"size":2,"MD5":"y"}})");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].first, "b.orbit3d") << "the file's order";
    // The second record has no "name" member. Its name stays empty instead of being filled from
    // the key, so code that needs the bundle's name must take the pair's first element.
    EXPECT_EQ(table[1].second.name, "") << "name is only what the record says";
    // The key and the record's name are written independently, so an empty name survives a round
    // trip. The text ends at the closing brace without a newline, which matters because an MD5 is
    // taken over these exact bytes.
    EXPECT_EQ(WriteFileListText({table[1]}),
              "{\n  \"ui/a.orbit3d\": {\n    \"name\": \"\",\n    \"size\": 2,\n    \"MD5\": \"y\"\n  }\n}");
    // An array at the top, a record that is a number, a size given as text, a cut-off text and a
    // bare null: each must surface as std::runtime_error, the type the header promises to callers.
    for (const char* bad : {"[1]", "{\"a\":1}", "{\"a\":{\"size\":\"1\"}}", "{", "null"})
        EXPECT_THROW(ReadFileListText(bad), std::runtime_error) << bad;
    // Names that would steer a path out of the cache are dropped; subfolders stay.
    const FileListTable safe = ReadFileListText(
        R"({"../x":{},"/etc/p":{},"a\\b":{},"a\u0000b":{},"a//b":{},"ok/sub/c":{}})");
    // The records here are empty objects, which are valid, so the five missing entries are missing
    // for their names alone. Dropping a name does not refuse the rest of the list.
    ASSERT_EQ(safe.size(), 1u);
    EXPECT_EQ(safe[0].first, "ok/sub/c");
    // Adds one for each error line with the refusal prefix. The five dropped names must give five
    // lines, so a refused name can be found in the log.
    int refused = 0;
    for (const auto& line : log.Messages(engine::LogType::Error)) refused += line.starts_with("[ResUpdate]refused file list name: ");
    EXPECT_EQ(refused, 5);

    // ReadFileList keeps sizes in 64 bits; an empty list still counts as read.
    base::WriteAllText(dp + "/FileList.json", R"({"b.orbit3d":{"size":4294967297,"MD5":"x"}})");
    // Reads the cached file as it lies there, with no MD5 file present, so reading and checking
    // are separate steps. A caller that needs a checked list has to run CheckFileListMD5 first.
    m().ReadFileList();
    EXPECT_TRUE(m().DownloadFileTxtOk());
    EXPECT_EQ(m().ABNameAndFileSizeList().at("b.orbit3d"), 4294967297);
    EXPECT_EQ(ResourceUpdateModule::ServerMd5Table().at("b.orbit3d"), "x");
    // An empty file clears the sizes of the previous read, so b.orbit3d must not linger.
    // ReadFileListText itself throws for empty text, which means ReadFileList has to handle this
    // case apart.
    base::WriteAllText(dp + "/FileList.json", "");
    m().ReadFileList();
    EXPECT_TRUE(m().ABNameAndFileSizeList().empty());
}

// Pins the reader to the result a fully parsed JSON document would give. That is mostly about
// repeated keys and members, where the last value counts but the first position is kept.
TEST_F(UpdateModuleTest, FileListEdgesReadAsTheParsedDocumentWould) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::int64_t>> keys;  // name and size, in order
    };
    // In the first row "a" occurs twice and its second record has size "x" and then 3: the result
    // is a = 3 ahead of b = 2, and the overwritten "x" is no error. In the row with a byte order
    // mark, 18446744073709551615 is 2^64 - 1 and reads as -1 in the signed 64-bit size.
    const Case cases[] = {
        // A repeated key keeps its first place and takes its last value; a repeated member too.
        {R"({"a":{"size":1},"b":{"size":2},"a":{"size":"x","size":3}})", {{"a", 3}, {"b", 2}}},
        // A record first not an object and then one is an object.
        {R"({"a":[{"size":9}],"a":{"size":4}})", {{"a", 4}}},
        // Containers inside a record are skipped whatever they hold.
        {R"({"a":{"x":{"size":"no","MD5":[1]},"y":[{"size":1}],"size":5}})", {{"a", 5}}},
        {"\xEF\xBB\xBF{\"a\":{\"size\":18446744073709551615}}", {{"a", -1}}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FileListTable table = ReadFileListText(c.text);
        ASSERT_EQ(table.size(), c.keys.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].first, c.keys[i].first);
            EXPECT_EQ(table[i].second.size, c.keys[i].second);
        }
    }
    // The first record's name is the number 7, a wrong kind, but the later record for the same key
    // replaces it whole. Errors must therefore be judged on what is left at the end, not at the
    // moment a value is met.
    EXPECT_EQ(ReadFileListText(R"({"a":{"name":7,"MD5":"m"},"a":{"name":"n","MD5":"m2"}})")[0].second.name, "n");
    // Refusals: a record of the wrong kind, a member of the wrong kind (its last value counts), and
    // text that does not parse, also after a bad record.
    for (const char* bad : {R"({"a":{"size":1.5}})", R"({"a":{"MD5":null}})", R"({"a":{"size":1,"size":true}})",
                            R"({"a":{},"b":2})", R"("text")", R"({"a":{"size":"x"},)", R"({"a":{}} x)", ""})
        EXPECT_THROW(ReadFileListText(bad), std::runtime_error) << bad;
}

TEST_F(UpdateModuleTest, AListOfAHundredThousandRecordsReadsInLinearTime) {
    // Each member once cost a search of the members before it: 80k records took 24 s.
    FileListTable written;
    for (int i = 0; i < 100000; ++i) {
        AssetBundleMD5 r;
        r.name = "b" + std::to_string(i);
        r.size = i;
        r.MD5 = "0123456789abcdef0123456789abcdef";
        written.emplace_back(r.name, r);
    }
    // The text is built before the clock starts, so the bound measures the reader alone and not
    // the writer or the 100000 MD5 strings copied above.
    const std::string text = WriteFileListText(written);
    const auto start = std::chrono::steady_clock::now();
    const FileListTable table = ReadFileListText(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(table.size(), written.size());
    EXPECT_EQ(table.front().first, "b0");
    EXPECT_EQ(table.back().first, "b99999") << "the file's order";
    EXPECT_EQ(table.back().second.size, 99999);
    EXPECT_LT(seconds, 10.0) << "a generous bound: well under a second unloaded";
}

TEST_F(UpdateModuleTest, TheListMatchesTheFirstLineOfItsMd5File) {
    const std::string list = List({{"a.orbit3d", "abc"}});
    base::WriteAllText(dp + "/FileList.json", list);
    const std::string md5 = MD5Job::Md5Sum(list);
    // The text put into the MD5 file, and whether the cached list must be accepted with it.
    struct C {
        std::string md5File;
        bool ok;
    };
    // Only the first line counts, and blanks at its end are ignored. "\r\n", and also a lone "\r",
    // end that line. An empty MD5 file is a mismatch, not a pass, and so are 32 zeros.
    for (const C& c : {C{md5, true}, C{md5 + " \t\r\nsecond line", true}, C{md5 + "\r\n", true}, C{md5 + "\rsecond line", true}, C{"", false},
                       C{std::string(32, '0'), false}}) {
        // Without the reset, the result of one row could stand in for the next. The list file
        // stays on the disk between rows; only the MD5 file changes.
        ResourceUpdateModule::ResetForTests();
        ResourceUpdateModule::SetPlatformFolder("Android");
        base::WriteAllText(dp + "/FileList.json.md5", c.md5File);
        m().CheckFileListMD5();
        EXPECT_EQ(m().IsFileListMd5Ok(), c.ok) << c.md5File;
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ReadAndCheckFileListMD5:[" + md5 + "]----[" + md5 + "]"));
}

TEST_F(UpdateModuleTest, SaveBytesToFileWritesWholeFilesUnderTheCacheOnly) {
    // Sizes around the 4096-byte chunk: nothing, one full chunk, one chunk and a byte, and three
    // chunks and five bytes (12293). Each round writes over the previous file, so a shorter rest
    // or a stale tail would show in the comparison.
    for (std::size_t n : {0u, 4096u, 4097u, 3u * 4096u + 5u}) {
        const std::string content(n, 'q');
        ASSERT_TRUE(ResourceUpdateModule::SaveBytesToFile("sub/dir/f.bin", Bytes(content)));
        EXPECT_EQ(base::ReadAllText(dp + "/sub/dir/f.bin"), content);
    }
    // The length 3 is given for the name with the NUL because the literal alone would stop after
    // "a" and test a valid name. The empty string is refused as well, as it names no file.
    for (const std::string& bad : std::vector<std::string>{"../evil", "/abs", "a\\b", std::string("a\0b", 3), "a/../../b", ""}) {
        EXPECT_FALSE(ResourceUpdateModule::SaveBytesToFile(bad, Bytes("x"))) << bad;
    }
    // "../evil" taken from the platform folder would land directly under the cache root, so that
    // is where a stray file is looked for.
    EXPECT_FALSE(base::FileExists(ResourceUpdateModule::DPath_Url() + "evil"));
    EXPECT_EQ(BundleLoadManager::GetInst()->m_ABSaveTimes.count("sub/dir/f.bin"), 1u) << "the write time is kept";
    EXPECT_EQ(base::ListFiles(dp, true).size(), 1u) << "no temporary file left behind";
}

// The sizes of the write calls a child makes to files under `folder` while it runs `work`,
// watched from outside through the kernel's syscall tracing: the writer itself is untouched.
std::optional<std::vector<std::uint64_t>> WritesUnder(const std::string& folder, const std::function<void()>& work) {
#if defined(__x86_64__)
    // Fork gives the work a process of its own to be traced. It still writes to the same folders,
    // so the parent can inspect the files after it ends.
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // When tracing is refused the child leaves with 2 instead of stopping. The parent then
        // finds no stopped child and returns nothing, which the test treats as a skip.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
        ::raise(SIGSTOP);
        // The child ends through _exit right after this, so exit handlers and the fixture's
        // destructors do not run a second time in the copy of the test process.
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) return std::nullopt;  // tracing refused here
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    // Holds one entry per write call, in call order. The child is still stopped by its own SIGSTOP
    // at this point, so the trace options are in place before the work makes its first call.
    std::vector<std::uint64_t> sizes;
    // The kernel stops the child twice for each system call, on entry and on exit. The flag flips
    // at each of these stops, so a write is counted once, on entry.
    bool entering = true;
    int deliver = 0;
    while (true) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, deliver);
        deliver = 0;
        // The status is kept after the loop: it tells at the end whether the child exited normally
        // with 0. A child killed by a signal ends the loop too and is reported as a failure there.
        if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 in the stop signal of a system call, so such a stop
        // reads 5 | 0x80 = 133. Other stops are signals; they skip the flip below, or entry and
        // exit would be swapped from then on.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);  // the child's own signal goes on to it
            continue;
        }
        // The register names are those of x86-64 Linux: orig_rax holds the call's number, rdi its
        // first argument (the descriptor) and rdx its third (the byte count). That is why this
        // whole branch is compiled for that processor alone.
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        // Counts write and pwrite64. A writer changed to use writev or a memory mapping would
        // produce no entries here, and the expected lists would have to be measured another way.
        if (entering && (regs.orig_rax == SYS_write || regs.orig_rax == SYS_pwrite64)) {
            std::error_code ec;
            // The descriptor's link under /proc names the file it is open on. The child is stopped
            // while the link is read, so it cannot close or reuse the descriptor in between.
            const auto target = std::filesystem::read_symlink(
                "/proc/" + std::to_string(child) + "/fd/" + std::to_string(regs.rdi), ec);
            // Writes to pipes, the console or files elsewhere fail the prefix test and are left
            // out. The number kept is the size asked for in the call, not the number of bytes the
            // kernel accepted.
            if (!ec && target.string().starts_with(folder)) sizes.push_back(regs.rdx);
        }
        entering = !entering;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ADD_FAILURE() << "the writing child failed";
    return sizes;
#else
    (void)folder;
    (void)work;
    // Other processors get the same answer as a refused trace, so callers need just one check.
    return std::nullopt;
#endif
}

TEST_F(UpdateModuleTest, SaveBytesToFileWritesInChunksOf4096Bytes) {
    struct C {
        std::size_t size;
        std::vector<std::uint64_t> writes;
    };
    // 3 * 4096 + 5 = 12293 bytes must take four writes, the last of 5. Empty content takes no
    // write call at all, yet the file has to exist with size 0, which the size check below
    // confirms.
    for (const C& c : {C{4096, {4096}}, C{4097, {4096, 1}}, C{3 * 4096 + 5, {4096, 4096, 4096, 5}}, C{0, {}}}) {
        // The links under /proc give resolved paths, so the folder is resolved too; a symbolic
        // link in the temporary path would otherwise make the prefix never match. The temporary
        // file counts as well, since it is written inside this folder before its rename.
        const auto writes = WritesUnder(fs::weakly_canonical(dp).string(), [&] {
            ResourceUpdateModule::SaveBytesToFile("chunked.orbit3d", Bytes(std::string(c.size, 'c')));
        });
        if (!writes) GTEST_SKIP() << "no syscall tracing on this machine";
        EXPECT_EQ(*writes, c.writes) << c.size;
        EXPECT_EQ(base::FileSize(dp + "/chunked.orbit3d"), static_cast<std::int64_t>(c.size));
    }
}

// A child writes a large file over an existing one under a file-size limit: with the default
// signal it is killed between chunks (a crash), with the signal ignored the write fails (the
// shape of a full disk). Either way the old file stays whole.
TEST_F(UpdateModuleTest, AWriteThatDiesMidwayLeavesThePreviousFile) {
    ASSERT_TRUE(ResourceUpdateModule::SaveBytesToFile("big.orbit3d", Bytes("previous")));
    // 1 MiB is 256 chunks, far past the limit set in the child, so the write is certain to break
    // off before the file is complete.
    const std::string big(1024 * 1024, 'n');
    for (bool crash : {true, false}) {
        // The signal setting and the size limit are changed in the child alone. The test process
        // keeps its own and can go on writing files.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, crash ? SIG_DFL : SIG_IGN);
            // 10 * 4096 + 100 = 41060 bytes: ten whole chunks fit and the eleventh breaks after
            // 100 bytes. The failure thus comes in the middle of the data and not at its first
            // write.
            rlimit limit{10 * 4096 + 100, 10 * 4096 + 100};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // The exception must not leave this block, or the child would carry on inside the test
            // framework. Exit code 3 marks a thrown write error; a return without error gives 0
            // and fails the check below.
            try {
                ResourceUpdateModule::SaveBytesToFile("big.orbit3d", Bytes(big));
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (crash) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the full disk is an error";
        }
        // Holds because the new bytes go to a temporary file that replaces the old one by a rename
        // after the last chunk. A writer that opened big.orbit3d itself would leave about 40 KB of
        // new bytes here.
        EXPECT_EQ(base::ReadAllText(dp + "/big.orbit3d"), "previous") << (crash ? "killed" : "full disk");
    }
}

TEST_F(UpdateModuleTest, VerificationRecordsAreAddedAndRewrittenWhole) {
    ResourceUpdateModule::SaveBytesToFile("a.orbit3d", Bytes("abc"));
    ResourceUpdateModule::SaveBytesToFile("ui/b.orbit3d", Bytes("hello"));
    // The record's size and MD5 come from the file on the disk, so a bundle has to be saved before
    // it is recorded. The missing file two lines below gives an error line and no record.
    m().AddToFileTxtVerify("a.orbit3d");
    m().AddToFileTxtVerify("ui/b.orbit3d");
    m().AddToFileTxtVerify("missing.orbit3d");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "AddToFileTxtVerify check file can't  find " + dp + "/missing.orbit3d"));
    // Changes the content from three bytes to four. Recording the bundle again must update its
    // record where it stands, so a.orbit3d stays ahead of ui/b.orbit3d in the rewritten list.
    ResourceUpdateModule::SaveBytesToFile("a.orbit3d", Bytes("abcd"));
    m().AddToFileTxtVerify("a.orbit3d");
    // The list's name already begins with the platform folder, so it is joined to the cache root
    // and not to dp, which would give "Android/Android/...".
    const std::string verify = ResourceUpdateModule::DPath_Url() + m().FilesTextVerifyNamePath();
    EXPECT_EQ(base::ReadAllText(verify), List({{"a.orbit3d", "abcd"}, {"ui/b.orbit3d", "hello"}}));

    // Reading back: the verification list and the shipped list; missing files leave empty tables.
    base::WriteAllText(shipped / "Android" / "FileList.json", List({{"s.orbit3d", "s"}}));
    m().ReadFileListJsonVerify();
    ASSERT_EQ(ResourceUpdateModule::VerifyTable().size(), 2u);
    EXPECT_EQ(ResourceUpdateModule::VerifyTable()[0].second.MD5, MD5Job::Md5Sum("abcd"));
    ASSERT_EQ(ResourceUpdateModule::SPathTable().size(), 1u);
    // One list is missing and the other empty. Both must leave empty tables, replacing the two
    // records and the one record read just before.
    base::DeleteFile(verify);
    base::WriteAllText(shipped / "Android" / "FileList.json", "");
    m().ReadFileListJsonVerify();
    EXPECT_TRUE(ResourceUpdateModule::VerifyTable().empty());
    EXPECT_TRUE(ResourceUpdateModule::SPathTable().empty());

    // The first copy comes from the shipped list, and only when forced over an existing one.
    base::WriteAllText(shipped / "Android" / "FileList.json", "shipped");
    // The verification list was deleted above, so the copy is made even without force. The text is
    // copied as it stands; "shipped" is not a valid list and is not parsed here.
    m().CopyFilsTextToFilesTextVerity(false, true);
    EXPECT_EQ(base::ReadAllText(verify), "shipped");
    base::WriteAllText(shipped / "Android" / "FileList.json", "newer");
    // Now a list exists, and an unforced copy must leave it alone, or the records of bundles
    // fetched since the installation would be lost.
    m().CopyFilsTextToFilesTextVerity(false, true);
    EXPECT_EQ(base::ReadAllText(verify), "shipped");
    m().CopyFilsTextToFilesTextVerity(true, true);
    EXPECT_EQ(base::ReadAllText(verify), "newer");
}

TEST_F(UpdateModuleTest, TheStagedManifestAndClientFileArePromotedOnce) {
    const std::string M = dp + "/Android";
    // Runs the promotion with and without a manifest already in force, since the rename has to
    // work in both situations. The second round also shows that a new manifest can be staged again
    // after a finished promotion.
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing manifest" : "first manifest");
        base::DeleteFile(M);
        base::WriteAllText(dp + "/client.json", "old client");
        if (existing) base::WriteAllText(M, "old manifest");
        // In a non-server case nothing may be staged, which the empty return value shows. After
        // the change to ServerNew_DPath the same call returns the staged file's name, "Android" +
        // "New".
        m().SetClientVersionType(CV::DPathNew);
        EXPECT_EQ(ResourceUpdateModule::SaveNetAssetBundleManifestToCache(Bytes("new manifest")), "") << "not a server case";
        m().SetClientVersionType(CV::ServerNew_DPath);
        EXPECT_EQ(ResourceUpdateModule::SaveNetAssetBundleManifestToCache(Bytes("new manifest")), "AndroidNew");
        EXPECT_TRUE(ResourceUpdateModule::IsNetManifestStaged());
        ASSERT_EQ(ResourceUpdateModule::SaveClientJsonNew(Bytes("new client")), "");
        EXPECT_EQ(base::ReadAllText(M + "New"), "new manifest");
        {
            // Each staged file renamed into place through the update's file operations, each
            // rename followed by the folder's flush.
            updatetest::FailingFiles files;
            ResourceUpdateModule::RefreshDPathManifestFileAndClientJson();
            using Op = updatetest::FailingFiles::Op;
            std::vector<std::pair<Op, std::string>> ops;
            for (const auto& e : files.Log()) ops.emplace_back(e.op, e.path.string());
            EXPECT_EQ(ops, (std::vector<std::pair<Op, std::string>>{
                               {Op::Move, M}, {Op::FlushFolder, dp}, {Op::Move, dp + "/client.json"}, {Op::FlushFolder, dp}}));
        }
        EXPECT_EQ(base::ReadAllText(M), "new manifest");
        EXPECT_EQ(base::ReadAllText(dp + "/client.json"), "new client");
        // Both staged files are gone because they were renamed, not copied, and no backup of the
        // old manifest is left beside the new one.
        for (const char* gone : {"AndroidNew", "AndroidBack", "client.jsonNew"}) EXPECT_FALSE(base::FileExists(dp + "/" + gone)) << gone;
        // A second promotion in the same process does nothing.
        ResourceUpdateModule::SaveClientJsonNew(Bytes("later client"));
        // The earlier promotion cleared the staged-manifest mark, so the client file staged just
        // now stays where it is. A client version without its manifest must not come into force.
        ResourceUpdateModule::RefreshDPathManifestFileAndClientJson();
        EXPECT_EQ(base::ReadAllText(dp + "/client.json"), "new client");
        // Takes away the staged file that the second promotion left, so that the next round starts
        // with nothing staged.
        base::DeleteFile(dp + "/client.jsonNew");
    }
}

// A promotion whose folder flush failed after the manifest's rename is not done: its retry finds
// nothing staged for the manifest and flushes the folder again before it goes on.
TEST_F(UpdateModuleTest, APromotionWhoseFlushFailedFlushesAgainOnItsRetry) {
    const std::string M = dp + "/Android";
    m().SetClientVersionType(CV::ServerNew_DPath);
    ASSERT_EQ(ResourceUpdateModule::SaveNetAssetBundleManifestToCache(Bytes("new manifest")), "AndroidNew");
    ASSERT_EQ(ResourceUpdateModule::SaveClientJsonNew(Bytes("new client")), "");
    using Op = updatetest::FailingFiles::Op;
    updatetest::FailingFiles files;
    // Makes the flush of the platform folder fail after the manifest has been renamed. That is the
    // point where the new name exists but is not yet known to be on the disk.
    files.Fail(Op::FlushFolder, "Android", EIO);
    EXPECT_THROW(ResourceUpdateModule::RefreshDPathManifestFileAndClientJson(), base::IoError);
    EXPECT_TRUE(ResourceUpdateModule::IsNetManifestStaged()) << "not done";
    files.Heal();
    ResourceUpdateModule::RefreshDPathManifestFileAndClientJson();
    std::vector<std::pair<Op, std::string>> ops;
    for (const auto& e : files.Log()) ops.emplace_back(e.op, e.path.string());
    // The first attempt gives the move of the manifest and the failed flush. The retry has no
    // manifest left to move, flushes the folder again and only then moves client.json. The order
    // keeps a new client version from reaching the disk ahead of the manifest it belongs to.
    EXPECT_EQ(ops, (std::vector<std::pair<Op, std::string>>{{Op::Move, M},
                                                            {Op::FlushFolder, dp},
                                                            {Op::FlushFolder, dp},
                                                            {Op::Move, dp + "/client.json"},
                                                            {Op::FlushFolder, dp}}));
    EXPECT_FALSE(ResourceUpdateModule::IsNetManifestStaged());
    EXPECT_EQ(base::ReadAllText(dp + "/client.json"), "new client");
}

TEST_F(UpdateModuleTest, ReadPathsFollowTheListsAndTheCase) {
    // The bundle module with a manifest: names resolve to their roots.
    ResourceHooks::getMainBundleManifest = [] {
        return std::make_shared<engine::AssetBundleManifest>(std::vector<engine::AssetBundleManifest::Entry>{});
    };
    // The module asks the hook for its manifest while it is being initialized. The hook therefore
    // has to be set before this call and can be put back right after it.
    AssetBundleModule::Initialize();
    ResourceHooks::Reset();
    m().LoadFromSPathABFileList = {"both", "s"};
    m().PatchABFileDiffList = {"both", "d"};
    // Moves the patch list over to the cache's read list and empties it. "both" is now on the
    // package's and the cache's list, which sets up the precedence checked below.
    m().SetPatchFileListToDPath();
    EXPECT_TRUE(m().PatchABFileDiffList.empty());
    EXPECT_EQ(m().LoadFromDPathABFileList, (std::vector<std::string>{"both", "d"}));
    const std::string S = ResourceUpdateModule::SPath_Url(), D = ResourceUpdateModule::DPath_Url();
    struct C {
        CV type;
        const char* name;
        std::string root;
    };
    // The manifest, under its own or its staged name, follows the case: None and SPathNew read
    // from the package, the other three from the cache. Other bundles follow the lists: "both"
    // shows that the package list wins, "d" is found in the cache, and a name on neither list
    // falls back to the package.
    for (const C& c : {C{CV::None, "Android", S}, C{CV::SPathNew, "AndroidNew", S}, C{CV::DPathNew, "Android", D},
                       C{CV::ServerNew_SPath, "AndroidNew", D}, C{CV::ServerNew_DPath, "Android", D},
                       C{CV::DPathNew, "both", S}, C{CV::DPathNew, "d", D}, C{CV::DPathNew, "s", S},
                       C{CV::DPathNew, "unknown", S}}) {
        m().SetClientVersionType(c.type);
        EXPECT_EQ(m().GetDataReadPath(c.name), c.root) << c.name << " in " << ToString(c.type);
    }
    // The bundle module without its manifest, and before it exists: no root.
    AssetBundleModule::GetInst()->AssetBundleManifestObject = nullptr;
    // "d" is still on the cache's list, but without a loaded manifest the answer is an empty root
    // and an error line. Callers have to treat "" as not readable yet.
    EXPECT_EQ(m().GetDataReadPath("d"), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AssetBundleLoad]not load manifest:d"));
    engine::ResetEngineForTest();
    ASSERT_EQ(AssetBundleModule::GetInst(), nullptr);
    EXPECT_EQ(m().GetDataReadPath("s"), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[AssetBundleLoad]not load manifest:s"));
}

TEST_F(UpdateModuleTest, ClientVersionTextsAndCases) {
    struct C {
        const char* text;
        bool ok;
        std::optional<std::string> version;
    };
    // The flag tells whether a record could be read, the version what it held. A version that is a
    // number gives true with no value, a missing version column gives true with "", and no ids, a
    // column shorter than the ids or broken text gives false with "".
    for (const C& c : {C{R"({"id":[1],"version":["1.0.3"]})", true, "1.0.3"}, C{R"({"id":[1],"version":[7]})", true, std::nullopt},
                       C{R"({"id":[1]})", true, ""}, C{R"({"id":[],"version":[]})", false, ""}, C{"", false, ""},
                       C{"{broken", false, ""},
                       // A column shorter than the ids once escaped as an exception (found by fuzzing).
                       C{R"({"id":[1],"version":[]})", false, ""}}) {
        const auto [ok, version] = ResourceUpdateModule::ParseClientVersion(c.text);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(version, c.version) << c.text;
    }
    EXPECT_EQ(ResourceUpdateModule::LoadVersionFileFromCacheJsonFile().first, false);
    base::WriteAllText(dp + "/client.json", R"({"id":[1],"version":["2.0"]})");
    EXPECT_EQ(ResourceUpdateModule::LoadVersionFileFromCacheJsonFile().second, "2.0");

    m().SetClientVersionType(CV::SPathNew);
    m().ChangeClientVersion2ServerNew();
    EXPECT_EQ(m().ClientVersionType(), CV::ServerNew_SPath);
    // A second change leaves a case that is already a server case as it is, so the step may be
    // repeated without harm.
    m().ChangeClientVersion2ServerNew();
    EXPECT_EQ(m().ClientVersionType(), CV::ServerNew_SPath);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ClientVersionType ==> ServerNew_SPath"));

    ResourceUpdateModule::SetIsMiniClient(true);
    EXPECT_TRUE(ResourceUpdateModule::IsMiniClient());
    // The flag is stored as 1 in the preferences and so survives a restart. Setting it to false
    // removes the key instead of storing 0, so the key's mere presence means a mini client.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ThisisMiniClient"), 1);
    ResourceUpdateModule::SetIsMiniClient(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ThisisMiniClient"));
}

TEST_F(UpdateModuleTest, ShippedFilesReadThroughTheWebRequestOnAndroidAndDirectlyElsewhere) {
    base::WriteAllText(shipped / "Android" / "FileList.json.md5", "shipped text");
    for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::WindowsPlayer}) {
        engine::Application::SetPlatform(platform);
        EXPECT_EQ(ResourceUpdateModule::ReadShippedText(shipped.string() + "/Android/FileList.json.md5"), "shipped text");
        // A missing file may come back as no value or as an empty text; value_or accepts both, so
        // callers should not rely on telling them apart.
        EXPECT_EQ(ResourceUpdateModule::ReadShippedText(shipped.string() + "/Android/none").value_or(""), "");
    }
    // The loop ends on the Windows player, so the platform is put back to Android, which the
    // shipped folder of this fixture is named after.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

TEST_F(UpdateModuleTest, ANewPackageIsDetectedByItsShippedMd5Text) {
    base::WriteAllText(shipped / "Android" / "FileList.json.md5", "v1");
    // No text is stored yet, so the package counts as new. The call also stores the shipped text,
    // which is why the same question after the reset below is answered with no.
    EXPECT_TRUE(m().CheckIsNewSetup());
    EXPECT_TRUE(m().CheckIsFirstRun());
    // Stands for the next start of the program: the module's memory is gone while the stored
    // preferences remain. An unchanged "v1" must then not count as a new package.
    ResourceUpdateModule::ResetForTests();
    ResourceUpdateModule::SetPlatformFolder("Android");
    EXPECT_FALSE(m().CheckIsNewSetup());
    base::WriteAllText(shipped / "Android" / "FileList.json.md5", "v2");
    EXPECT_TRUE(m().CheckIsNewSetup());
    EXPECT_EQ(engine::PlayerPrefs::GetString("NewSetupCheckStringKeyStr"), "v2");
}



// Makes a bundle with one text asset. Asset and bundle are named as the module's
// ClientJsonAssetName and m_sClientVersionABName spell them; if either constant changes, the
// version lookup no longer finds this bundle.
engine::BuiltBundle ClientBundle(const std::string& json) {
    return engine::BundleBuilder::BuildFromFiles({{"client.json.bytes", Bytes(json), "text"}},
                                                 {"lua_config_client.orbit3d", "", {}});
}

// The client version case from what can be read: the shipped client version bundle, the cached
// client.json and whether the cached file list matches its MD5 file.
TEST_F(UpdateModuleTest, TheClientVersionCaseFollowsWhatReads) {
    const std::string list = R"({"a.orbit3d":{"size":1,"MD5":"x"}})";
    struct C {
        const char* what;
        bool shipped;
        const char* cachedJson;  // null: no client.json
        bool listValid;
        CV expected;
        std::string version;
        bool mini;
    };
    // Without the shipped bundle the case is None, even with a valid cached list. Without a cached
    // client.json it is SPathNew, whatever the list says. With one, the list decides: a match
    // gives DPathNew, a mismatch ServerNew_DPath, so the files are fetched from the server.
    for (const C& c : {C{"shipped unreadable", false, nullptr, true, CV::None, "", false},
                       C{"only the shipped copy", true, nullptr, false, CV::SPathNew, "1.0.0", true},
                       C{"shipped copy, valid cached list", true, nullptr, true, CV::SPathNew, "1.0.0", true},
                       C{"cached copy with a valid list", true, R"({"id":[1],"version":["1.2.0"]})", true, CV::DPathNew, "1.2.0", false},
                       C{"cached copy, list fails its check", true, R"({"id":[1],"version":["1.2.0"]})", false, CV::ServerNew_DPath,
                         "1.2.0", false},
                       C{"cached version not a text", true, R"({"id":[1],"version":[5]})", true, CV::DPathNew, "", false}}) {
        SCOPED_TRACE(c.what);
        ResourceUpdateModule::ResetForTests();
        ResourceUpdateModule::SetPlatformFolder("Android");
        base::DeleteRecursive(ResourceUpdateModule::DPath_Url());
        base::DeleteRecursive(shipped / "Android");
        base::CreateDirectories(shipped / "Android");
        // A value no row expects, so a decision that forgot to set the client version would be
        // noticed.
        Client::SetClientVersion("unset");
        // Starts from the opposite of the expected flag. Rows where the flag is already right
        // would otherwise pass without the decision writing it.
        ResourceUpdateModule::SetIsMiniClient(!c.mini);
        UI_MessageBox_Manager::GetInst()->ClearAll();
        if (c.shipped) engine::BundleBuilder::Write(ClientBundle(R"({"id":[1],"version":["1.0.0"]})"), shipped / "Android");
        base::CreateDirectories(dp);
        if (c.cachedJson) base::WriteAllText(dp + "/client.json", c.cachedJson);
        base::WriteAllText(dp + "/FileList.json", list);
        // "0" cannot equal an MD5 of 32 digits, so it makes the cached list fail its check while
        // the list itself stays readable.
        base::WriteAllText(dp + "/FileList.json.md5", c.listValid ? MD5Job::Md5Sum(list) : "0");
        m().DecideClientVersionType();
        EXPECT_EQ(m().ClientVersionType(), c.expected);
        if (!c.shipped) {
            // The UI core's tips box asks, not the engine log.
            const UI_MessageBox_Info& box = UI_MessageBox_Manager::GetInst()->CurrentRequest();
            EXPECT_TRUE(box.IsTips);
            EXPECT_EQ(box.ContentText, "<color=red>SPath lua_config_client.orbit3d can't find</color>");
            continue;
        }
        EXPECT_EQ(Client::Version(), c.version);
        EXPECT_EQ(ResourceUpdateModule::IsMiniClient(), c.mini) << "no package configuration: no bundles shipped";
        EXPECT_EQ(m().DownloadFileTxtOk(), c.listValid);
    }
}

TEST_F(UpdateModuleTest, TheCacheResetEmptiesThePlatformFolderOnly) {
    base::WriteAllText(dp + "/a.orbit3d", "a");
    // The subfolder shows how far the reset reaches: files directly in the platform folder go,
    // while those in folders below it stay.
    base::CreateDirectories(dp + "/ui");
    base::WriteAllText(dp + "/ui/b.orbit3d", "b");
    // Stored marks that describe the old cache have to go with it. If they stayed, the next start
    // would act on files that have just been removed.
    for (const char* key : {"VersionCodeOrBuildNumber", "ThisisMiniClient", "decrypt_to_dpath_finish", "NoticePrefsKey"})
        engine::PlayerPrefs::SetInt(key, 1);
    m().DeleteLocalCache();
    EXPECT_FALSE(base::FileExists(dp + "/a.orbit3d"));
    EXPECT_TRUE(base::FileExists(dp + "/ui/b.orbit3d"));
    for (const char* key : {"VersionCodeOrBuildNumber", "ThisisMiniClient", "decrypt_to_dpath_finish", "NoticePrefsKey"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(UpdateModuleTest, ManifestsLoadFromEitherCopy) {
    m().SetClientVersionType(CV::DPathNew);
    // Nothing has been loaded, so the answer is null with an error line. GetMainBundleManifest
    // hands out what the load calls stored and does not load by itself.
    EXPECT_EQ(m().GetMainBundleManifest(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DPathNew Set AssetBundleManifestObject Error:DPathABManifest == null"));
    const auto a = engine::BundleBuilder::BuildFromFiles({{"x.txt", Bytes("x"), ""}}, {"a.orbit3d", "", {}});
    // The manifest bundle is written into the platform folder under the folder's own name,
    // "Android", which is where the cache's manifest is looked for.
    engine::BundleBuilder::Write(engine::BundleBuilder::BuildManifest({a}, "Android"), dp);
    ASSERT_TRUE(m().LoadDPathABManifestFile());
    EXPECT_EQ(m().GetMainBundleManifest(), m().DPathABManifest());
    EXPECT_EQ(m().DPathABManifest()->GetAllAssetBundles(), std::vector<std::string>{"a.orbit3d"});
    // The shipped folder holds no manifest, so this load reports false; the one loaded from the
    // cache does not stand in for it.
    EXPECT_FALSE(m().LoadSPathABManifestFile());
    m().SetClientVersionType(CV::ServerNew_SPath);
    EXPECT_EQ(m().GetMainBundleManifest(), nullptr) << "the server cases download their manifest";
}


// A cached manifest whose manifest asset fails its checksum: nothing of it stays loaded (a good
// copy of the same name loads), the file goes, and the case turns to the server case, which
// fetches, stages and promotes a new manifest.
TEST_F(UpdateModuleTest, ADamagedCachedManifestIsUnloadedRemovedAndFetchedThroughTheServerCase) {
    m().SetClientVersionType(CV::DPathNew);
    const auto a = engine::BundleBuilder::BuildFromFiles({{"x.txt", Bytes("x"), ""}}, {"a.orbit3d", "", {}});
    const auto manifest = engine::BundleBuilder::BuildManifest({a}, "Android");
    engine::BundleBuilder::Write(manifest, dp);
    // Damages the bytes of the manifest asset inside the bundle, so the trouble shows when the
    // asset is read. By then the bundle is already open and has to be unloaded on the way out.
    engine::testing::FlipBytesInEntry(fs::path(dp) / "Android", "AssetBundleManifest.manifest.json");
    EXPECT_FALSE(m().LoadDPathABManifestFile());
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    // The engine refuses a bundle whose name is already loaded. Loading an undamaged copy
    // therefore proves that the failed load released the name, which the newly fetched manifest
    // will need.
    auto good = engine::AssetBundle::LoadFromMemory(manifest.bytes);
    EXPECT_NE(good, nullptr) << "not refused for its name";
    if (good) good->Unload(true);
    EXPECT_FALSE(base::FileExists(dp + "/Android"));
    EXPECT_EQ(m().ClientVersionType(), CV::ServerNew_DPath);
    // Repaired in this start: its lines are warnings.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Read local AssetBundleManifest Fail!," + dp + "/"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "DPath LocalManifestFile[" + dp + "/Android] can't find:"));
    // The repair is part of this start, so an error line would report a fault that the player does
    // not meet.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

// A damaged bundle read from the cache loses its file, its record (on the disk too) and its place
// on the cache's read list; one read from the package is left there but leaves the package's
// read list, to be fetched into the cache.
TEST_F(UpdateModuleTest, ADamagedCachedBundleLosesItsFileAndRecordAndAPackageOneIsFetched) {
    for (const char* name : {"a.orbit3d", "b.orbit3d"}) {
        // The content is the bundle's own name, so the expected record can be rebuilt below with
        // List from the same string.
        ResourceUpdateModule::SaveBytesToFile(name, Bytes(name));
        m().AddToFileTxtVerify(name);
    }
    m().LoadFromDPathABFileList = {"a.orbit3d", "b.orbit3d"};
    m().LoadFromSPathABFileList = {"s.orbit3d"};
    // A cached bundle is dropped from three places together: its file, its read-list entry and its
    // verification record. A record left behind would vouch for a file that is no longer there.
    EXPECT_TRUE(m().Repair().Drop("a.orbit3d"));
    EXPECT_FALSE(base::FileExists(dp + "/a.orbit3d"));
    EXPECT_EQ(m().LoadFromDPathABFileList, std::vector<std::string>{"b.orbit3d"});
    ASSERT_EQ(ResourceUpdateModule::VerifyTable().size(), 1u);
    EXPECT_EQ(ResourceUpdateModule::VerifyTable()[0].first, "b.orbit3d");
    EXPECT_EQ(base::ReadAllText(ResourceUpdateModule::DPath_Url() + m().FilesTextVerifyNamePath()), List({{"b.orbit3d", "b.orbit3d"}}));
    // The package cannot be changed, so the bundle is taken off the package's read list and
    // remembered as damaged. That keeps it from being read there again and lets the cache take its
    // place.
    EXPECT_TRUE(m().Repair().Drop("s.orbit3d"));
    EXPECT_TRUE(m().LoadFromSPathABFileList.empty());
    EXPECT_EQ(m().Repair().DamagedShipped(), std::set<std::string>{"s.orbit3d"});
    // Hands over the names and empties the list in one step, so the second call returns nothing
    // and a drop is handled once.
    EXPECT_EQ(m().Repair().TakeDropped(), (std::vector<std::string>{"a.orbit3d", "s.orbit3d"}));
    EXPECT_TRUE(m().Repair().TakeDropped().empty());
}

// Writes every call down as text in one list, so the order across different methods can be
// compared. ChangeState and SetProcessBarShow keep their empty defaults and leave no trace here.
struct RecordingScreen : IUpdateScreen {
    std::vector<std::string> calls;
    void PausePlayLoadingImage() override { calls.push_back("pause"); }
    void StartPlayLoadingImage(bool keep) override { calls.push_back(keep ? "start keep" : "start"); }
    void SetUIText(const std::string& a, const std::string& b, const std::string& c) override {
        calls.push_back("text " + a + "|" + b + "|" + c);
    }
    void StartConnectServer() override { calls.push_back("connect"); }
};

// Completes after n frames and then sets the flag, so a test can tell whether another routine
// really waited for it. The flag is written through a pointer and must outlive the routine.
engine::Routine FramesOf(int n, bool* done) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
    *done = true;
}

TEST_F(UpdateModuleTest, ResetTearsDownOrLeavesItToTheGameManager) {
    auto* host = engine::GameObject::Create("ResourceUpdateModule")->AddComponent<engine::Behaviour>();
    std::vector<std::string> torn;
    auto& seams = ResourceUpdateModule::Seams();
    // Takes the place of BundleLoadManager's own ResetDownload, which runs when this seam is left
    // empty.
    seams.resetDownload = [&] { torn.push_back("ResetDownload"); };
    seams.netClose = [&] { torn.push_back("Net.Close"); };
    // Without a screen the forwarders and the connect call do nothing.
    m().PausePlayLoadingImage();
    // StartCoroutine runs the routine up to its first wait before it returns. The teardown must be
    // done by then, because no frame runs between this line and the check.
    host->StartCoroutine(m().Reset());
    EXPECT_EQ(torn, (std::vector<std::string>{"ResetDownload", "Net.Close"})) << "within the first step";

    RecordingScreen screen;
    m().Screen = &screen;
    torn.clear();
    // With a screen held, the same teardown is followed by launcher text 104 and then the connect
    // call. The text must come first, as connecting may go on to set its own.
    host->StartCoroutine(m().Reset());
    EXPECT_EQ(torn.size(), 2u);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"text " + StringConst::GetText(104).value_or("") + "||", "connect"}));

    // A live game manager resets itself: only the connect call follows its end.
    bool gmDone = false;
    seams.gameManagerAlive = [] { return true; };
    // Three frames of waiting make the order visible: right after the start the screen has no call
    // yet, and the connect call appears only once this routine has ended.
    seams.gameManagerReset = [&] { return FramesOf(3, &gmDone); };
    screen.calls.clear();
    torn.clear();
    host->StartCoroutine(m().Reset());
    EXPECT_TRUE(screen.calls.empty());
    coretest::Frames(5);
    EXPECT_TRUE(gmDone);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"connect"});
    // With a live game manager the module must not tear down the downloads and the network as
    // well, since that belongs to the manager's reset.
    EXPECT_TRUE(torn.empty());
}


TEST_F(UpdateModuleTest, TheFirstLoginSceneLoadWaitsForTheAsyncLoadLaterOnesAreImmediate) {
    // Supplies the login scene from memory and declines every other name by returning nothing. The
    // returned number is needed to take the source out again at the end.
    const int source = engine::SceneManager::AddSceneSource([](std::string_view name) -> std::optional<engine::SceneDocument> {
        if (name != "Scenes_Login") return std::nullopt;
        engine::SceneDocument doc{std::string(name), "Scenes/Scenes_Login.scene.json", 1, {}};
        doc.document = nlohmann::json::parse(R"({"roots": [{"name": "LoginRoot"}]})");
        return doc;
    });
    auto* go = engine::GameObject::Create("ResourceUpdateModule");
    // Loading the login scene destroys the objects of the scene before it. The host has to outlive
    // that, or the routine running on it would stop before it shows the update screen.
    engine::Object::DontDestroyOnLoad(go);
    auto* host = go->AddComponent<engine::Behaviour>();
    int shown = 0;
    ResourceUpdateModule::Seams().showUpdate = [&] { ++shown; };
    host->StartCoroutine(m().LoadLoginSceneRoutine());
    // The flag is cleared in the first step, before the load has finished, so a second call made
    // meanwhile already takes the immediate path.
    EXPECT_FALSE(ResourceUpdateModule::IsFirstLoadLoginScene);
    EXPECT_EQ(shown, 0) << "the first load is asynchronous";
    coretest::Frames(5);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Scenes_Login");
    host->StartCoroutine(m().LoadLoginSceneRoutine());
    EXPECT_EQ(shown, 2) << "later loads show the update screen in the same step";
    // Scene sources belong to the engine and not to this test, so the source is removed before
    // later tests look for a scene of that name.
    engine::SceneManager::RemoveSceneSource(source);
}


TEST_F(UpdateModuleTest, TheReviewFlagLivesInTheUpdateModule) {
    InstallUpdate();
    auto& launch = LaunchServices::Get();
    // Writing through the launch services must reach the module's static, and the change made
    // directly below must be visible through them. There is one flag behind both, not two copies.
    launch.setIOSSPMode(true);
    EXPECT_TRUE(ResourceUpdateModule::IsIOSSPMode);
    ResourceUpdateModule::IsIOSSPMode = false;
    EXPECT_FALSE(launch.isIOSSPMode());
    ResetLaunchToStandIns(launch);
}

class Host : public engine::Behaviour {};

// The file-list rounds against a loopback update server; the downloader's waits run on a clock
// that moves 10 s a frame, so retries need no sleeping. Its clocks stand still while a request is
// on its way.
class FileListRoundsTest : public UpdateModuleTest {
protected:
    // The base set-up comes first because its reset would drop the host and the URL set here. The
    // server has the list but no MD5 file yet; each test adds the one it needs.
    void SetUp() override {
        UpdateModuleTest::SetUp();
        WrenGame::Network::HttpDownloader::TickSource() = [this] { return tick.load(); };
        m().Host = engine::GameObject::Create("ResourceUpdateModule")->AddComponent<Host>();
        std::string base = server.BaseUrl();
        // Requests append file names that start with "/", so the base must not end in one, or the
        // address would hold a double slash.
        if (base.ends_with("/")) base.pop_back();
        m().Url = base;
        server.PutFile("Android/FileList.json", list);
    }
    // Frames until the condition holds, within a generous real-time bound.
    bool Until(const std::function<bool()>& done) {
        // When the clocks may move, a frame adds 10000 ms to the downloader's clock and a sixtieth
        // of a second to the engine's. Otherwise the frame has zero length, so a slow answer
        // cannot run into a time limit.
        return nettest::FramesUntil(done, [this](bool clocksMove) {
            if (clocksMove) tick += 10000;
            coretest::Frames(1, clocksMove ? 1.0f / 60.0f : 0.0f);
        });
    }
    int Md5Gets() const { return server.Count("GET", "/Android/FileList.json.md5"); }
    struct Boxes {
        AppFramework::StandInUi& ui;
        int& shownCount;
        bool PressOK() { return ui.PressOK(); }
    };
    Boxes boxes() { return Boxes{ui(), ui().boxesShown}; }

    devserver::HttpTestServer server;
    std::atomic<std::uint64_t> tick{1'000'000};
    std::string list = R"({"a.orbit3d":{"name":"a.orbit3d","size":3,"MD5":"900150983cd24fb0d6963f7d28e17f72"}})";
};

TEST_F(FileListRoundsTest, SixRunsThenTheBoxWhoseOkStartsSixMore) {
    server.PutFile("Android/FileList.json.md5", std::string(32, '0'));  // never matches
    m().TryDownloadFileTxt(true);
    ASSERT_TRUE(Until([&] { return boxes().shownCount == 1; }));
    // One round fetches the MD5 file, finds no match, fetches the list and checks again. Six
    // failed rounds make six requests for each file before the player is asked.
    EXPECT_EQ(Md5Gets(), 6);
    EXPECT_EQ(server.Count("GET", "/Android/FileList.json"), 6);
    EXPECT_EQ(base::ReadAllText(dp + "/FileList.json"), list) << "written as it arrived";
    // The check without retry never counts a round nor starts one.
    const int counted = m().CheckFileTxtTimes;
    m().TryCheckFileTxt(false);
    // Gives a wrongly started round time to reach the server, so that the unchanged request count
    // below means something.
    coretest::Frames(20);
    EXPECT_EQ(m().CheckFileTxtTimes, counted);
    EXPECT_EQ(Md5Gets(), 6);
    ASSERT_TRUE(boxes().PressOK());
    ASSERT_TRUE(Until([&] { return boxes().shownCount == 2; }));
    // OK starts a fresh set of six rounds, so the total goes from 6 to 12, and a second box
    // follows.
    EXPECT_EQ(Md5Gets(), 12);
    // A matching MD5 file: the next round passes, the list is read.
    server.PutFile("Android/FileList.json.md5", MD5Job::Md5Sum(list) + "\r\n");
    ASSERT_TRUE(boxes().PressOK());
    ASSERT_TRUE(Until([&] { return m().IsFileListMd5Ok() && m().DownloadFileTxtOk(); }));
    EXPECT_EQ(m().ABNameAndFileSizeList().at("a.orbit3d"), 3);
    EXPECT_EQ(boxes().shownCount, 2);
}

// The MD5 file is fetched first and compared with the list already in the cache. When they match,
// the larger list is not requested at all.
TEST_F(FileListRoundsTest, AMatchingCachedListFetchesOnlyTheMd5File) {
    base::WriteAllText(dp + "/FileList.json", list);
    server.PutFile("Android/FileList.json.md5", MD5Job::Md5Sum(list));
    m().TryDownloadFileTxt(true);
    ASSERT_TRUE(Until([&] { return m().DownloadFileTxtOk(); }));
    EXPECT_TRUE(m().IsFileListMd5Ok());
    EXPECT_EQ(server.Count("GET", "/Android/FileList.json"), 0);
}

TEST_F(FileListRoundsTest, AFailedFetchAsksForOkAndAnUnreadableListCountsAsAFailedRound) {
    // The MD5 file is missing at first: five attempts, then the 111 box; OK fetches again.
    m().TryDownloadFileTxt(true);
    ASSERT_TRUE(Until([&] { return boxes().shownCount == 1; }));
    // These five are attempts of one download, below the level of the six rounds above. The box
    // comes from the failed fetch and not from a counted round.
    EXPECT_EQ(Md5Gets(), 5);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[HttpDownloader]"));
    EXPECT_FALSE(base::FileExists(dp + "/FileList.json.md5")) << "an error page never becomes a file";
    // A list that matches its MD5 file but does not read: rounds are counted, the box comes back.
    server.PutFile("Android/FileList.json", "{broken");
    server.PutFile("Android/FileList.json.md5", MD5Job::Md5Sum("{broken"));
    ASSERT_TRUE(boxes().PressOK());
    ASSERT_TRUE(Until([&] { return boxes().shownCount == 2; }));
    // The check passes here, because the MD5 matches the broken text; only reading fails. Such a
    // list must not count as downloaded, or the bundle steps would go on with empty tables.
    EXPECT_FALSE(m().DownloadFileTxtOk());
    EXPECT_GE(m().CheckFileTxtTimes, 6);
}

TEST_F(FileListRoundsTest, NoUrlEndsTheRoutineWithAnErrorAndNoRound) {
    // Without an address the routine ends in its first step, so the error line is there without a
    // frame and no round is counted.
    m().Url.clear();
    m().TryDownloadFileTxt(true);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DoDownloadFileTxt Error: url is null"));
    EXPECT_EQ(m().CheckFileTxtTimes, 0);
}


TEST_F(FileListRoundsTest, TheClientVersionBundleIsStagedAndABadOneAsksForARetry) {
    const std::string json = R"({"id":[1],"version":["2.0.0"]})";
    // The server delivers this text without an error, so the download succeeds and the failure
    // comes from the completion, which cannot read a version out of it. That must lead to the same
    // retry box as a failed fetch.
    server.PutFile("Android/lua_config_client.orbit3d", "not a bundle");
    m().SetClientVersionType(CV::SPathNew);
    m().TryDownloadClientVersionFile();
    // The case changes as soon as the download is started, not when it finishes, so the later
    // steps already treat this start as a server case.
    EXPECT_EQ(m().ClientVersionType(), CV::ServerNew_SPath);
    ASSERT_TRUE(Until([&] { return boxes().shownCount == 1; }));
    EXPECT_FALSE(m().isClientFileDown());
    const auto bundle = ClientBundle(json);
    server.PutFile("Android/lua_config_client.orbit3d", std::string(bundle.bytes.begin(), bundle.bytes.end()));
    ASSERT_TRUE(boxes().PressOK());
    ASSERT_TRUE(Until([&] { return m().isClientFileDown(); }));
    EXPECT_EQ(base::ReadAllText(dp + "/client.jsonNew"), json) << "the asset's bytes as they are";
    EXPECT_FALSE(base::FileExists(dp + "/client.json")) << "promoted only with a staged manifest";

    // A staged file that cannot be replaced (here a folder in its place) is an error, not a fetch.
    ResourceUpdateModule::ResetForTests();
    ResourceUpdateModule::SetPlatformFolder("Android");
    m().Host = engine::GameObject::Create("ResourceUpdateModule2")->AddComponent<Host>();
    m().Url = server.BaseUrl().substr(0, server.BaseUrl().size() - 1);
    base::DeleteFile(dp + "/client.jsonNew");
    // A folder that is not empty cannot be removed by a plain file deletion. It therefore blocks
    // the staged name without needing changed permissions.
    base::CreateDirectories(dp + "/client.jsonNew/keep");
    m().TryDownloadClientVersionFile();
    ASSERT_TRUE(Until([&] { return boxes().shownCount == 2; }));
    EXPECT_FALSE(m().isClientFileDown());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Cannot delete file:" + dp + "/client.jsonNew"));
}

// A file of the update that cannot be written (a full disk, a refused permission, a read-only
// folder) ends in the retry box naming the error, never an exception out of the routine; once
// there is room, OK fetches and writes again and the step finishes.
TEST_F(FileListRoundsTest, AWriteThatFailsAsksThroughTheRetryBoxNamingTheErrorAndOkWritesAgain) {
    using Op = updatetest::FailingFiles::Op;
    server.PutFile("Android/FileList.json.md5", MD5Job::Md5Sum(list));
    const auto bundle = ClientBundle(R"({"id":[1],"version":["2.0.0"]})");
    server.PutFile("Android/lua_config_client.orbit3d", std::string(bundle.bytes.begin(), bundle.bytes.end()));
    struct Row {
        const char* file;
        int error;
        bool clientVersion;  // the client version download, else a file-list round
    };
    for (const Row& row : {Row{"client.jsonNew", ENOSPC, true}, Row{"FileList.json.md5", EACCES, false},
                           Row{"FileList.json", EROFS, false}}) {
        SCOPED_TRACE(row.file);
        // An empty cache makes every row fetch and write its file. With the list of the row before
        // still there, the round would find it matching and the write meant to fail would not
        // happen.
        base::DeleteRecursive(dp);
        base::CreateDirectories(dp);
        ui().boxes.clear();
        const int shown = ui().boxesShown;
        m().SetClientVersionType(CV::DPathNew);
        updatetest::FailingFiles files;
        // The write error is tied to one file name, so in a list round the other file still goes
        // through and the box must name the right one.
        files.Fail(Op::Write, row.file, row.error);
        if (row.clientVersion) m().TryDownloadClientVersionFile();
        else m().TryDownloadFileTxt(true);
        ASSERT_TRUE(Until([&] { return ui().boxesShown == shown + 1; }));
        const std::string content = ui().boxes.back().content;
        EXPECT_TRUE(content.starts_with(StringConst::GetText(111).value_or("Unable to download"))) << content;
        EXPECT_NE(content.find(std::strerror(row.error)), std::string::npos) << content;
        EXPECT_NE(content.find(row.file), std::string::npos) << content;
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[DownloadAndWriteToFile]"));
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
        // Healed before OK is pressed, because the press starts the fetch and the write again; the
        // other order could bring up a second box.
        files.Heal();
        ASSERT_TRUE(ui().PressOK());
        if (row.clientVersion) {
            ASSERT_TRUE(Until([&] { return m().isClientFileDown(); }));
            EXPECT_EQ(base::ReadAllText(dp + "/client.jsonNew"), R"({"id":[1],"version":["2.0.0"]})");
        } else {
            ASSERT_TRUE(Until([&] { return m().IsFileListMd5Ok() && m().DownloadFileTxtOk(); }));
            EXPECT_EQ(base::ReadAllText(dp + "/FileList.json"), list);
        }
        EXPECT_EQ(ui().boxesShown, shown + 1);
        // Flags such as isClientFileDown and IsFileListMd5Ok stay set after success. Without a new
        // module the next row's wait could end at once on the old result.
        ResourceUpdateModule::ResetForTests();
        ResourceUpdateModule::SetPlatformFolder("Android");
        m().Host = engine::GameObject::Create("ResourceUpdateModule")->AddComponent<Host>();
        m().Url = server.BaseUrl().substr(0, server.BaseUrl().size() - 1);
    }
}

// Refused names are left out of the list the cache keeps (with an MD5 file of its own), so a
// later start reads it without the refusals; a served list that is not the one its MD5 file names
// stays as it came.
TEST_F(FileListRoundsTest, RefusedNamesAreLeftOutOfTheCachedList) {
    // Two of the three names are refused, one for "..", one for being absolute. The good record
    // stands between them, so a reader that stopped at the first refusal would lose it.
    const std::string dirty =
        R"({"../up.orbit3d":{"name":"x","size":1,"MD5":"m"},"a.orbit3d":{"name":"a.orbit3d","size":3,"MD5":"900150983cd24fb0d6963f7d28e17f72"},"/abs.orbit3d":{"name":"y","size":1,"MD5":"m"}})";
    server.PutFile("Android/FileList.json", dirty);
    // The served MD5 covers the list as it was sent, refused names included. The check has to run
    // on those bytes before the cleaned list is written.
    server.PutFile("Android/FileList.json.md5", MD5Job::Md5Sum(dirty));
    m().TryDownloadFileTxt(true);
    ASSERT_TRUE(Until([&] { return m().IsFileListMd5Ok() && m().DownloadFileTxtOk(); }));
    // One line for each refused name and no more, so reading the list during the round and storing
    // it cleaned does not report the same names twice.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    const std::string cached = base::ReadAllText(dp + "/FileList.json");
    const FileListTable kept = ReadFileListText(cached);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].first, "a.orbit3d");
    // The cleaned list has other bytes than the served one, so its MD5 file is rewritten to fit.
    // With the served value kept, the next start would find a mismatch.
    EXPECT_EQ(base::ReadAllText(dp + "/FileList.json.md5"), MD5Job::Md5Sum(cached));
    EXPECT_EQ(m().ABNameAndFileSizeList().size(), 1u);

    // The next start: the cached list matches its MD5 file and reads without an error line.
    ResourceUpdateModule::ResetForTests();
    ResourceUpdateModule::SetPlatformFolder("Android");
    const auto errors = log.Count(engine::LogType::Error);
    // No host is set after the reset, and retry is false, so this only compares the two cached
    // files and starts no download.
    m().TryCheckFileTxt(false);
    ASSERT_TRUE(m().IsFileListMd5Ok());
    m().ReadFileList();
    EXPECT_EQ(log.Count(engine::LogType::Error), errors);

    // A list cached with its refusals before (it matches the served MD5 file, so it is not
    // fetched again) is cleaned by the round that finds it matching.
    base::WriteAllText(dp + "/FileList.json", dirty);
    base::WriteAllText(dp + "/FileList.json.md5", MD5Job::Md5Sum(dirty));
    // The reset above removed the host and the URL. The round that follows needs both, unlike the
    // check from the cache before it.
    m().Host = engine::GameObject::Create("ResourceUpdateModule")->AddComponent<Host>();
    m().Url = server.BaseUrl().substr(0, server.BaseUrl().size() - 1);
    m().TryDownloadFileTxt(true);
    ASSERT_TRUE(Until([&] { return m().IsFileListMd5Ok() && m().DownloadFileTxtOk(); }));
    EXPECT_EQ(server.Count("GET", "/Android/FileList.json"), 1) << "the first round's fetch only";
    // Cleaning the same list again gives the same text, so the cached file does not change from
    // one start to the next.
    EXPECT_EQ(base::ReadAllText(dp + "/FileList.json"), cached);
}

}  // namespace

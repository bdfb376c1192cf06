/*
 * Drives the logger through its static calls and reads the result back from the captured engine
 * console, the in-memory buffer (OutStr) and SysLog.log in a temporary directory. The logger keeps
 * its state for the whole process, so the fixture resets it before every case and cases may then
 * change colours, limits or channels freely. The byte dump case needs none of that state and runs
 * without the fixture.
 */
#include "core/DebugLog.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "base/Files.h"
#include "core/testing/TestSupport.h"
#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

class DebugLogTest : public coretest::CoreTest {
protected:
    // The reset comes before the two setters because it returns the logger to its initial state
    // and would undo them. The pair (false, true) gives the log file a location;
    // NoLocationMeansNoFile shows that (false, false) gives none.
    void SetUp() override {
        CoreTest::SetUp();
        DebugLog::ResetForTests();
        DebugLog::SetEnableState(true, false);
        FileLogDebug::SetIsEditorState(false, true);
    }
    // A missing file reads as an empty string, so a search for expected text fails as an ordinary
    // expectation.
    std::string LogFile() { return base::TryReadAllText(temp / "log" / "SysLog.log").value_or(""); }
};

// Probe that counts how often it is turned into text. The counter is static because the tested
// object is a temporary passed by const reference.
struct Loud {
    std::string ToString() const {
        ++formatted;
        return "loud";
    }
    static inline int formatted = 0;
};

// LogFormat forwards to Log, which tests IsEnabled before it calls FormatLogText, so a disabled
// logger never pays for ToString.
TEST_F(DebugLogTest, DisabledLoggerWritesNothingAndFormatsNothing) {
    DebugLog::SetEnableState(false);
    DebugLog::LogFormat("{0}", Loud{});
    EXPECT_EQ(Loud::formatted, 0);
    EXPECT_EQ(DebugLog::OutStr(), "");
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_FALSE(base::FileExists(temp / "log" / "SysLog.log"));
}

TEST_F(DebugLogTest, OneCallReachesConsoleBufferAndFile) {
    DebugLog::LogWarningFormat("no {0}", "bundle");
    DebugLog::LogErrorFormat("line\n");
    DebugLog::LogFormat("plain");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no bundle"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "line"));
    // Each buffer entry gets its own line feed, so "line\n" ends in two here, while the file keeps
    // one.
    EXPECT_EQ(DebugLog::OutStr(), "<=========0=========>\nno bundle\n<=========1=========>\nline\n\n"
                                  "<=========2=========>\nplain\n");
    std::string file = LogFile();
    EXPECT_TRUE(std::regex_search(file, std::regex(R"(^\[Warning:[0-9.E+-]+\]no bundle\n)"))) << file;
    // A text that ends with a line feed gets no second one.
    EXPECT_TRUE(std::regex_search(file, std::regex(R"(\[Error:[0-9.E+-]+\]line\n\[Normal:)"))) << file;
}

// Entries are numbered from 0, so eleven of them end at 10. The twelfth empties the buffer first
// and takes number 0 again.
TEST_F(DebugLogTest, BufferHoldsElevenEntriesThenStartsAgain) {
    for (int i = 0; i < 11; ++i) DebugLog::Log("e{0}", i);
    EXPECT_NE(DebugLog::OutStr().find("<=========10=========>\ne10\n"), std::string::npos);
    DebugLog::Log("twelfth");
    EXPECT_EQ(DebugLog::OutStr(), "<=========0=========>\ntwelfth\n");
}

TEST_F(DebugLogTest, ColourModeAndOneOffColours) {
    DebugLog::SetEnableState(true, true);
    DebugLog::LogWarningFormat(ColorEnum::blue, "first");
    // No colour is given here, so the yellow expected below proves that the one-off blue did not
    // outlive its message.
    DebugLog::LogWarningFormat("second");
    DebugLog::SetLogTypeColor(DebugLog::LogType::Num, ColorEnum::red);  // ignored
    auto warnings = log.Messages(engine::LogType::Warning);
    EXPECT_EQ(warnings, (std::vector<std::string>{"<color=blue>first</color>", "<color=yellow>second</color>"}));
    // The file keeps the text without markup.
    EXPECT_NE(LogFile().find("]first\n"), std::string::npos);
}

TEST_F(DebugLogTest, ATextThatIsNoValidFormatIsLoggedAsItStands) {
    // {1} has no argument, so formatting throws FormatError and the whole text is kept
    // unformatted: even {0} stays as written.
    DebugLog::LogFormat("{0} and {1}", "only one");
    DebugLog::LogFormat("json {\"a\":1}");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "{0} and {1}"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "json {\"a\":1}"));
}

TEST_F(DebugLogTest, ShowTypesAndAssert) {
    DebugLog::Init();
    DebugLog::SetShowType(DebugLog::LogType::Normal, false);
    DebugLog::Log("hidden");
    DebugLog::LogW("shown");
    // The hidden message uses up no entry number: the warning is still entry 0.
    EXPECT_EQ(DebugLog::OutStr(), "<=========0=========>\nshown\n");
    EXPECT_THROW(DebugLog::Assert(false), std::exception);
    EXPECT_NO_THROW(DebugLog::Assert(true));
}

TEST_F(DebugLogTest, ConcurrentWritersLoseNoLine) {
    // The limit must exceed the 800 messages, or the buffer would restart on the way and entry 799
    // would never appear.
    DebugLog::SetMaxLineCount(100000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) DebugLog::Log("t{0}-{1}", t, i);
        });
    }
    for (auto& th : threads) th.join();
    std::string file = LogFile();
    // Four threads with 200 messages each give 800 line feeds; the order of the lines is left
    // open.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 800);
    EXPECT_NE(DebugLog::OutStr().find("<=========799=========>"), std::string::npos);
}

TEST_F(DebugLogTest, FileIsTruncatedPerRunAndCapped) {
    DebugLog::Log("first run");
    FileLogDebug::CloseAll();  // as a new run would
    DebugLog::Log("second run");
    EXPECT_EQ(LogFile().find("first run"), std::string::npos);
    EXPECT_NE(LogFile().find("second run"), std::string::npos);

    FileLogDebug::SetMaxFileBytes(200);
    // The 50 texts alone take 10 * 7 + 40 * 8 = 390 bytes with their line feeds, so the 200-byte
    // cap is certainly reached, yet the newest line must survive.
    for (int i = 0; i < 50; ++i) DebugLog::Log("line {0}", i);
    EXPECT_LE(base::FileSize(temp / "log" / "SysLog.log"), 200);
    EXPECT_NE(LogFile().find("line 49"), std::string::npos);
}

TEST_F(DebugLogTest, NoLocationMeansNoFile) {
    FileLogDebug::SetIsEditorState(false, false);
    DebugLog::Log("console only");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "console only"));
    EXPECT_FALSE(base::FileExists(temp / "log" / "SysLog.log"));
}

TEST(DebugLogDumps, ByteDumps) {
    std::vector<std::uint8_t> two = {0x01, 0xAB};
    std::vector<std::uint8_t> sixteen(16, 0x10);
    EXPECT_EQ(DebugLog::Bytes2Hex({}), "==>");
    EXPECT_EQ(DebugLog::Bytes2Hex(two), "==> 01 AB");
    // A full row of 16 bytes opens the next row at once, even when no byte follows, hence the bare
    // arrow at the end.
    EXPECT_TRUE(DebugLog::Bytes2Hex(sixteen).ends_with(" 10\n==>"));
    EXPECT_EQ(DebugLog::Bytes2HexStr({}), "");
    EXPECT_EQ(DebugLog::Bytes2HexStr(two), " 0x01, 0xAB,");
    EXPECT_TRUE(DebugLog::Bytes2HexStr(sixteen).ends_with("0x10,\n"));
    EXPECT_EQ(DebugLog::Bytes2DecStr(two), " 1, 171,");
    EXPECT_EQ(DebugLog::String2HexStr("AB"), " 0x41, 0x42,");
    // C3 A9 is one non-ASCII character in UTF-8 and comes out as a single 0x3F, the question mark,
    // not as two bytes.
    EXPECT_EQ(DebugLog::String2HexStr("A\xC3\xA9"), " 0x41, 0x3F,");
    EXPECT_EQ(AddColorRichTextClass::AddColorRichText("x", ColorEnum::yellow), "<color=yellow>x</color>");
}

}  // namespace

namespace {

TEST_F(DebugLogTest, LoggerComponentDrawsTheBufferInGreenWhenShown) {
    DebugLog::SetEnableState(true);
    DebugLog::Log("on screen");
    auto* logger = engine::GameObject::Create("Logger")->AddComponent<DebugLog>();
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(engine::GUI::FindRecord(DebugLog::OutStr()), nullptr) << "not shown until asked";

    // The label is looked up by its text, so the same buffer that gave no record in the first
    // frame must give one after the flag is set and another frame has run.
    logger->SetShowMsgOnScreen(true);
    engine::Runtime::Instance().Step(1.0f / 60.0f);
    const engine::GUIRecord* label = engine::GUI::FindRecord(DebugLog::OutStr());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect, engine::Rect(0, 30, 400, 700));
    EXPECT_EQ(label->color, engine::Color::green());
}

}  // namespace

/*
 * Feeds argument lists to the reader and compares the parsed map, the returned values and the
 * number of logged warnings and errors. The argument list is shared by the whole process, so each
 * check sets its own before reading.
 */
#include "core/CommandLineReader.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace {

using Map = std::map<std::string, std::string>;

// One argument list with the map and the log counts it must give; the list must not be empty,
// because the failure messages print its last entry.
struct Case {
    std::vector<std::string> args;
    Map expected;
    int warnings;
    int errors;
};

TEST(CommandLineReader, CustomArguments) {
    // Covers plain and quoted arguments, malformed pieces, text before the marker, and a missing
    // or doubled marker. In "a=1=2+b=" the first piece is dropped with one warning and b stays
    // with an empty value.
    const Case cases[] = {
        {{"app", "-CustomArgs:lang=en+server=3"}, {{"lang", "en"}, {"server", "3"}}, 0, 0},
        {{"app", "\"-CustomArgs:lang=en+server=3\""}, {{"lang", "en"}, {"server", "3"}}, 0, 0},
        {{"app", "-CustomArgs:a=1=2+b="}, {{"b", ""}}, 1, 0},
        {{"app", "-CustomArgs:lang=en++x=1"}, {{"lang", "en"}, {"x", "1"}}, 1, 0},
        {{"app", "-CustomArgs:x=1+"}, {{"x", "1"}}, 1, 0},
        {{"app", "pre-CustomArgs:a=1"}, {{"prea", "1"}}, 0, 0},
        {{"app"}, {}, 0, 1},
        {{"app", "-CustomArgs:a=1", "-CustomArgs:b=2"}, {}, 0, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the counts start from zero.
        engine::LogCapture log;
        CommandLineReader::SetCommandLineArgs(c.args);
        EXPECT_EQ(CommandLineReader::GetCustomArguments(), c.expected) << c.args.back();
        EXPECT_EQ(log.Count(engine::LogType::Warning), static_cast<std::size_t>(c.warnings)) << c.args.back();
        EXPECT_EQ(log.Count(engine::LogType::Error), static_cast<std::size_t>(c.errors)) << c.args.back();
    }
}

TEST(CommandLineReader, ArgumentByKeyWithDefault) {
    engine::LogCapture log;
    CommandLineReader::SetCommandLineArgs({"app", "-CustomArgs:lang=en+server=3"});
    EXPECT_EQ(CommandLineReader::GetCustomArgument("server", "1"), "3");
    // A key that is found logs nothing.
    EXPECT_TRUE(log.entries().empty());

    // The marker argument parses well here, so the missing key costs one warning and no error.
    EXPECT_EQ(CommandLineReader::GetCustomArgument("zone", "7"), "7");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "CommandLineReader - GetCustomArgument() - Can't retrieve any custom argument named [zone] in "
                             "the command line [app -CustomArgs:lang=en+server=3], use defaultVal:[7]"));

    // Drops the earlier warning, so the checks below see only the entries of the empty list.
    log.Clear();
    CommandLineReader::SetCommandLineArgs({});
    EXPECT_EQ(CommandLineReader::GetCustomArgument("zone", "7"), "7");
    // No custom argument, no arguments at all, and the warning.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    // With no command line to quote, the warning takes its shorter form.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "named [zone] , use defaultVal:[7]"));
    // This call logs a further error, so it comes after the error count.
    EXPECT_EQ(CommandLineReader::GetCommandLine(), "");
}

}  // namespace

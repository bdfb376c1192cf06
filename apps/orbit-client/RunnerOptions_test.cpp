/*
 * Checks how the runner turns a command line into a run, a help request or a refusal with its
 * reason, and how it prepares the data folder. The parser tests go through three small helpers:
 * one puts the program name in front and parses, the other two unpack the result as accepted
 * options or as the refusal's text. Refusals are compared by substring, so a change of wording in
 * the parser or the usage text shows up here. The parser tests use made-up folder and file names,
 * which works because parsing does not touch the disk; only the last test does.
 */
#include "apps/orbit-client/RunnerOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/testing/TestSupport.h"

using namespace runner;
using ::testing::HasSubstr;

namespace {

// Takes the list by value, so putting the program name in front leaves the caller's list as it
// was. The parser takes args[0] for that name; without it the first real option would sit in its
// place.
ParsedArguments Parse(std::vector<std::string> rest) {
    rest.insert(rest.begin(), "orbit-client");
    return ParseArguments(rest);
}

// std::get throws std::bad_variant_access when the result is a refusal or a help request, so a
// line wrongly refused ends the test there instead of comparing default values.
RunnerOptions Accepted(std::vector<std::string> rest) { return std::get<RunnerOptions>(Parse(std::move(rest))); }

// The fallback text is also what a help request gives. It matches none of the expected reasons, so
// a line that should have been refused fails its check with a readable value.
std::string Problem(std::vector<std::string> rest) {
    auto parsed = Parse(std::move(rest));
    auto* error = std::get_if<ArgumentError>(&parsed);
    return error ? error->problem : "(accepted)";
}

TEST(RunnerOptions, ReadsARunAndItsDefaults) {
    // The single-dash -CustomArgs: argument must pass without a refusal, while an unknown option
    // such as --fast is refused in the table below.
    RunnerOptions o = Accepted({"--content", "c", "-CustomArgs:a=1+b=2", "--platform", "LinuxPlayer"});
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.data, "") << "the engine's default data folder";
    // An empty optional never equals a value, so this proves both that the default was filled in
    // and that it is 300.
    EXPECT_EQ(o.frames, kDefaultFrames);
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.platform, engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(o.reachability || o.appId || o.versionCode) << "the device keeps its defaults";

    RunnerOptions device = Accepted({"--content", "c", "--reachability", "none", "--app-id", "com.example.game_2",
                                     "--version-code", "123"});
    EXPECT_EQ(device.reachability, engine::NetworkReachability::NotReachable);
    EXPECT_EQ(device.appId, "com.example.game_2");
    EXPECT_EQ(device.versionCode, 123);
    EXPECT_EQ(Accepted({"--content", "c", "--device", "phone.json"}).device, "phone.json");
    EXPECT_EQ(Accepted({"--content", "c", "--reachability", "carrier"}).reachability,
              engine::NetworkReachability::ReachableViaCarrierDataNetwork);

    RunnerOptions timed = Accepted({"--content", "c", "--data", "d", "--seconds", "2.5"});
    EXPECT_EQ(timed.data, "d");
    // The default of 300 frames applies only when neither option is given; filled in here, it
    // would leave a timed run with two limits.
    EXPECT_FALSE(timed.frames) << "real time runs without a frame count";
    EXPECT_EQ(timed.seconds, 2.5);
    // Both ends of the range are accepted: 0 is a valid count, and 2147483647 is the largest int.
    // One more is refused in the table below.
    EXPECT_EQ(Accepted({"--content", "c", "--frames", "0"}).frames, 0);
    EXPECT_EQ(Accepted({"--content", "c", "--frames", "2147483647"}).frames, 2147483647);
}

TEST(RunnerOptions, TheWatchdogIsOnWithFramesAndOffWithRealTime) {
    // A run with neither option counts as a run by frames, so it gets the 30 second default too.
    EXPECT_EQ(Accepted({"--content", "c"}).frameTimeout, kDefaultFrameTimeout);
    EXPECT_EQ(Accepted({"--content", "c", "--seconds", "1"}).frameTimeout, 0.0);
    EXPECT_EQ(Accepted({"--content", "c", "--frame-timeout", "2.5"}).frameTimeout, 2.5);
    EXPECT_EQ(Accepted({"--content", "c", "--frame-timeout", "0"}).frameTimeout, 0.0) << "off";
    // Infinity is folded into 0 here, whereas --seconds refuses it as too large.
    EXPECT_EQ(Accepted({"--content", "c", "--frame-timeout", "inf"}).frameTimeout, 0.0) << "never is off";
    EXPECT_EQ(Accepted({"--content", "c", "--seconds", "1", "--frame-timeout", "4"}).frameTimeout, 4.0);
    EXPECT_THAT(Problem({"--content", "c", "--frame-timeout", "-1"}), HasSubstr("--frame-timeout takes 0 (off) or more"));
    // NaN compares false with everything, so a plain "less than 0" test would let it through; it
    // has to be refused as not being a number.
    EXPECT_THAT(Problem({"--content", "c", "--frame-timeout", "nan"}), HasSubstr("--frame-timeout takes a number"));
    EXPECT_THAT(Problem({"--content", "c", "--frame-timeout", "soon"}), HasSubstr("--frame-timeout takes a number"));
    EXPECT_THAT(Problem({"--content", "c", "--frame-timeout"}), HasSubstr("--frame-timeout needs a value"));
    EXPECT_THAT(UsageText(), HasSubstr("--frame-timeout S"));
}

TEST(RunnerOptions, HelpWinsOverEverythingElse) {
    // Help must win wherever it stands: the last two lists hold a bad value and an unknown option
    // before it, and neither may be reported first.
    for (std::vector<std::string> args : {std::vector<std::string>{"--help"}, {"-h"}, {"--frames", "x", "-h"},
                                          {"--content", "c", "--bogus", "--help"}}) {
        EXPECT_TRUE(std::holds_alternative<HelpRequest>(Parse(args))) << args.back();
    }
    std::string usage = UsageText();
    EXPECT_THAT(usage, HasSubstr("--frames N | --seconds S"));
    // The comma or line end after each name proves that the whole name is listed, and that Switch
    // closes the list.
    for (const char* name : {"OSXEditor,", "Android,", "LinuxPlayer,", "tvOS,", "Switch\n"}) {
        EXPECT_THAT(usage, HasSubstr(name)) << "every platform name";
    }
    EXPECT_THAT(usage, HasSubstr("~/.local/share/orbit/orbit-client")) << "the default data folder";
    EXPECT_THAT(usage, HasSubstr("\"ran N frames\"")) << "why the frame count differs from the steps";
}

TEST(RunnerOptions, RefusesWhatItCannotRunWithAClearReason) {
    // The expected text is a part of the message, so a row can stop before a long tail such as the
    // list of platforms.
    struct Case {
        std::vector<std::string> args;
        const char* problem;
    };
    // Values out of range are told apart from text that is no number: 1e99 frames is "too large",
    // a huge negative count is "0 or more", and 1e-999 seconds, which underflows to 0, is "more
    // than 0". The limit for --seconds comes from the frame count: 2147483647 / 60 frames per
    // second gives 35791394 whole seconds. A path ending in "/" is refused like an empty one,
    // since it names no object.
    const Case cases[] = {
        {{"--content", "c", "--frames", "-1"}, "--frames takes 0 or more frames, not -1"},
        {{"--content", "c", "--frames", "10abc"}, "--frames takes a whole number of frames, not '10abc'"},
        {{"--content", "c", "--frames", "1.5"}, "--frames takes a whole number of frames, not '1.5'"},
        {{"--content", "c", "--frames", ""}, "--frames takes a whole number of frames, not ''"},
        {{"--content", "c", "--frames", " 5"}, "--frames takes a whole number of frames, not ' 5'"},
        {{"--content", "c", "--frames", "1e99"}, "--frames 1e99 is too large (at most 2147483647)"},
        {{"--content", "c", "--frames", "2147483648"}, "--frames 2147483648 is too large (at most 2147483647)"},
        {{"--content", "c", "--frames", "99999999999999999999999"}, "is too large (at most 2147483647)"},
        {{"--content", "c", "--frames", "-99999999999999999999999"}, "--frames takes 0 or more frames"},
        {{"--content", "c", "--seconds", "0"}, "--seconds takes more than 0 seconds, not 0"},
        {{"--content", "c", "--seconds", "-3"}, "--seconds takes more than 0 seconds, not -3"},
        {{"--content", "c", "--seconds", "1e-999"}, "--seconds takes more than 0 seconds, not 1e-999"},
        {{"--content", "c", "--seconds", "soon"}, "--seconds takes a number of seconds, not 'soon'"},
        {{"--content", "c", "--seconds", "nan"}, "--seconds takes a number of seconds, not 'nan'"},
        {{"--content", "c", "--seconds", "5s"}, "--seconds takes a number of seconds, not '5s'"},
        {{"--content", "c", "--seconds", "1e99"}, "--seconds 1e99 is too large (at most 35791394)"},
        {{"--content", "c", "--seconds", "inf"}, "--seconds inf is too large"},
        {{"--content", "c", "--seconds", "1e999"}, "--seconds 1e999 is too large"},
        {{"--content", "c", "--frames", "10", "--seconds", "1"}, "--frames and --seconds cannot be given together"},
        {{"--content", "c", "--platform", "Amiga"}, "unknown platform 'Amiga'; the platforms are OSXEditor, "},
        {{"--content", "c", "--frames"}, "--frames needs a value"},
        {{"--content", "c", "--reachability", "wifi"}, "unknown reachability 'wifi'; one of none, carrier, lan"},
        {{"--content", "c", "--app-id", "com/evil"}, "--app-id needs a package name"},
        {{"--content", "c", "--app-id", ""}, "--app-id needs a package name"},
        {{"--content", "c", "--version-code", "-1"}, "--version-code needs a whole number 0 or more"},
        {{"--content", "c", "--version-code", "12a"}, "--version-code needs a whole number 0 or more"},
        {{"--content", "c", "--version-code", "99999999999"}, "--version-code needs a whole number 0 or more"},
        {{"--content", "c", "--data", ""}, "--data needs a folder"},
        {{"--content", "c", "--device", ""}, "--device needs a file"},
        {{"--content", "c", "--fast"}, "unknown argument '--fast'"},
        {{"--frames", "10"}, "give one of --content DIR"},
        {{"--content", "c", "--package", "p"}, "give one of --content DIR"},
        {{"--content", "c", "--launch"}, "--launch walks a package's start-up scene: it needs --package DIR"},
        {{"--package", "p", "--press", ""}, "--press needs the path of an object"},
        {{"--package", "p", "--press", "Panel/"}, "--press needs the path of an object"},
        {{"--package", "p", "--press"}, "--press needs a value"},
        {{"--package", "p", "--type", "Field"}, "--type needs PATH=TEXT"},
        {{"--package", "p", "--type", "=text"}, "--type needs PATH=TEXT"},
        {{"--package", "p", "--type", "Form/=text"}, "--type needs PATH=TEXT"},
        {{"--package", "p", "--tap", "Town/"}, "--tap needs the path of an object"},
        {{"--package", "p", "--drag", "List"}, "--drag needs PATH=DX,DY"},
        {{"--package", "p", "--drag", "List=5"}, "--drag needs PATH=DX,DY"},
        {{"--package", "p", "--drag", "=0,5"}, "--drag needs PATH=DX,DY"},
        {{"--package", "p", "--drag", "List=0,5px"}, "--drag needs PATH=DX,DY"},
        {{"--package", "p", "--drag", "List=0,nan"}, "--drag needs PATH=DX,DY"},
        {{"--package", "p", "--drag", "List=1e9,0"}, "--drag needs PATH=DX,DY"},
    };
    // The last argument is printed with a failure, as it is mostly the value that tells the rows
    // apart.
    for (const auto& c : cases) EXPECT_THAT(Problem(c.args), HasSubstr(c.problem)) << c.args.back();
    EXPECT_THAT(Problem({"--content", "c", "--platform", "android"}), HasSubstr("LinuxPlayer, LinuxEditor"))
        << "the names are exact and all listed";
}

TEST(RunnerOptions, PressesAndTypedTextsKeepTheirOrder) {
    // The split is at the first "=": "Form/Account=ann=1" gives the path "Form/Account" and the
    // text "ann=1". "Form/Password=" is valid with an empty text, while a value with no "=" at all
    // is refused.
    RunnerOptions o = Accepted({"--package", "p", "--launch", "--type", "Form/Account=ann=1", "--press", "/Root/Ok",
                                "--type", "Form/Password=", "--press", "Enter", "--tap", "Town/Spot", "--drag",
                                "List=-2.5,600"});
    EXPECT_TRUE(o.launch);
    using K = RunnerAction::Kind;
    // The defaulted comparison covers every field, so this also proves that actions other than a
    // drag keep dx and dy at 0. Comparing the floats exactly is sound, because -2.5 and 600 have
    // exact binary forms.
    EXPECT_EQ(o.actions, (std::vector<RunnerAction>{{K::Type, "Form/Account", "ann=1"}, {K::Press, "/Root/Ok", ""},
                                                    {K::Type, "Form/Password", ""}, {K::Press, "Enter", ""},
                                                    {K::Tap, "Town/Spot", ""}, {K::Drag, "List", "", -2.5f, 600.0f}}))
        << "the text runs to the end, '=' included; an empty text clears the field";
    EXPECT_FALSE(Accepted({"--package", "p"}).launch);
    for (const char* option : {"--launch", "--press PATH", "--type PATH=TEXT", "--tap PATH", "--drag PATH=DX,DY"}) EXPECT_THAT(UsageText(), HasSubstr(option));
}

TEST(RunnerOptions, TheDataFolderMustTakeAFile) {
    base::testing::TempDir temp("orbit-runner");
    // Neither "new" nor "data" exists yet, so the missing parent has to be made as well.
    EXPECT_EQ(PrepareDataFolder((temp / "new" / "data").string()), "");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "new" / "data")) << "made when missing";
    EXPECT_TRUE(std::filesystem::is_empty(temp / "new" / "data")) << "the probe is gone";

    base::WriteAllText(temp / "file", "x");
    // Two ways to fail: the folder's own path is taken by a file, and a file stands where its
    // parent should be. Neither depends on permissions, so the test holds for a privileged user
    // too.
    for (const auto& folder : {temp / "file", temp / "file" / "data"}) {
        // The check ends at the colon, leaving the wording of the reason free.
        EXPECT_THAT(PrepareDataFolder(folder.string()), HasSubstr("the data folder " + folder.string() + " cannot be written: "));
    }
}

}  // namespace

/*
 * Turns the runner's command line into a RunnerOptions, a HelpRequest or an ArgumentError, and
 * supplies the help text and the check that the data folder can be written. ParseArguments walks
 * the arguments once and stops at the first bad one; the Read helpers turn a value's text into a
 * number and, for the timing options, fill in the message to show when they refuse it. Rules that
 * involve several options, and the defaults that depend on them, come after the walk, so the order
 * of options on the command line does not affect them. Press, type, tap and drag options are
 * appended in the order given, which is the order ActionDriver performs them in. The platform
 * table serves both the error for an unknown platform and the wrapped list in the help.
 */
#include "apps/orbit-client/RunnerOptions.h"

#include "engine/math/Vector2.h"

#include <cctype>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "base/Number.h"

namespace runner {

namespace {

// The list macro applies ORBIT_PLATFORM_NAME to each platform; #name makes the name a string
// literal and the value is dropped. The names therefore follow the list's own order, and a
// platform added there shows up in the help and the error text without a change here.
constexpr std::string_view kPlatformNames[] = {
#define ORBIT_PLATFORM_NAME(name, value) #name,
    ORBIT_RUNTIME_PLATFORMS(ORBIT_PLATFORM_NAME)
#undef ORBIT_PLATFORM_NAME
};

// ReadFrames parses into a long long and returns an int, so this bound is what keeps its final
// cast from losing digits.
constexpr int kMaxFrames = INT_MAX;
// The longest real-time run whose frames, at kFramesPerSecond, can still be counted in an int.
constexpr double kMaxSeconds = INT_MAX / kFramesPerSecond;

// Trims the six decimals std::to_string writes: 2.5 comes as "2.500000" and leaves as "2.5".
std::string Shown(double value) {
    std::string text = std::to_string(value);
    while (text.ends_with('0')) text.pop_back();
    // The point ends the stripping of zeros, so 30 goes from "30.000000" to "30." and then "30",
    // never to "3".
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// The whole text as a double, or none. Overflow reads as infinity and underflow as zero, so the
// range checks that follow word it.
std::optional<double> ReadDouble(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "5s" ends early and is refused
    // here. It skips no leading space and takes no '+', so " 5" and "+5" are refused as well.
    if (end != text.data() + text.size() || text.empty()) return std::nullopt;
    // from_chars reports overflow and underflow with the same code and leaves value untouched, so
    // strtod is asked which one it was: "1e999" becomes infinity, "-1e999" minus infinity and
    // "1e-999" zero. The copy into a string is needed because strtod wants a terminated text and a
    // string_view promises none.
    if (ec == std::errc::result_out_of_range) {
        double rough = std::strtod(std::string(text).c_str(), nullptr);
        return std::abs(rough) >= 1.0 ? std::copysign(HUGE_VAL, rough) : 0.0;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

// A name or "Parent/Child": not empty, not ending in '/'.
bool IsObjectPath(const std::string& path) { return !path.empty() && !path.ends_with('/'); }

// "DX,DY", each finite and within a screen's reach.
std::optional<engine::Vector2> ReadOffset(const std::string& text) {
    // The first comma splits. In "1,2,3" the second part is then "2,3", which ReadDouble refuses,
    // as it does an empty side in ",5".
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<double> dx = ReadDouble(std::string_view(text).substr(0, comma));
    const std::optional<double> dy = ReadDouble(std::string_view(text).substr(comma + 1));
    constexpr double kMaxReach = 100000.0;
    // The comparisons are written negated so that "nan", which ReadDouble accepts, is refused: NaN
    // <= kMaxReach is false. Turning this into > would let NaN through to the touch position.
    // Infinity fails the same test.
    if (!dx || !dy || !(std::abs(*dx) <= kMaxReach) || !(std::abs(*dy) <= kMaxReach)) return std::nullopt;
    return engine::Vector2(static_cast<float>(*dx), static_cast<float>(*dy));
}

// Returns the count, or none with problem set to the full message; problem is left alone on
// success. An integer is judged first; other text is tried as a double only to choose the message,
// so "1e10" is called too large while "2.5" and "1e3" are told that a whole number is needed.
std::optional<int> ReadFrames(std::string_view text, std::string& problem) {
    const std::string given(text);
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text also ends where it began, so without the first test it would pass as 0 frames.
    if (!text.empty() && end == text.data() + text.size()) {
        // On overflow from_chars leaves value at 0, which would read as a valid count. The extreme
        // of the right sign sends it to the matching message: twenty nines become LLONG_MAX and
        // are reported as too large.
        if (ec == std::errc::result_out_of_range) value = text.starts_with('-') ? LLONG_MIN : LLONG_MAX;
        if (value < 0) {
            problem = "--frames takes 0 or more frames, not " + given;
        } else if (value > kMaxFrames) {
            problem = "--frames " + given + " is too large (at most " + std::to_string(kMaxFrames) + ")";
        } else {
            return static_cast<int>(value);
        }
        return std::nullopt;
    }
    // Not an integer; a number in another form still gets the range it broke, if any.
    std::optional<double> number = ReadDouble(text);
    // "inf" lands here as too large. "nan" is false in both comparisons and gets the whole-number
    // message.
    if (number && *number > kMaxFrames) {
        problem = "--frames " + given + " is too large (at most " + std::to_string(kMaxFrames) + ")";
    } else if (number && *number < 0) {
        problem = "--frames takes 0 or more frames, not " + given;
    } else {
        problem = "--frames takes a whole number of frames, not '" + given + "'";
    }
    return std::nullopt;
}

std::optional<double> ReadSeconds(std::string_view text, std::string& problem) {
    const std::string given(text);
    std::optional<double> number = ReadDouble(text);
    // NaN has to be caught first: it is neither <= 0 nor > kMaxSeconds, so it would otherwise be
    // returned as a duration. An underflow such as "1e-999" has become 0 and is refused by the
    // next test.
    if (!number || std::isnan(*number)) {
        problem = "--seconds takes a number of seconds, not '" + given + "'";
    } else if (*number <= 0) {
        problem = "--seconds takes more than 0 seconds, not " + given;
    } else if (*number > kMaxSeconds) {
        problem = "--seconds " + given + " is too large (at most " + Shown(kMaxSeconds) + ")";
    } else {
        return number;
    }
    return std::nullopt;
}

// Unlike ReadSeconds this accepts 0 and has no upper bound, so infinity is returned too;
// ParseArguments maps that to 0, the value for off.
std::optional<double> ReadFrameTimeout(std::string_view text, std::string& problem) {
    const std::string given(text);
    std::optional<double> number = ReadDouble(text);
    if (!number || std::isnan(*number)) {
        problem = "--frame-timeout takes a number of seconds, not '" + given + "'";
    } else if (*number < 0) {
        problem = "--frame-timeout takes 0 (off) or more seconds, not " + given;
    } else {
        return number;
    }
    return std::nullopt;
}

}  // namespace

std::string PlatformNames() {
    std::string names;
    for (std::string_view name : kPlatformNames) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    // Help wins over everything else on the line, errors included, and is found even where an
    // option's value would stand: "--data --help" asks for help. The min keeps the start within an
    // empty list; otherwise the first entry, the program's name, is skipped.
    if (std::any_of(args.begin() + std::min<std::size_t>(1, args.size()), args.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        return HelpRequest{};
    }
    RunnerOptions o;
    std::string problem;
    // Tells an explicit "--frame-timeout 0" from an option left out; without it the default at the
    // end would switch the watchdog back on.
    bool timeoutGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.find("-CustomArgs:") != std::string::npos) continue;  // read by CommandLineReader
        // The one option without a value, so it has to be handled before the step that takes the
        // next argument.
        if (a == "--launch") {
            o.launch = true;
            continue;
        }
        // Checked before the value is, so an unknown last argument is called unknown and not short
        // of a value. Each name listed here needs its own branch below: whatever no branch claims
        // falls into the last one and is read as a platform.
        if (a != "--content" && a != "--package" && a != "--data" && a != "--frames" && a != "--seconds" &&
            a != "--platform" && a != "--frame-timeout" && a != "--reachability" && a != "--app-id" &&
            a != "--version-code" && a != "--device" && a != "--press" && a != "--type" && a != "--tap" &&
            a != "--drag") {
            return ArgumentError{"unknown argument '" + a + "'"};
        }
        if (i + 1 >= args.size()) return ArgumentError{a + " needs a value"};
        // Advancing i consumes the value, whatever it looks like; "--frames -5" thus reaches the
        // range check and gets its message. When an option with a single value is repeated, the
        // last one stands, whereas actions accumulate.
        const std::string& v = args[++i];
        if (a == "--content") {
            o.content = v;
        } else if (a == "--package") {
            o.package = v;
        } else if (a == "--data") {
            if (v.empty()) return ArgumentError{"--data needs a folder"};
            o.data = v;
        } else if (a == "--frames") {
            o.frames = ReadFrames(v, problem);
            if (!o.frames) return ArgumentError{problem};
        } else if (a == "--seconds") {
            o.seconds = ReadSeconds(v, problem);
            if (!o.seconds) return ArgumentError{problem};
        } else if (a == "--frame-timeout") {
            std::optional<double> timeout = ReadFrameTimeout(v, problem);
            if (!timeout) return ArgumentError{problem};
            timeoutGiven = true;
            // A watchdog that waits for ever is the same as none, so infinity is stored as 0.
            o.frameTimeout = std::isinf(*timeout) ? 0.0 : *timeout;
        } else if (a == "--reachability") {
            if (v == "none") o.reachability = engine::NetworkReachability::NotReachable;
            else if (v == "carrier") o.reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
            else if (v == "lan") o.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
            else return ArgumentError{"unknown reachability '" + v + "'; one of none, carrier, lan"};
        } else if (a == "--app-id") {
            // A store package name: letters, digits, '_' and '.', not empty.
            if (v.empty() || !std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; })) {
                return ArgumentError{"--app-id needs a package name of letters, digits, '_' and '.' (got '" + v + "')"};
            }
            o.appId = v;
        } else if (a == "--device") {
            if (v.empty()) return ArgumentError{"--device needs a file"};
            o.device = v;
        } else if (a == "--press") {
            if (!IsObjectPath(v)) {
                return ArgumentError{"--press needs the path of an object, such as Canvas/Button (got '" + v + "')"};
            }
            o.actions.push_back({RunnerAction::Kind::Press, v, {}});
        } else if (a == "--type") {
            // The first '=' splits, so the text may hold more of them: "Form/Code=a=b" types "a=b"
            // into Form/Code. Without any '=' the path stays empty and is refused, so eq is a real
            // position by the time the text is cut out. An empty text after the '=' is accepted.
            const auto eq = v.find('=');
            const std::string path = eq == std::string::npos ? std::string() : v.substr(0, eq);
            if (!IsObjectPath(path)) {
                return ArgumentError{"--type needs PATH=TEXT, the path of an input field and its text (got '" + v + "')"};
            }
            o.actions.push_back({RunnerAction::Kind::Type, path, v.substr(eq + 1)});
        } else if (a == "--tap") {
            if (!IsObjectPath(v)) return ArgumentError{"--tap needs the path of an object, such as Town/Spot (got '" + v + "')"};
            o.actions.push_back({RunnerAction::Kind::Tap, v, {}});
        } else if (a == "--drag") {
            // PATH=DX,DY: the path may hold no '=', so the last one splits.
            const auto eq = v.rfind('=');
            const std::string path = eq == std::string::npos ? std::string() : v.substr(0, eq);
            const std::optional<engine::Vector2> by = eq == std::string::npos ? std::nullopt : ReadOffset(v.substr(eq + 1));
            if (!IsObjectPath(path) || !by) {
                return ArgumentError{"--drag needs PATH=DX,DY, the path of an object and how far to move in its units (got '" + v + "')"};
            }
            // The offset stays in the object's units here; ActionDriver converts it to screen
            // points when the drag starts.
            o.actions.push_back({RunnerAction::Kind::Drag, path, {}, by->x, by->y});
        } else if (a == "--version-code") {
            const auto code = base::TryParseInt32(v);
            // The digits-only test refuses a sign or a space, whatever the number parser itself
            // would take.
            if (!code || *code < 0 || v.find_first_not_of("0123456789") != std::string::npos) {
                return ArgumentError{"--version-code needs a whole number 0 or more (got '" + v + "')"};
            }
            o.versionCode = *code;
        } else {
            o.platform = engine::ParseRuntimePlatform(v);
            if (!o.platform) return ArgumentError{"unknown platform '" + v + "'; the platforms are " + PlatformNames()};
        }
    }
    if (o.frames && o.seconds) {
        return ArgumentError{"--frames and --seconds cannot be given together (virtual or real time: pick one)"};
    }
    // True when both are empty or both are given, so exactly one must remain. An empty value
    // counts as not given.
    if (o.content.empty() == o.package.empty()) {
        return ArgumentError{"give one of --content DIR (scripts from files) and --package DIR (scripts from bundles)"};
    }
    if (o.launch && o.package.empty()) return ArgumentError{"--launch walks a package's start-up scene: it needs --package DIR"};
    // Has to come before the timeout default below, which looks at o.frames: a command line with
    // neither option then gets the default frames and the watchdog too.
    if (!o.frames && !o.seconds) o.frames = kDefaultFrames;
    if (o.frames && !timeoutGiven) o.frameTimeout = kDefaultFrameTimeout;
    return o;
}

// Returns an empty string when the folder can be written, else the whole message to show. The
// folder and its missing parents are created on the way and stay there even if a later step fails.
std::string PrepareDataFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string prefix = "the data folder " + folder + " cannot be written: ";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return prefix + ec.message();
    if (!fs::is_directory(folder, ec)) return prefix + "it is not a folder";
    // A real file proves it: permission bits say nothing of read-only mounts or full disks.
    std::string probe = (fs::path(folder) / ".orbit-client-XXXXXX").string();
    // mkstemp replaces the X's in place, which is why probe is a modifiable string: afterwards it
    // holds the name of the file to remove.
    int fd = ::mkstemp(probe.data());
    // errno still belongs to mkstemp here because prefix was built earlier; a call put in between
    // could overwrite it.
    if (fd < 0) return prefix + std::strerror(errno);
    ::close(fd);
    // The error_code overload keeps a failed removal from throwing, and the result is not looked
    // at: the write has already been proved.
    fs::remove(probe, ec);
    return {};
}

// Put together at run time because the defaults and the platform names come from the constants the
// parser uses, so these parts follow a change by themselves. The rest is plain text and has to be
// edited along with ParseArguments.
std::string UsageText() {
    std::string text;
    text += "usage: orbit-client (--content DIR | --package DIR) [--data DIR] [--frames N | --seconds S]\n"
            "                    [--frame-timeout S] [--platform NAME] [--reachability KIND]\n"
            "                    [--app-id NAME] [--version-code N] [--device FILE] [--launch]\n"
            "                    [--press PATH]... [--type PATH=TEXT]... [--tap PATH]...\n"
            "                    [--drag PATH=DX,DY]...\n";
    text += "       orbit-client --help\n\n";
    text += "Brings the client's scripts up from a content folder or a package's bundles and advances\n";
    text += "frames headless.\n\n";
    text += "  --content DIR    the content folder the scripts and configuration tables are read from\n";
    text += "                   (nothing else: not the current folder, not the system's Lua folders);\n";
    text += "                   the files it must hold, and what fails without each: the table in\n";
    text += "                   docs/game-guide.md\n";
    text += "  --package DIR    the bundle road: DIR is the application package (orbit-bundle --package\n";
    text += "                   writes one); scripts and tables come from its bundles (its files: the\n";
    text += "                   same table)\n";
    text += "  --data DIR       the device's data folder, created when missing; the system log goes to\n";
    text += "                   DIR/log/SysLog.log. Default: $XDG_DATA_HOME/orbit/orbit-client, else\n";
    text += "                   ~/.local/share/orbit/orbit-client\n";
    text += "  --frames N       virtual time: N frames of 1/60 s run as fast as they can (default " +
            std::to_string(kDefaultFrames) + ")\n";
    text += "  --seconds S      real time: frames paced at 60 a second for S seconds (only this option\n";
    text += "                   runs in real time)\n";
    text += "  --frame-timeout S\n";
    text += "                   the watchdog: when one frame (or the start-up, or the shutdown) takes\n";
    text += "                   longer than S seconds, a script is taken to loop for ever: the runner\n";
    text += "                   prints the frame and the phase it stuck in and exits with status 3.\n";
    text += "                   0 is off. Default " + Shown(kDefaultFrameTimeout) + " with --frames, off with --seconds\n";
    text += "  --platform NAME  the platform the scripts see (default Android), one of:\n";
    // As wide as the column the descriptions start in, so wrapped platform names line up with
    // them.
    const std::string indent(19, ' ');
    std::string line = indent;
    for (std::string_view name : kPlatformNames) {
        std::string piece(name);
        // Every name but the last gets its comma here, before the width is measured, so the comma
        // counts towards the line.
        if (name != kPlatformNames[std::size(kPlatformNames) - 1]) piece += ',';
        // Wraps at 96 columns, the 1 being the space before the name. With "Android," (8
        // characters) a line of 87 grows to exactly 96 and stays, while one of 88 is flushed
        // first. The first condition lets a name onto an empty line however long it is, so no
        // blank line is written.
        if (line.size() > indent.size() && line.size() + 1 + piece.size() > 96) {
            text += line + "\n";
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + piece;
    }
    // The loop writes a line only when the next name does not fit, so the last one is still held
    // here.
    text += line + "\n";
    text += "                   OSXEditor keeps the scripts' data beside the content folder, every other\n";
    text += "                   platform under the data folder\n";
    text += "  --reachability KIND\n";
    text += "                   the device's network: none, carrier (mobile data) or lan (default)\n";
    text += "  --app-id NAME    the application's store package name (default com.orbit.client)\n";
    text += "  --version-code N the installed build's version code (default 1)\n";
    text += "  --device FILE    the phone as JSON: {\"profile\": {\"memory_mb\", \"model\", \"gpu\",\n";
    text += "                   \"native_width\", \"native_height\", \"sdk_level\", \"channel\",\n";
    text += "                   \"sdk_version\"}, \"answers\": {METHOD: answer or [answers]}}, an answer being\n";
    text += "                   {\"result_code\", \"user_id\", \"session_id\", \"after_frames\", \"error\"}.\n";
    text += "                   Without it the device SDK answers every call with success a frame later\n";
    text += "  --launch         with --package: load the start-up scene \"Scenes_Start\" and walk the launch\n";
    text += "                   road (logo, launch files, hot update, login screen, game entry) until the\n";
    text += "                   scripts quit; the frames running out first is a failure. Progress lines\n";
    text += "                   (one per stage, the download percentage) go to standard output; a\n";
    text += "                   failure names the stage and what the game has not done there\n";
    text += "  --press PATH     press the button at PATH (a name or Parent/Child) once it is active, as a\n";
    text += "                   pointer click through the event system\n";
    text += "  --type PATH=TEXT type TEXT into the input field at PATH once it is active, then end the\n";
    text += "                   edit\n";
    text += "  --tap PATH       touch the screen at the object at PATH once it is active (a UI object at\n";
    text += "                   its rectangle's centre, a scene object where the main camera shows it)\n";
    text += "                   and lift the finger a frame later\n";
    text += "  --drag PATH=DX,DY\n";
    // The ten frames are written out by hand and must follow kDragFrames in RunnerActions.cpp.
    text += "                   put a finger down there, move it DX,DY over ten frames (in the object's\n";
    text += "                   units: a UI object's rectangle units, a scene object's world x and y),\n";
    text += "                   lift it.\n";
    text += "                   --press, --type, --tap and --drag repeat; each waits for the one before it\n";
    text += "  -CustomArgs:K=V+K2=V2\n";
    text += "                   key=value pairs the scripts read from the command line\n";
    text += "  -h, --help       print this text and exit\n\n";
    text += "The engine log goes to standard error. Bringing the scripts up takes a few frames of its own\n";
    text += "before the N frames; \"ran N frames\" at the end counts only the N (with --seconds, the frames\n";
    text += "that ran). At exit every object is destroyed (its OnDestroy runs), then the managers close.\n\n";
    // An action that ActionDriver drops with a logged error, such as a press on an object that
    // takes no click, comes under status 1 in this wording.
    text += "Exit status: 0 when the scripts came up and the frames ran without an error on the log;\n";
    text += "1 when the scripts did not come up or errors were logged (the runner prints their count);\n";
    text += "2 for a wrong command line or a data folder that cannot be written; 3 when the watchdog\n";
    text += "stopped a run that hung.\n";
    return text;
}

}  // namespace runner

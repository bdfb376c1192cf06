#pragma once
// The runner's command line: what it takes, how strictly it reads numbers, and its usage text.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Application.h"

namespace runner {

// A press, a typed text, a tap or a drag the runner gives an object once it is active, in
// command-line order. Taps and drags are touches on the screen: a finger at the object's screen
// point, seen by the event system and the gesture hub alike.
struct RunnerAction {
    enum class Kind { Press, Type, Tap, Drag };
    Kind kind = Kind::Press;
    std::string path;  // as GameObject::Find takes it: a name or "Parent/Child/..."
    std::string text;  // Type only
    // Drag only: how far the finger moves, in the object's units (a UI object's rectangle units, a
    // scene object's world units along x and y), so a drag means the same on any screen.
    float dx = 0.0f, dy = 0.0f;
    bool operator==(const RunnerAction&) const = default;
};

struct RunnerOptions {
    std::string content;
    std::string package;  // the bundle road: scripts and tables from this package's bundles
    std::string data;  // empty: the engine's default persistent data folder
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<engine::RuntimePlatform> platform;
    // The device the launch flow sees: its network, the store package name and build number.
    std::optional<engine::NetworkReachability> reachability;
    std::optional<std::string> appId;
    std::optional<int> versionCode;
    // A JSON description of the phone (profile, scripted SDK answers); empty: the stand-in's own.
    std::string device;
    // Seconds one frame (or the start-up, or the shutdown) may take before the watchdog stops the
    // run; 0 is off. With --frames it defaults to kDefaultFrameTimeout, with --seconds to off.
    double frameTimeout = 0;
    // The package's start-up scene walks the whole launch road (logo, launch files, update,
    // login) instead of the scripts being brought up at once; the scripts end the run.
    bool launch = false;
    std::vector<RunnerAction> actions;
};

// What the command line asks for: a run, the usage (--help), or a refusal with its reason.
struct HelpRequest {};
struct ArgumentError {
    std::string problem;
};
using ParsedArguments = std::variant<RunnerOptions, HelpRequest, ArgumentError>;

// The frames run when neither --frames nor --seconds is given.
inline constexpr int kDefaultFrames = 300;
// The watchdog's default with --frames: far above any frame's honest cost, even sanitized.
inline constexpr double kDefaultFrameTimeout = 30.0;
// The exit status when the watchdog stopped a run that hung.
inline constexpr int kHungExitCode = 3;
// Real time advances at this rate; --seconds is capped so its frames still fit a frame count.
inline constexpr int kFramesPerSecond = 60;

// args[0] is the program name. Does not look at the file system.
ParsedArguments ParseArguments(const std::vector<std::string>& args);

// Creates the data folder when missing and checks that a file can be made in it: empty when it
// can, else the problem, naming the folder.
std::string PrepareDataFolder(const std::string& folder);

// Every valid --platform name, comma separated.
std::string PlatformNames();
std::string UsageText();

}  // namespace runner

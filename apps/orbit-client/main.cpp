// orbit-client: the headless client runner.
//
//   orbit-client --content DIR --data DIR [--frames N | --seconds S] [--platform NAME]
//
// --content is the package (streaming) path, --data the persistent data path. With --frames the
// loop runs N frames of virtual time at 60 frames a second; otherwise it runs in real time for S
// seconds (or until something quits the application).
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/Runtime.h"

namespace {

struct Options {
    std::string content;
    std::string data;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string platform = "Android";
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "orbit-client: %s\n"
                 "usage: orbit-client --content DIR --data DIR [--frames N | --seconds S] "
                 "[--platform NAME]\n",
                 why);
    return 2;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Returns an exit code when the arguments cannot be used.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage("missing value after an option");
        std::string_view value = argv[++i];
        if (arg == "--content") {
            options.content = value;
        } else if (arg == "--data") {
            options.data = value;
        } else if (arg == "--platform") {
            options.platform = value;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!ParseNumber(value, frames) || frames < 0) return Usage("--frames takes a count");
            options.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0;
            if (!ParseNumber(value, seconds) || seconds < 0) return Usage("--seconds takes a number");
            options.seconds = seconds;
        } else {
            return Usage("unknown option");
        }
    }
    if (options.content.empty() || options.data.empty()) return Usage("--content and --data are required");
    if (options.frames && options.seconds) return Usage("give --frames or --seconds, not both");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exit = Parse(argc, argv, options)) return *exit;

    auto platform = engine::ParseRuntimePlatform(options.platform);
    if (!platform) return Usage("unknown platform");
    engine::Application::SetPlatform(*platform);
    engine::Application::ConfigurePaths(options.content, options.data);

    auto& runtime = engine::Runtime::Instance();
    if (options.frames) {
        runtime.RunFrames(*options.frames);
    } else {
        runtime.RunRealtime(options.seconds.value_or(0.0));
    }
    // Quitting saves preferences and tells every behaviour; a quit from inside the loop already did.
    engine::Application::Quit(engine::Application::exitCode());
    return engine::Application::exitCode();
}

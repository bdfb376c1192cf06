// The headless client runner: sets up the device paths, composes the application core with its
// neighbours, creates the "GameManager" object, brings the scripts up from the content folder
// (the development road: scripts are read from files, not from bundles) and advances frames.
//
//   orbit-client --content DIR --data DIR [--frames N | --seconds S] [--platform NAME]
//   orbit-client --package DIR --data DIR [...]   the bundle road: scripts and tables from the
//                                                 package's bundles (orbit-bundle --package)
//
// Exits 0 when the scripts came up and the frames ran; non-zero when a script failed to load or
// Main raised (the error is on the engine log with its Lua traceback) or the arguments are wrong.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/composition/ClientComposition.h"
#include "core/CommandLineReader.h"
#include "core/Facade.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

struct Options {
    std::string content;
    std::string package;  // the bundle road
    std::string data;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::string> platform;
};

int Usage(const std::string& problem) {
    std::cerr << "orbit-client: " << problem << "\n"
              << "usage: orbit-client (--content DIR | --package DIR) --data DIR [--frames N | --seconds S] [--platform NAME]\n";
    return 2;
}

std::optional<Options> Parse(const std::vector<std::string>& args, std::string& problem) {
    Options o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--content" || a == "--package" || a == "--data" || a == "--frames" || a == "--seconds" || a == "--platform") {
            auto v = value();
            if (!v) {
                problem = a + " needs a value";
                return std::nullopt;
            }
            try {
                if (a == "--content") o.content = *v;
                else if (a == "--package") o.package = *v;
                else if (a == "--data") o.data = *v;
                else if (a == "--frames") o.frames = std::stoi(*v);
                else if (a == "--seconds") o.seconds = std::stod(*v);
                else o.platform = *v;
            } catch (const std::exception&) {
                problem = a + " takes a number, not " + *v;
                return std::nullopt;
            }
        } else if (a.find("-CustomArgs:") != std::string::npos) {
            // Read by CommandLineReader.
        } else {
            problem = "unknown argument " + a;
            return std::nullopt;
        }
    }
    if (o.content.empty() == o.package.empty()) {
        problem = "give one of --content and --package";
        return std::nullopt;
    }
    const std::string& folder = o.package.empty() ? o.content : o.package;
    if (!std::filesystem::is_directory(folder)) {
        problem = "no folder " + folder;
        return std::nullopt;
    }
    if (!o.frames && !o.seconds) o.frames = 300;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetUpEngine();
    std::vector<std::string> args(argv, argv + argc);
    std::string problem;
    auto options = Parse(args, problem);
    if (!options) return Usage(problem);
    CommandLineReader::SetCommandLineArgs(args);

    if (options->platform) {
        auto p = engine::ParseRuntimePlatform(*options->platform);
        if (!p) return Usage("unknown platform " + *options->platform);
        engine::Application::SetPlatform(*p);
    }
    // The bundle road reads the package folder as the application package and no script folder.
    const bool bundleRoad = !options->package.empty();
    std::string content = std::filesystem::absolute(bundleRoad ? options->package : options->content)
                              .lexically_normal()
                              .string();
    std::string data = options->data.empty() ? std::string()
                                             : std::filesystem::absolute(options->data).lexically_normal().string();
    engine::Application::ConfigurePaths(content, data);

    ClientComposition::Compose(bundleRoad ? std::string() : content);
    std::string error = ClientComposition::Start();
    if (!error.empty()) {
        engine::Debug::LogError("orbit-client: the scripts did not come up");
        return 1;
    }

    auto& runtime = engine::Runtime::Instance();
    if (options->frames) {
        runtime.RunFrames(*options->frames, 1.0f / 60.0f);
    } else {
        runtime.RunRealtime(*options->seconds, 60.0f);
    }
    engine::Application::Quit(0);
    runtime.Step(1.0f / 60.0f);
    if (engine::GameObject* root = AppFacade::Instance().RootObject()) engine::Object::DestroyImmediate(root);
    engine::Debug::Log("orbit-client: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    return engine::Application::exitCode();
}

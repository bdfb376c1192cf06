// The headless client runner: sets up the device paths, composes the application core with its
// neighbours, creates the "GameManager" object, brings the scripts up from the content folder
// (the development road, --content) or from a package's bundles (the bundle road, --package),
// advances frames and tears the scene down as the engine does on quit. `orbit-client --help` prints the usage.
//
// Exits 0 when the scripts came up and the frames ran with no error on the engine log; 1 when a
// script failed to load, Main raised, errors were logged, an action was never performed (the count is printed, each error is
// on the log with its Lua traceback, or a script overflowed the native stack); 2 for a wrong
// command line or an unwritable data folder; 3 when the watchdog (--frame-timeout) stopped a run
// that hung. A failed run names the first error logged and the first script error on stdout.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "apps/composition/ClientComposition.h"
#include "apps/orbit-client/FrameCalendar.h"
#include "apps/orbit-client/RunnerActions.h"
#include "apps/orbit-client/RunnerOptions.h"
#include "apps/orbit-client/RunnerProgress.h"
#include "apps/orbit-client/StackOverflowGuard.h"
#include "apps/orbit-client/Watchdog.h"
#include "core/CommandLineReader.h"
#include "engine/app/Application.h"
#include "engine/app/EngineSetup.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "host/GameManager.h"
#include "host/LuaManager.h"
#include "update/BundleLoadManager.h"
#include "platform/DeviceStandIn.h"
#include "resources/ResourceManager.h"

namespace {

int Refuse(const std::string& problem) {
    std::cerr << "orbit-client: " << problem << "\n"
              << "usage: orbit-client (--content DIR | --package DIR) [--data DIR] [--frames N | --seconds S]\n"
              << "                    [--frame-timeout S] [--platform NAME] [--reachability KIND]\n"
              << "                    [--app-id NAME] [--version-code N] [--device FILE] [--launch]\n"
              << "                    [--press PATH]... [--type PATH=TEXT]...\n"
              << "(orbit-client --help says more)\n";
    return 2;
}

std::string Absolute(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

void Print(const std::string& line) { std::cout << "orbit-client: " << line << std::endl; }

// Names the actions the frames ended before, on one line; true when there were any. A path that
// never appeared (a row numbered from 0, a typo) fails the run rather than passing unnoticed.
bool ReportUnperformed(const runner::ActionDriver& actions) {
    std::string names;
    for (const std::string& action : actions.Pending()) names += (names.empty() ? "" : ", ") + action;
    if (names.empty()) return false;
    Print("never performed: " + names);
    return true;
}

// Runs the frames the options ask for.
void RunFrames(const runner::RunnerOptions& options) {
    auto& runtime = engine::Runtime::Instance();
    if (options.frames) {
        runtime.RunFrames(*options.frames, 1.0f / runner::kFramesPerSecond);
    } else {
        runtime.RunRealtime(*options.seconds, static_cast<float>(runner::kFramesPerSecond));
    }
}

// The launch road: the package's start-up scene brings up the logo, the launch flow and the
// update; the login screen and the game follow, driven by --press and --type; the scripts end the
// run by quitting. Frames running out first, any error logged or a script's non-zero exit fail it.
int RunLaunchRoad(const runner::RunnerOptions& options, const runner::LoggedErrors& errors, runner::Watchdog& watchdog) {
    runner::Progress progress(runner::LaunchRoadStages(), Print, 20,
                              {.privacyOk = [] { return AppFramework::GameManager::IsPrivacyOk; }});
    // The system's calls of the scripts: the game's entry is known by its call, whatever the game
    // logs, and a call the scripts cannot answer is what they forgot.
    AppFramework::LuaManager::WatchCalls([&](const std::string& name, const AppFramework::LuaArgs& args, bool found) {
        const bool* flag = args.empty() ? nullptr : std::get_if<bool>(&args.front());
        progress.Called(name, flag == nullptr ? std::string() : (*flag ? "true" : "false"), found);
    });
    // A table the scripts read with LoadConfig logs nothing when it is missing: the facade says so.
    AppFramework::ResourceManager::WatchMissingTables([&](const std::string& name) { progress.NotFound("the table", name); });
    runner::ActionDriver actions(options.actions);
    actions.report = Print;
    auto& runtime = engine::Runtime::Instance();
    // An error line does not end the road: the system logs errors on paths it recovers from (a
    // cut update, a bundle the server lists but the package lacks). The run still fails on any
    // error, and the report names the first.
    const auto hook = runtime.AddHook(engine::Phase::FrameStart, [&] {
        actions.Tick();
        progress.Download(BundleLoadManager::LoadedProcess());
    });
    // The panels' root, which the engine's first scene would hold, outlives the scene loads.
    engine::GameObject* root = engine::GameObject::Create("GUIRoot");
    root->SetTag("GUIRoot");
    engine::Object::DontDestroyOnLoad(root);
    engine::SceneManager::LoadScene("Scenes_Start");
    watchdog.SetStage("the frames");
    const auto first = runtime.frame();
    RunFrames(options);
    runtime.RemoveHook(hook);
    const auto ran = runtime.frame() - first;
    const bool quit = engine::Application::isQuitting();
    // Read while the game's state is still up: the shutdown resets it.
    const std::vector<std::string> missing = progress.Missing();
    if (!quit) engine::Application::Quit(0);
    watchdog.SetStage("shutdown");
    ClientComposition::Shutdown();
    AppFramework::LuaManager::WatchCalls(nullptr);
    AppFramework::ResourceManager::WatchMissingTables(nullptr);
    const int n = errors.count();
    engine::Debug::Log("orbit-client: ran " + std::to_string(ran) + " frames, " + std::to_string(n) +
                       (n == 1 ? " error" : " errors") + " logged");
    const bool unperformed = ReportUnperformed(actions);
    std::string why;
    if (n > 0) why = std::to_string(n) + (n == 1 ? " error" : " errors") + " logged";
    else if (!quit) why = "the frames ran out before the scripts quit";
    else if (engine::Application::exitCode() != 0) why = "the scripts quit with status " + std::to_string(engine::Application::exitCode());
    else if (unperformed) why = "the scripts quit before every action was performed";
    if (why.empty()) {
        Print("the road ended at stage " + progress.stage());
        return 0;
    }
    if (!actions.done()) why += "; still waiting for " + actions.Waiting();
    progress.ReportFailure(why, missing, errors);
    return engine::Application::exitCode() != 0 ? engine::Application::exitCode() : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    runner::ParsedArguments parsed = runner::ParseArguments(args);
    if (std::holds_alternative<runner::HelpRequest>(parsed)) {
        std::cout << runner::UsageText();
        return 0;
    }
    if (auto* error = std::get_if<runner::ArgumentError>(&parsed)) return Refuse(error->problem);
    const auto& options = std::get<runner::RunnerOptions>(parsed);
    // The bundle road reads the package folder as the application package and no script folder.
    const bool bundleRoad = !options.package.empty();
    const std::string& folder = bundleRoad ? options.package : options.content;
    if (!std::filesystem::is_directory(folder)) {
        return Refuse(std::string(bundleRoad ? "no package folder " : "no content folder ") + folder);
    }

    engine::SetUpEngine();
    // On virtual frames the dates and the server time move with them, as the game time does.
    if (options.frames) base::Clock::SetCalendar(runner::FrameCalendar::StartingNow(1.0 / runner::kFramesPerSecond));
    CommandLineReader::SetCommandLineArgs(args);
    if (options.platform) engine::Application::SetPlatform(*options.platform);
    if (options.reachability) engine::Application::SetInternetReachability(*options.reachability);
    if (options.appId) engine::Application::SetIdentifier(*options.appId);
    if (options.versionCode) engine::Application::SetVersionCode(*options.versionCode);
    // The phone: its Java classes and SDK answers always, its profile when described.
    DeviceStandIn::Instance().Install();
    if (!options.device.empty()) {
        try {
            DeviceStandIn::Instance().ConfigureFile(options.device);
        } catch (const std::runtime_error& e) {
            return Refuse(e.what());
        }
        DeviceStandIn::Instance().ApplyProfile();
    }
    const std::string content = Absolute(folder);
    engine::Application::ConfigurePaths(content, options.data.empty() ? std::string() : Absolute(options.data));
    // The default folder too: the log and the scripts' saves go there.
    if (auto problem = runner::PrepareDataFolder(engine::Application::persistentDataPath()); !problem.empty()) {
        std::cerr << "orbit-client: " << problem << "\n";
        return 2;
    }

    runner::LoggedErrors errors;
    // A script that overflows the native stack ends the run as a failure that says so.
    runner::StackOverflowGuard overflow;
    ClientComposition::Compose(bundleRoad ? std::string() : content);
    runner::Watchdog watchdog(options.frameTimeout);
    if (options.launch) return RunLaunchRoad(options, errors, watchdog);
    if (!ClientComposition::Start().empty()) {
        engine::Debug::LogError("orbit-client: the scripts did not come up");
        engine::Application::Quit(1);
        ClientComposition::Shutdown();
        for (const std::string& line : errors.Report()) Print(line);
        return 1;
    }

    auto& runtime = engine::Runtime::Instance();
    // Presses and typed texts reach the scripts' own panels on this road too.
    runner::ActionDriver actions(options.actions);
    actions.report = Print;
    const auto hook = runtime.AddHook(engine::Phase::FrameStart, [&] { actions.Tick(); });
    watchdog.SetStage("the frames");
    const auto first = runtime.frame();
    RunFrames(options);
    runtime.RemoveHook(hook);
    const auto ran = runtime.frame() - first;
    engine::Application::Quit(0);
    watchdog.SetStage("shutdown");
    ClientComposition::Shutdown();
    const int n = errors.count();
    engine::Debug::Log("orbit-client: ran " + std::to_string(ran) + " frames, " + std::to_string(n) +
                       (n == 1 ? " error" : " errors") + " logged");
    const bool unperformed = ReportUnperformed(actions);
    // What stopped the actions or the scripts: the errors' own lines name it.
    for (const std::string& line : errors.Report()) Print(line);
    if ((n > 0 || unperformed) && engine::Application::exitCode() == 0) return 1;
    return engine::Application::exitCode();
}

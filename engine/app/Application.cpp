/*
 * Holds the process's application record in one state object and serves it through static getters
 * and setters. Pause, focus and quit first update the record and then, if that changed something,
 * tell the runtime to broadcast it. Engine log lines take another path: a debug sink passes them
 * to a relay, which raises the log event directly on the main thread and goes through the
 * runtime's queue from other threads. Platform and language names come from tables expanded from
 * the header's lists, so the enumerations, ToString and the parsers agree.
 */
#include "engine/app/Application.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/app/Guarded.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// One table row. The name views a string literal, so the views that ToString returns stay valid
// for the whole run.
struct NamedValue {
  int value;
  std::string_view name;
};

// Each list entry turns into a row: PLATFORM(Android, 11) becomes {11, "Android"}. An entry added
// to the header's list appears here without another edit.
constexpr NamedValue kPlatforms[] = {
#define ORBIT_NAMED_VALUE(name, value) {value, #name},
    ORBIT_RUNTIME_PLATFORMS(ORBIT_NAMED_VALUE)};
constexpr NamedValue kLanguages[] = {ORBIT_SYSTEM_LANGUAGES(ORBIT_NAMED_VALUE)};
#undef ORBIT_NAMED_VALUE

// A number without a row, such as 3 among the platforms, gives an empty view.
template <std::size_t N>
std::string_view NameOf(const NamedValue (&table)[N], int value) {
  for (const auto& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// Compares whole names with case, so "android" finds nothing. The result is optional because 0 is
// a real value in both tables.
template <std::size_t N>
std::optional<int> ValueOf(const NamedValue (&table)[N], std::string_view name) {
  for (const auto& entry : table) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// Drops every trailing slash but keeps a lone one, so the root stays a path: "/data//" becomes
// "/data" and "//" becomes "/". The size check also keeps back() off an empty text.
std::string Trimmed(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and a HOME of /home/u,
// the default names give /home/u/.local/share/orbit/orbit-client. The path is only put together
// here; no folder is created.
std::string DefaultPersistentPath(const std::string& company, const std::string& product) {
  std::filesystem::path root;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    root = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    root = std::filesystem::path(home) / ".local" / "share";
  } else {
    root = std::filesystem::temp_directory_path();
  }
  return (root / company / product).string();
}

// Members are initialised in the order they are declared, and later ones read earlier ones: the
// paths need company and product, and dataPath copies streamingAssetsPath. Keep that order when
// adding or moving fields.
struct AppState {
  std::string company = "orbit";
  std::string product = "orbit-client";
  std::string persistentDataPath = DefaultPersistentPath(company, product);
  std::string streamingAssetsPath = std::filesystem::current_path().string();
  std::string dataPath = streamingAssetsPath;
  std::string temporaryCachePath =
      (std::filesystem::temp_directory_path() / company / product).string();
  RuntimePlatform platform = RuntimePlatform::Android;
  SystemLanguage language = SystemLanguage::English;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string version = "1.0.0";
  std::string identifier = "com.orbit.client";
  int versionCode = 1;
  int targetFrameRate = -1;
  bool runInBackground = false;
  bool focused = true;
  bool paused = false;
  bool quitting = false;
  int exitCode = 0;
  std::vector<std::string> openedURLs;
};

// Built on the first call, which is when the environment and the working directory are read for
// the default paths.
Guarded<AppState>& State() {
  static Guarded<AppState> state;
  return state;
}

// Lines from other threads reach logMessageReceived through the runtime's queue, so handlers
// only ever run on the main thread (the one that first asked for the event).
struct LogRelay {
  Application::LogMessageEvent event;
  // Taken when the relay is built, so the first request for the log event has to come from the
  // main thread.
  std::thread::id mainThread = std::this_thread::get_id();
  Debug::SinkHandle sink = 0;
};

thread_local bool raisingLog = false;  // a handler's own log lines are not fed back to it

// Drops a line logged while a handler is running on this thread; otherwise a handler that logs
// would raise the event again without end.
void RaiseLog(LogRelay& relay, const std::string& message, LogType type) {
  if (raisingLog) return;
  // Clears the flag in a destructor, so that a handler that throws does not silence the lines
  // after it.
  struct Raising {
    Raising() { raisingLog = true; }
    ~Raising() { raisingLog = false; }
  } raising;
  relay.event.Raise(message, std::string(), type);
}

// The sink is added on the first call, so lines logged before anyone asked for the event do not
// reach its handlers.
LogRelay& Relay() {
  static LogRelay* relay = [] {
    auto* r = new LogRelay();  // never destroyed: sinks may run during static destruction
    r->sink = Debug::AddSink([r](const LogEntry& entry) {
      if (std::this_thread::get_id() == r->mainThread) {
        RaiseLog(*r, entry.message, entry.type);
      } else {
        // The message and type are copied into the closure, because the entry is only a reference
        // and the closure runs later.
        Runtime::Instance().Post(
            [r, message = entry.message, type = entry.type] { RaiseLog(*r, message, type); });
      }
    });
    return r;
  }();
  return *relay;
}

bool IsWebAddress(std::string_view url) {
  auto colon = url.find("://");
  if (colon == std::string_view::npos || colon + 3 == url.size()) return false;
  std::string scheme(url.substr(0, colon));
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can hold.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
  return NameOf(kPlatforms, static_cast<int>(platform));
}

std::string_view ToString(SystemLanguage language) {
  return NameOf(kLanguages, static_cast<int>(language));
}

// With no default case, a compiler can warn about an enumerator that lacks a name here. A number
// outside the enumeration ends at the empty view.
std::string_view ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return {};
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
  auto value = ValueOf(kPlatforms, name);
  return value ? std::optional(static_cast<RuntimePlatform>(*value)) : std::nullopt;
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  auto value = ValueOf(kLanguages, name);
  return value ? std::optional(static_cast<SystemLanguage>(*value)) : std::nullopt;
}

std::string Application::persistentDataPath() { return State().Get(&AppState::persistentDataPath); }
void Application::SetPersistentDataPath(std::string_view path) {
  State().Set(&AppState::persistentDataPath, Trimmed(path));
}
std::string Application::streamingAssetsPath() {
  return State().Get(&AppState::streamingAssetsPath);
}
void Application::SetStreamingAssetsPath(std::string_view path) {
  State().Set(&AppState::streamingAssetsPath, Trimmed(path));
}
std::string Application::dataPath() { return State().Get(&AppState::dataPath); }
void Application::SetDataPath(std::string_view path) {
  State().Set(&AppState::dataPath, Trimmed(path));
}
std::string Application::temporaryCachePath() { return State().Get(&AppState::temporaryCachePath); }
void Application::SetTemporaryCachePath(std::string_view path) {
  State().Set(&AppState::temporaryCachePath, Trimmed(path));
}

// Goes through the setters, so trailing slashes are dropped here too. The temporary cache path is
// left alone.
void Application::ConfigurePaths(std::string_view contentDir, std::string_view dataDir) {
  if (!contentDir.empty()) {
    SetStreamingAssetsPath(contentDir);
    SetDataPath(contentDir);
  }
  if (!dataDir.empty()) SetPersistentDataPath(dataDir);
}

RuntimePlatform Application::platform() { return State().Get(&AppState::platform); }
void Application::SetPlatform(RuntimePlatform platform) {
  State().Set(&AppState::platform, platform);
}

// Reads the platform once, so both comparisons see the same value even if another thread sets it
// in between.
bool Application::isMobilePlatform() {
  auto p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() {
  auto p = platform();
  return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor ||
         p == RuntimePlatform::LinuxEditor;
}

SystemLanguage Application::systemLanguage() { return State().Get(&AppState::language); }
void Application::SetSystemLanguage(SystemLanguage language) {
  State().Set(&AppState::language, language);
}
NetworkReachability Application::internetReachability() {
  return State().Get(&AppState::reachability);
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  State().Set(&AppState::reachability, reachability);
}

std::string Application::version() { return State().Get(&AppState::version); }
void Application::SetVersion(std::string_view version) {
  State().Set(&AppState::version, std::string(version));
}
std::string Application::identifier() { return State().Get(&AppState::identifier); }
void Application::SetIdentifier(std::string_view identifier) {
  State().Set(&AppState::identifier, std::string(identifier));
}
int Application::versionCode() { return State().Get(&AppState::versionCode); }
void Application::SetVersionCode(int code) { State().Set(&AppState::versionCode, code); }
std::string Application::productName() { return State().Get(&AppState::product); }
// Changes the name only. The default paths were built from the earlier product name and do not
// follow; the same holds for the company name.
void Application::SetProductName(std::string_view name) {
  State().Set(&AppState::product, std::string(name));
}
std::string Application::companyName() { return State().Get(&AppState::company); }
void Application::SetCompanyName(std::string_view name) {
  State().Set(&AppState::company, std::string(name));
}
int Application::targetFrameRate() { return State().Get(&AppState::targetFrameRate); }
void Application::SetTargetFrameRate(int fps) { State().Set(&AppState::targetFrameRate, fps); }
bool Application::runInBackground() { return State().Get(&AppState::runInBackground); }
void Application::SetRunInBackground(bool run) { State().Set(&AppState::runInBackground, run); }

// A constant: it stays true while paused and after Quit.
bool Application::isPlaying() { return true; }
bool Application::isFocused() { return State().Get(&AppState::focused); }
bool Application::isPaused() { return State().Get(&AppState::paused); }
bool Application::isQuitting() { return State().Get(&AppState::quitting); }
int Application::exitCode() { return State().Get(&AppState::exitCode); }

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    // The address itself stays out of the log: it may carry tokens.
    Debug::LogWarning("Application.OpenURL refused an address that is not http or https");
    return false;
  }
  // Stored as given, without lowercasing, in the order of the calls.
  State().Write([&](AppState& s) { s.openedURLs.emplace_back(url); });
  return true;
}

std::vector<std::string> Application::openedURLs() { return State().Get(&AppState::openedURLs); }
// A new AppState reads the environment and the working directory again. Subscribers of quitting
// and of the log event live outside the record and stay subscribed.
void Application::ResetForTests() {
  State().Write([](AppState& state) { state = AppState{}; });
}

void Application::ClearOpenedURLs() {
  State().Write([](AppState& s) { s.openedURLs.clear(); });
}

void Application::Quit(int exitCode) {
  // The check and the change belong in one Write: split in two, overlapping calls could both find
  // quitting unset and both run the shutdown. The first call's exit code is the one kept.
  bool first = State().Write([&](AppState& s) {
    if (s.quitting) return false;
    s.quitting = true;
    s.exitCode = exitCode;
    return true;
  });
  if (!first) return;
  Runtime& runtime = Runtime::Instance();
  // Runs after the Write has returned, since handlers may read the record themselves. The order
  // counts: behaviours and then subscribers can still set preferences, Save comes after both, and
  // the stop request is last.
  runtime.BroadcastApplicationQuit();
  quitting().Raise();
  PlayerPrefs::Save();
  runtime.RequestStop();
}

// exchange stores the new value and returns the old one, so the comparison is true only on a
// change. From false, a first call with true broadcasts; a second compares true with true and
// stays silent.
void Application::SimulatePause(bool paused) {
  bool changed =
      State().Write([&](AppState& s) { return std::exchange(s.paused, paused) != paused; });
  if (changed) Runtime::Instance().BroadcastApplicationPause(paused);
}

// The record starts out focused, so an opening call with true broadcasts nothing.
void Application::SimulateFocus(bool focused) {
  bool changed =
      State().Write([&](AppState& s) { return std::exchange(s.focused, focused) != focused; });
  if (changed) Runtime::Instance().BroadcastApplicationFocus(focused);
}

Application::LogMessageEvent& Application::logMessageReceived() { return Relay().event; }

base::Event<>& Application::quitting() {
  static base::Event<> event;
  return event;
}

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/core/Debug.h"

namespace engine {

// The engine's platform numbering (scripts compare the numbers: 0 macOS editor, 2 Windows
// player, 8 iOS player, 11 Android).
#define ORBIT_RUNTIME_PLATFORMS(PLATFORM) \
  PLATFORM(OSXEditor, 0)                  \
  PLATFORM(OSXPlayer, 1)                  \
  PLATFORM(WindowsPlayer, 2)              \
  PLATFORM(WindowsEditor, 7)              \
  PLATFORM(IPhonePlayer, 8)               \
  PLATFORM(Android, 11)                   \
  PLATFORM(LinuxPlayer, 13)               \
  PLATFORM(LinuxEditor, 16)               \
  PLATFORM(WebGLPlayer, 17)               \
  PLATFORM(WSAPlayerX86, 18)              \
  PLATFORM(WSAPlayerX64, 19)              \
  PLATFORM(WSAPlayerARM, 20)              \
  PLATFORM(PS4, 25)                       \
  PLATFORM(XboxOne, 27)                   \
  PLATFORM(tvOS, 31)                      \
  PLATFORM(Switch, 32)

enum class RuntimePlatform {
#define ORBIT_ENUM_MEMBER(name, value) name = value,
  ORBIT_RUNTIME_PLATFORMS(ORBIT_ENUM_MEMBER)
#undef ORBIT_ENUM_MEMBER
};

#define ORBIT_SYSTEM_LANGUAGES(LANGUAGE) \
  LANGUAGE(Afrikaans, 0)                 \
  LANGUAGE(Arabic, 1)                    \
  LANGUAGE(Basque, 2)                    \
  LANGUAGE(Belarusian, 3)                \
  LANGUAGE(Bulgarian, 4)                 \
  LANGUAGE(Catalan, 5)                   \
  LANGUAGE(Chinese, 6)                   \
  LANGUAGE(Czech, 7)                     \
  LANGUAGE(Danish, 8)                    \
  LANGUAGE(Dutch, 9)                     \
  LANGUAGE(English, 10)                  \
  LANGUAGE(Estonian, 11)                 \
  LANGUAGE(Faroese, 12)                  \
  LANGUAGE(Finnish, 13)                  \
  LANGUAGE(French, 14)                   \
  LANGUAGE(German, 15)                   \
  LANGUAGE(Greek, 16)                    \
  LANGUAGE(Hebrew, 17)                   \
  LANGUAGE(Hungarian, 18)                \
  LANGUAGE(Icelandic, 19)                \
  LANGUAGE(Indonesian, 20)               \
  LANGUAGE(Italian, 21)                  \
  LANGUAGE(Japanese, 22)                 \
  LANGUAGE(Korean, 23)                   \
  LANGUAGE(Latvian, 24)                  \
  LANGUAGE(Lithuanian, 25)               \
  LANGUAGE(Norwegian, 26)                \
  LANGUAGE(Polish, 27)                   \
  LANGUAGE(Portuguese, 28)               \
  LANGUAGE(Romanian, 29)                 \
  LANGUAGE(Russian, 30)                  \
  LANGUAGE(SerboCroatian, 31)            \
  LANGUAGE(Slovak, 32)                   \
  LANGUAGE(Slovenian, 33)                \
  LANGUAGE(Spanish, 34)                  \
  LANGUAGE(Swedish, 35)                  \
  LANGUAGE(Thai, 36)                     \
  LANGUAGE(Turkish, 37)                  \
  LANGUAGE(Ukrainian, 38)                \
  LANGUAGE(Vietnamese, 39)               \
  LANGUAGE(ChineseSimplified, 40)        \
  LANGUAGE(ChineseTraditional, 41)       \
  LANGUAGE(Unknown, 42)

enum class SystemLanguage {
#define ORBIT_ENUM_MEMBER(name, value) name = value,
  ORBIT_SYSTEM_LANGUAGES(ORBIT_ENUM_MEMBER)
#undef ORBIT_ENUM_MEMBER
};

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// Member names as the enumerations spell them ("Android", "ChineseSimplified"); the parsers
// take exactly those names.
std::string_view ToString(RuntimePlatform platform);
std::string_view ToString(SystemLanguage language);
std::string_view ToString(NetworkReachability reachability);
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// The application record of the headless device. Everything is settable so that the runner
// and tests can play any device; the defaults describe an Android phone on a local network.
//
// Paths carry no trailing '/'. Defaults: persistentDataPath is $XDG_DATA_HOME (or
// ~/.local/share) / companyName / productName; streamingAssetsPath and dataPath are the
// working directory; temporaryCachePath is the system temp folder / companyName / productName.
// The runner points streamingAssetsPath (and dataPath) at --content and persistentDataPath at
// --data through ConfigurePaths.
class Application {
 public:
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string_view path);
  // The read-only package folder of the build.
  static std::string streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string_view path);
  static std::string dataPath();
  static void SetDataPath(std::string_view path);
  static std::string temporaryCachePath();
  static void SetTemporaryCachePath(std::string_view path);
  // Runner set-up: --content is the package (streaming assets and data path), --data the
  // persistent data path. Empty arguments leave a path as it is.
  static void ConfigurePaths(std::string_view contentDir, std::string_view dataDir);

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool isMobilePlatform();  // Android and iOS
  static bool isEditor();
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static std::string version();
  static void SetVersion(std::string_view version);
  static std::string identifier();
  static void SetIdentifier(std::string_view identifier);
  // The installed build's version code (the store's build number); 1 by default.
  static int versionCode();
  static void SetVersionCode(int code);
  static std::string productName();
  static void SetProductName(std::string_view name);
  static std::string companyName();
  static void SetCompanyName(std::string_view name);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool runInBackground();
  static void SetRunInBackground(bool run);

  static bool isPlaying();
  static bool isFocused();
  static bool isPaused();
  static bool isQuitting();

  // Opens a web address with the device's browser: here it is recorded for tests. Only
  // http:// and https:// addresses are taken; anything else (file:, javascript:, intent:, an
  // empty text) is refused with a warning on the engine log and not recorded.
  static bool OpenURL(std::string_view url);
  static std::vector<std::string> openedURLs();
  static void ClearOpenedURLs();

  // Broadcasts OnApplicationQuit to every behaviour, raises `quitting`, saves PlayerPrefs and
  // asks the runtime to stop after the current frame. Later calls do nothing.
  static void Quit(int exitCode = 0);
  static int exitCode();

  // Device events: going to / coming back from the background, and gaining / losing focus.
  // Each change is broadcast to behaviours (OnApplicationPause(bool), OnApplicationFocus(bool));
  // repeating the current state broadcasts nothing.
  static void SimulatePause(bool paused);
  static void SimulateFocus(bool focused);

  // Every engine log line (condition, stack trace — empty here —, type), raised on the main
  // thread: lines logged on other threads arrive at the start of the next frame.
  using LogMessageEvent = base::Event<const std::string&, const std::string&, LogType>;
  static LogMessageEvent& logMessageReceived();
  // Raised by Quit after OnApplicationQuit reached the behaviours.
  static base::Event<>& quitting();

  // Back to the record of a fresh process (tests): the defaults above, nothing opened, not
  // quitting.
  static void ResetForTests();
};

}  // namespace engine

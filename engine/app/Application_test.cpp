/*
 * Tests the application record together with the preferences, device id, screen and quality
 * settings around it. Each test calls static setters or device events, then reads back the record,
 * files in temporary folders, or what a recording behaviour or subscriber collected. That state
 * belongs to the process, and some checks expect defaults nobody set here, such as Android as the
 * platform or an empty list of opened addresses. They hold only if nothing has changed that state
 * beforehand.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/PrefsFile.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Keeps the callbacks in order of arrival. The quit entry also notes whether the preferences file
// exists at that moment, which shows on which side of the save the callback ran.
class AppEventRecorder : public Behaviour {
 public:
  std::vector<std::string> events;
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override {
    events.push_back(std::string("quit:prefs-saved=") +
                     (base::FileExists(PlayerPrefs::filePath()) ? "yes" : "no"));
  }
};

TEST(ApplicationTest, OpenURLTakesOnlyWebAddresses) {
  LogCapture log;
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.org/terms?x=1", true},
      {"http://127.0.0.1:8080/", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.org/file", false},
      {"httpx://example.org", false},
      {"http:example.org", false},
      {"https://", false},
      {"example.org", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
    if (c.opened) expected.emplace_back(c.url);
  }
  // The list must match in order and spelling, so the upper-case address comes back in upper case.
  EXPECT_EQ(Application::openedURLs(), expected);
  // One warning per refusal: 12 cases less 3 accepted makes 9.
  EXPECT_EQ(log.Count(LogType::Warning), std::size(cases) - expected.size());
  // The word occurs in the refused file address, so finding it would mean the log repeats
  // addresses.
  EXPECT_FALSE(log.Contains(LogType::Warning, "passwd"));
}

TEST(ApplicationTest, RunnerPathsAreTrimmedAndPrefsLiveUnderTheDataFolder) {
  base::testing::TempDir content, data;
  // One slash on the first path and two on the second, to show that every trailing slash goes.
  Application::ConfigurePaths(content.path().string() + "/", data.path().string() + "//");
  EXPECT_EQ(Application::streamingAssetsPath(), content.path().string());
  EXPECT_EQ(Application::dataPath(), content.path().string());
  EXPECT_EQ(Application::persistentDataPath(), data.path().string());

  Application::ConfigurePaths("", "");  // nothing given: nothing changes
  EXPECT_EQ(Application::persistentDataPath(), data.path().string());

  PlayerPrefs::SetInt("k", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(base::FileExists(data / ".playerprefs"));
  EXPECT_FALSE(base::FileExists(content / ".playerprefs"));

  // The device id belongs to the data folder: kept there, new for another folder.
  std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(base::ReadAllText(data / ".device-id"), id);
  base::testing::TempDir other;
  // Moving to another folder and back shows that the id follows the current data folder: a new one
  // there, the old one on return. An id cached for the whole process would fail the first of the
  // two checks.
  Application::SetPersistentDataPath(other.path().string());
  EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);
  Application::SetPersistentDataPath(data.path().string());
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST(ApplicationTest, PlatformAndLanguageNamesRoundTrip) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  for (auto name : {"OSXEditor", "WindowsPlayer", "IPhonePlayer", "Android", "LinuxPlayer"}) {
    auto platform = ParseRuntimePlatform(name);
    ASSERT_TRUE(platform) << name;
    EXPECT_EQ(ToString(*platform), name);
  }
  // Names are matched with their case.
  EXPECT_FALSE(ParseRuntimePlatform("android"));
  Application::SetPlatform(*ParseRuntimePlatform("WindowsPlayer"));
  EXPECT_FALSE(Application::isMobilePlatform());

  // Three names begin with "Chinese", so a lookup that matched only the beginning would confuse
  // them.
  for (auto name : {"Chinese", "ChineseSimplified", "ChineseTraditional", "English", "German",
                    "Korean", "Thai", "French", "Japanese", "Unknown"}) {
    auto language = ParseSystemLanguage(name);
    ASSERT_TRUE(language) << name;
    EXPECT_EQ(ToString(*language), name);
  }
}

TEST(ApplicationTest, PauseFocusAndQuitReachBehaviours) {
  base::testing::TempDir data;
  // A fresh folder has no preferences file yet, which the "no" in the quit entry relies on.
  Application::SetPersistentDataPath(data.path().string());
  auto* recorder = GameObject::Create("listener")->AddComponent<AppEventRecorder>();
  int quittingRaised = 0;
  Application::quitting().Subscribe([&] { ++quittingRaised; });

  Application::SimulatePause(true);
  Application::SimulatePause(true);  // already paused: no second event
  EXPECT_TRUE(Application::isPaused());
  Application::SimulatePause(false);
  Application::SimulateFocus(false);
  EXPECT_FALSE(Application::isFocused());
  Application::SimulateFocus(true);

  PlayerPrefs::SetString("LastServer", "7");
  Application::Quit(3);
  // This call carries the default exit code 0; had it any effect, the check for 3 below would
  // fail.
  Application::Quit();  // once only
  // The "no" shows that behaviours hear of the quit before the file is written, so what they set
  // at that point can still be saved.
  EXPECT_EQ(recorder->events,
            (std::vector<std::string>{"pause", "resume", "blur", "focus", "quit:prefs-saved=no"}));
  EXPECT_EQ(quittingRaised, 1);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(Application::exitCode(), 3);
  // Quit only asks for the stop, so the test carries on after it.
  EXPECT_TRUE(Runtime::Instance().stopRequested());
  // Saved after the behaviours had their last word.
  auto saved = PrefsFile::Decode(base::ReadAllText(data / ".playerprefs"));
  ASSERT_TRUE(saved);
  // The value must come back as text although it looks like a number; std::get throws if another
  // type is held.
  EXPECT_EQ(std::get<std::string>(saved->at("LastServer")), "7");
}

TEST(ApplicationTest, LogMessagesReachHandlersOnTheMainThread) {
  LogCapture silence;
  struct Line {
    std::string text;
    LogType type;
    std::thread::id thread;
  };
  std::vector<Line> lines;
  // Declared after lines, so it is destroyed first and the handler's reference to the vector does
  // not outlive it.
  const auto subscription = Application::logMessageReceived().SubscribeScoped(
      [&](const std::string& text, const std::string& stack, LogType type) {
        EXPECT_TRUE(stack.empty());
        lines.push_back({text, type, std::this_thread::get_id()});
        Debug::Log("said inside the handler");  // not fed back
      });
  Debug::LogWarning("careful");
  // The join makes sure the worker has logged before the count is checked. Still finding one line
  // shows that the second is waiting in the queue.
  std::thread([] { Debug::LogError("from a worker"); }).join();
  ASSERT_EQ(lines.size(), 1u);
  // One frame runs the queue and delivers the worker's line, now on this thread.
  Runtime::Instance().Step(1.0f / 60.0f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "careful");
  EXPECT_EQ(lines[0].type, LogType::Warning);
  EXPECT_EQ(lines[1].text, "from a worker");
  EXPECT_EQ(lines[1].type, LogType::Error);
  EXPECT_EQ(lines[1].thread, std::this_thread::get_id());
}

TEST(ScreenTest, OrientationTurnsTheResolution) {
  Screen::SetResolution(1334, 750, true);
  // Portrait puts the shorter side across, so 1334 x 750 reads as 750 x 1334.
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::width(), 750);
  EXPECT_EQ(Screen::height(), 1334);
  Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);  // still portrait
  EXPECT_EQ(Screen::width(), 750);
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::width(), 1334);
  Screen::SetResolution(0, 600, false);  // refused: the mode stays
  // The height of 600 came with a width of 0, and the call is refused as a whole: neither the
  // height nor the windowed mode is taken.
  EXPECT_EQ(Screen::height(), 750);
  EXPECT_TRUE(Screen::fullScreen());
}

TEST(QualitySettingsTest, TextureLimitNeverGoesBelowFullResolution) {
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 0);
  QualitySettings::SetMasterTextureLimit(1);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 1);
  // A negative limit is raised to 0. It is not ignored, or the 1 set before would still be there.
  QualitySettings::SetMasterTextureLimit(-3);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 0);
}

}  // namespace
}  // namespace engine

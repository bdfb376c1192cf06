/*
 * Tests the preference file format, the plain store and the protected store against real files in
 * a temporary folder. Restarts and crashes are played out with forked child processes: a child
 * writes and ends, then the parent or another child reads what reached the disk. The stores are
 * static and shared by the tests of one process, so the fixture gives each test a new data path,
 * which makes a store reload on its next use. Damage is made by editing the files directly.
 */
#include "engine/app/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/PrefsFile.h"
#include "engine/app/ProtectedPrefs.h"
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

// Runs `check` in a fresh child process (a restart of the app on the same data folder) and
// returns what it answered.
bool InFreshProcess(const std::function<bool()>& check) {
  // The child starts with a copy of the parent's memory. A store the parent has already used on
  // this folder therefore counts as loaded in the child too, so a test that wants the child to
  // read the disk must not touch that store in the parent first.
  pid_t pid = fork();
  // _exit skips static destructors and exit handlers, so nothing gets saved on the way out, and
  // the child never returns into the test runner.
  if (pid == 0) _exit(check() ? 0 : 1);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
  // A child ended by a signal has no exit code and counts as false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so dir_ already exists when its path is set.
  void SetUp() override { Application::SetPersistentDataPath(dir_.path().string()); }
  base::testing::TempDir dir_;
  LogCapture log_;
};

TEST(PrefsFileTest, RoundTripsAnyBytesAndExactFloats) {
  // The entries cover the format's special cases: the separators and the backslash in keys and
  // text, bytes that are not UTF-8, an empty key with an empty value, and the extremes of both
  // number kinds.
  PrefsEntries entries{
      {"tab\tnew\nline\\back\rcr", std::string("v\t\n\\\r\xff\xfe end")},
      {"", std::string()},
      {"min", std::int32_t{std::numeric_limits<std::int32_t>::min()}},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"big", std::numeric_limits<float>::max()},
      {"third", 1.0f / 3.0f},
      {"negzero", -0.0f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"\xe4\xb8\xad\xe6\x96\x87", std::string("\xe4\xb8\xad")},
  };
  auto decoded = PrefsFile::Decode(PrefsFile::Encode(entries));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, entries);
  // -0.0f == 0.0f is true, so the comparison above would not notice a lost sign.
  EXPECT_TRUE(std::signbit(std::get<float>(decoded->at("negzero"))));
}

TEST(PrefsFileTest, RejectsAnythingButAWholeStore) {
  std::string good = PrefsFile::Encode({{"a", std::int32_t{1}}, {"b", std::string("x")}});
  ASSERT_TRUE(PrefsFile::Decode(good));
  const char* bad[] = {
      "",
      "orbit-prefs 1\n",                          // no end line: cut short
      "orbit-prefs 1\ni\ta\t1\nend",              // last newline missing
      "orbit-prefs 2\nend\n",                     // unknown version
      "orbit-prefs 1\nx\ta\t1\nend\n",            // unknown kind
      "orbit-prefs 1\ni\ta\t1.5\nend\n",          // not an int
      "orbit-prefs 1\ni\ta\t99999999999\nend\n",  // out of int range
      "orbit-prefs 1\nf\ta\t\nend\n",             // empty number
      "orbit-prefs 1\ns\ta\\q\tx\nend\n",         // unknown escape
      "orbit-prefs 1\ns\ta\tx\\\nend\n",          // dangling escape
      "orbit-prefs 1\ns\ta\tx\ty\nend\n",         // raw tab inside a value
      "orbit-prefs 1\nend\ni\ta\t1\n",            // lines after the end
  };
  for (const char* text : bad) {
    EXPECT_FALSE(PrefsFile::Decode(text)) << text;
  }
  // Cuts exactly the four characters of "end" and its newline. Each remaining line is whole, so
  // only the missing end marker can give the cut away.
  EXPECT_FALSE(PrefsFile::Decode(good.substr(0, good.size() - 4)));
}

TEST_F(PlayerPrefsTest, KindsStayApartAndSettingReplacesTheKind) {
  PlayerPrefs::SetInt("n", 7);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "text");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
  // Reading a key as another kind gives the caller's default.
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);

  // The string takes the place of the int under the same key, so the int read that follows falls
  // back to its default.
  PlayerPrefs::SetString("n", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("n"), "now text");

  PlayerPrefs::DeleteKey("n");
  EXPECT_FALSE(PlayerPrefs::HasKey("n"));
  EXPECT_TRUE(PlayerPrefs::HasKey("f"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("f"));
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartUnsavedOnesDoNot) {
  // Mixes quotes, a newline, a tab, a backslash and a byte that is invalid in UTF-8, so the value
  // survives only if escaping works in both directions.
  const std::string odd = "{\"LanguageType\":\"English\"}\n\ttab\\ \xff";
  // The parent has not used PlayerPrefs on this folder yet, so its reads further down load the
  // file the child wrote.
  ASSERT_TRUE(InFreshProcess([&] {
    PlayerPrefs::SetInt("GraphicLevel", 3);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("GameSetting", odd);
    bool saved = PlayerPrefs::Save();
    PlayerPrefs::SetInt("after-save", 1);  // the process ends without saving again
    return saved;
  }));
  EXPECT_EQ(PlayerPrefs::GetInt("GraphicLevel"), 3);
  // 0.1f has no exact binary form, yet exact equality is right here: the file holds the shortest
  // text that parses back to the same float.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("GameSetting"), odd);
  EXPECT_FALSE(PlayerPrefs::HasKey("after-save"));
  EXPECT_EQ(PlayerPrefs::filePath(), dir_ / ".playerprefs");
}

TEST_F(PlayerPrefsTest, ACrashDuringSaveLeavesTheLastCompleteFile) {
  // Large enough that a kill often lands inside a write; many kills at spread-out moments.
  constexpr int kKeys = 2000;
  // 2000 values of 200 characters give more than 400,000 bytes per save.
  constexpr int kValueSize = 200;
  // Runs 25 children, killed after 2, 4 and so on up to 50 ms. They share one folder, so a later
  // child starts from the file an earlier one left.
  for (int delayMs = 2; delayMs <= 50; delayMs += 2) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Has no exit: the child leaves this loop only through the kill below.
      for (int generation = 1;; ++generation) {
        for (int k = 0; k < kKeys; ++k) {
          // The fill letter follows from the generation: 1 gives 'b', 25 gives 'z' and 26 gives
          // 'a' again. The parent can thus work out the expected text from the stored number.
          PlayerPrefs::SetString("key" + std::to_string(k),
                                 std::string(kValueSize, 'a' + generation % 26));
        }
        // Stored before the same Save as the keys, so a complete file carries one generation
        // throughout.
        PlayerPrefs::SetInt("generation", generation);
        PlayerPrefs::Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    // Reaps the child, which also guarantees that it has stopped writing before the file is read.
    waitpid(pid, nullptr, 0);

    auto text = base::TryReadAllText(dir_ / ".playerprefs");
    if (!text) continue;  // killed before the first save finished: no file is fine
    auto entries = PrefsFile::Decode(*text);
    ASSERT_TRUE(entries) << "a killed save left a damaged file";
    int generation = std::get<std::int32_t>(entries->at("generation"));
    std::string expected(kValueSize, 'a' + generation % 26);
    // The 2000 text keys plus "generation" make 2001 entries.
    ASSERT_EQ(entries->size(), static_cast<std::size_t>(kKeys + 1));
    for (const auto& [key, value] : *entries) {
      if (key != "generation") {
        // One value with another letter would mean the file mixes two saves.
        ASSERT_EQ(std::get<std::string>(value), expected) << key;
      }
    }
  }
}

TEST_F(PlayerPrefsTest, ADamagedFileReadsAsEmptyAndIsReplacedOnSave) {
  // The last line has no newline and the end marker is absent, as in a file cut off while being
  // written.
  base::WriteAllText(dir_ / ".playerprefs", "orbit-prefs 1\ni\tcut\t1");
  // This first access loads the file, and so has to come before the check for the warning.
  EXPECT_FALSE(PlayerPrefs::HasKey("cut"));
  EXPECT_TRUE(log_.Contains(LogType::Warning, "damaged"));
  PlayerPrefs::SetInt("fresh", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  auto entries = PrefsFile::Decode(base::ReadAllText(dir_ / ".playerprefs"));
  ASSERT_TRUE(entries);
  // Only "fresh" is there: nothing was salvaged from the damaged text.
  EXPECT_EQ(entries->size(), 1u);
}

TEST_F(PlayerPrefsTest, AFailedSaveReportsAndKeepsTheChanges) {
  base::CreateDirectories(dir_ / "blocked");
  Application::SetPersistentDataPath((dir_ / "blocked").string());
  // Loads the store while the folder is still empty, so the obstacle made next is met by the save
  // alone.
  PlayerPrefs::SetInt("k", 1);
  // A folder where the file should be makes the rename fail, even for root.
  base::CreateDirectories(dir_ / "blocked" / ".playerprefs" / "x");
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(log_.Count(LogType::Error), 1u);
  base::DeleteRecursive(dir_ / "blocked" / ".playerprefs");
  // Works without setting the value again, because the failed save left the store marked as
  // changed. Had the mark been cleared, Save would return true without writing, and the read below
  // would find no file.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PrefsFile::Decode(base::ReadAllText(dir_ / "blocked" / ".playerprefs")));
}

TEST_F(PlayerPrefsTest, MovingTheDataPathSavesToTheOldFolderAndLoadsTheNewOne) {
  PlayerPrefs::SetInt("where", 1);
  base::testing::TempDir other;
  Application::SetPersistentDataPath(other.path().string());
  // This call does the move: the store sees the new path, writes "where" to the old folder, then
  // loads the new, empty one.
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  Application::SetPersistentDataPath(dir_.path().string() + "/");
  // The store dropped its entries on the first move, so the 1 can only come from the file in the
  // old folder.
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

// Adds nothing to the fixture; it only groups these tests under their own suite name.
class ProtectedPrefsTest : public PlayerPrefsTest {};

TEST_F(ProtectedPrefsTest, SecretsRoundTripAcrossARestartAndAreNotReadableInTheFile) {
  const std::string secret = "pa55-w0rd-\xe5\xaf\x86";
  ASSERT_TRUE(InFreshProcess([&] {
    // SetString saves by itself, so the child can end without a Save call.
    ProtectedPrefs::SetString("Password", secret);
    return true;
  }));
  EXPECT_TRUE(ProtectedPrefs::HasKey("Password"));
  EXPECT_EQ(ProtectedPrefs::GetString("Password"), secret);

  std::string onDisk = base::ReadAllText(ProtectedPrefs::filePath());
  EXPECT_EQ(onDisk.find("pa55"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(ProtectedPrefs::keyFilePath().c_str(), &st), 0);
  // The permissions come from the temporary file and stay with it when it gets its final name.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The key is stored as 32 raw bytes, with no header or text encoding.
  EXPECT_EQ(st.st_size, 32);
  EXPECT_FALSE(PlayerPrefs::HasKey("Password"));  // a separate store

  ProtectedPrefs::DeleteKey("Password");
  EXPECT_FALSE(ProtectedPrefs::HasKey("Password"));
  EXPECT_TRUE(InFreshProcess([] { return !ProtectedPrefs::HasKey("Password"); }));
  for (const auto& entry : log_.entries()) EXPECT_EQ(entry.message.find("pa55"), std::string::npos);
}

TEST_F(ProtectedPrefsTest, TamperedMovedOrForeignValuesReadAsAbsent) {
  // Edits entries through the file format and writes a well-formed file back, so a later failure
  // is due to the value and not to a damaged store. A failed ASSERT in here leaves only the
  // lambda, not the test.
  auto rewrite = [&](const std::function<void(PrefsEntries&)>& edit) {
    auto entries = PrefsFile::Decode(base::ReadAllText(dir_ / ".protectedprefs"));
    ASSERT_TRUE(entries);
    edit(*entries);
    base::WriteAllText(dir_ / ".protectedprefs", PrefsFile::Encode(*entries));
  };
  // This process only edits the files; every read is a fresh start of the app.
  ASSERT_TRUE(InFreshProcess([] {
    ProtectedPrefs::SetString("token", "abc");
    ProtectedPrefs::SetString("other", "xyz");
    return true;
  }));

  // One changed character of the sealed text.
  rewrite([](PrefsEntries& e) {
    auto& text = std::get<std::string>(e.at("token"));
    // Swaps in another valid base64 character, so decoding still works and the rejection comes
    // from the AES-GCM check. Choosing between 'A' and 'B' ensures the text really changes.
    text[10] = text[10] == 'A' ? 'B' : 'A';
  });
  EXPECT_TRUE(InFreshProcess([] {
    return !ProtectedPrefs::HasKey("token") && ProtectedPrefs::GetString("token", "-") == "-" &&
           ProtectedPrefs::GetString("other") == "xyz";
  }));

  // A valid value copied under another key.
  rewrite([](PrefsEntries& e) { e.insert_or_assign("token", e.at("other")); });
  EXPECT_TRUE(InFreshProcess([] { return !ProtectedPrefs::HasKey("token"); }));

  // Not base64, and not a string at all.
  rewrite([](PrefsEntries& e) {
    e.insert_or_assign("token", std::string("!!"));
    e.insert_or_assign("other", std::int32_t{5});
  });
  EXPECT_TRUE(InFreshProcess(
      [] { return !ProtectedPrefs::HasKey("token") && !ProtectedPrefs::HasKey("other"); }));

  // The file of another install (sealed under its own key) opens nowhere else.
  base::testing::TempDir foreign;
  // The child switches to the other folder before its first use of the store, so a separate key is
  // created there.
  EXPECT_TRUE(InFreshProcess([&] {
    Application::SetPersistentDataPath(foreign.path().string());
    ProtectedPrefs::SetString("token", "foreign");
    return ProtectedPrefs::HasKey("token");
  }));
  // Copies the sealed values without their key; this folder keeps the key its own first child
  // made.
  base::WriteAllText(dir_ / ".protectedprefs", base::ReadAllText(foreign / ".protectedprefs"));
  EXPECT_TRUE(InFreshProcess([] { return !ProtectedPrefs::HasKey("token"); }));

  // A damaged install key: what it sealed is lost, new values work and last.
  EXPECT_TRUE(InFreshProcess([] {
    ProtectedPrefs::SetString("before", "1");
    return true;
  }));
  // Five bytes instead of 32, so the length check rejects the key.
  base::WriteAllText(dir_ / ".install.key", "short");
  EXPECT_TRUE(InFreshProcess([] {
    LogCapture log;
    // Opening "before" needs the key, which triggers the warning and the replacement of the key
    // file; the value then fails to open under the new key.
    bool lost = !ProtectedPrefs::HasKey("before");
    ProtectedPrefs::SetString("after", "2");
    return lost && log.Contains(LogType::Warning, "install key");
  }));
  // A further process must find the replacement key on disk, not just in the memory of the one
  // that made it.
  EXPECT_TRUE(InFreshProcess([] { return ProtectedPrefs::GetString("after") == "2"; }));
}

}  // namespace
}  // namespace engine

#pragma once
// What tests of every folder share: a fresh folder under the system temp folder for one test,
// removed with everything in it when the object goes away, and waits bounded in real time.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace base::testing {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "orbit-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Runs `between` until `done` holds (true) or `limit` of real time has passed (false): a wait on
// what other threads deliver, bounded in time rather than in a count of tries, so it holds on a
// loaded machine.
template <class Done, class Between>
bool WaitFor(Done&& done, std::chrono::steady_clock::duration limit, Between&& between) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    between();
  }
  return true;
}

// WaitFor with a millisecond of real time between looks.
template <class Done>
bool Eventually(Done&& done, std::chrono::steady_clock::duration limit) {
  return WaitFor(done, limit, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

}  // namespace base::testing

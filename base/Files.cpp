#include "base/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <fstream>
#include <random>

namespace base {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error = errno) {
  throw IoError(what + " '" + path.string() + "': " + std::strerror(error), path);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

template <class Container>
Container ReadAll(const fs::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) Fail("Cannot open", path);
  Container out;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read", path);
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

void WriteAllTo(int fd, const fs::path& path, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write", path);
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
}

void WriteWithFlags(const fs::path& path, const void* data, size_t size, int flags) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644));
  if (fd.get() < 0) Fail("Cannot open", path);
  WriteAllTo(fd.get(), path, data, size);
  if (::close(fd.release()) != 0) Fail("Cannot close", path);
}

std::string TempSuffix() {
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  static const char* alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s = ".tmp-";
  for (int i = 0; i < 10; ++i) s.push_back(alphabet[engine() % 36]);
  return s;
}

}  // namespace

std::string ReadAllText(const fs::path& path) { return ReadAll<std::string>(path); }
std::vector<uint8_t> ReadAllBytes(const fs::path& path) { return ReadAll<std::vector<uint8_t>>(path); }

std::optional<std::string> TryReadAllText(const fs::path& path) {
  try {
    return ReadAllText(path);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

void WriteAllText(const fs::path& path, std::string_view text) {
  WriteWithFlags(path, text.data(), text.size(), O_TRUNC);
}

void WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes) {
  WriteWithFlags(path, bytes.data(), bytes.size(), O_TRUNC);
}

void AppendAllText(const fs::path& path, std::string_view text) {
  WriteWithFlags(path, text.data(), text.size(), O_APPEND);
}

void WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, FileSync sync) {
  WriteFileAtomicChunked(path, bytes, bytes.size(), sync);
}

void WriteFileAtomicChunked(const fs::path& path, std::span<const uint8_t> bytes, size_t chunkSize, FileSync sync) {
  if (chunkSize == 0) chunkSize = bytes.size();
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  fs::path temp = path;
  temp += TempSuffix();
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) Fail("Cannot create", temp);
  try {
    for (size_t at = 0; at < bytes.size(); at += chunkSize)
      WriteAllTo(fd.get(), temp, bytes.data() + at, std::min(chunkSize, bytes.size() - at));
    if (sync == FileSync::Synced && ::fsync(fd.get()) != 0) Fail("Cannot flush", temp);
    if (sync == FileSync::DataOnly && ::fdatasync(fd.get()) != 0) Fail("Cannot flush", temp);
    if (::close(fd.release()) != 0) Fail("Cannot close", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) Fail("Cannot replace", path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  if (sync != FileSync::Synced) return;
  // The rename is durable only once the folder entry is on disk too.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

void WriteFileAtomic(const fs::path& path, std::string_view text, FileSync sync) {
  WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), sync);
}

std::optional<fs::path> SafeJoin(const fs::path& root, std::string_view name) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path out = root;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    std::string_view segment = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment.empty() || segment == "..") return std::nullopt;
    if (segment != ".") out /= std::string(segment);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (out == root) return std::nullopt;  // "." alone names the root itself, not an entry in it
  return out;
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void CreateDirectories(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) Fail("Cannot create folder", path, ec.value());
}

bool DeleteRecursive(const fs::path& path) {
  std::error_code ec;
  auto removed = fs::remove_all(path, ec);
  if (ec) Fail("Cannot delete", path, ec.value());
  return removed > 0;
}

bool DeleteFile(const fs::path& path) {
  std::error_code ec;
  bool removed = fs::remove(path, ec);
  if (ec) Fail("Cannot delete", path, ec.value());
  return removed;
}

std::vector<fs::path> ListFiles(const fs::path& folder, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (recursive) {
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) out.push_back(it->path());
  } else {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) out.push_back(it->path());
  }
  if (ec) Fail("Cannot list", folder, ec.value());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<fs::path> ListDirectories(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory()) out.push_back(it->path());
  if (ec) Fail("Cannot list", folder, ec.value());
  std::sort(out.begin(), out.end());
  return out;
}

int64_t FileSize(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) Fail("Cannot stat", path, ec.value());
  return static_cast<int64_t>(size);
}

}  // namespace base

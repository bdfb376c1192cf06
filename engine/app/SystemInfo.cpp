#include "engine/app/SystemInfo.h"

#include <filesystem>
#include <optional>
#include <thread>

#include "base/Crypto.h"
#include "base/Files.h"
#include "engine/app/Application.h"
#include "engine/app/Guarded.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

struct DeviceState {
  std::optional<std::string> idOverride;
  std::filesystem::path idRoot;
  std::string id;
  std::string model = "Orbit Virtual Phone";
  std::string name = "orbit-device";
  std::string os = "Android OS 13 / API-33";
  int memory = 4096;
  std::string graphics = "Null Device";
  DeviceType type = DeviceType::Handheld;
  int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

Guarded<DeviceState>& State() {
  static Guarded<DeviceState> state;
  return state;
}

bool IsDeviceId(std::string_view text) {
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string LoadOrMakeId(const std::filesystem::path& root) {
  auto path = root / ".device-id";
  if (auto text = base::TryReadAllText(path); text && IsDeviceId(*text)) return *text;
  std::string id = base::ToHex(base::SecureRandomBytes(16));
  try {
    base::CreateDirectories(root);
    base::WriteFileAtomic(path, id);
  } catch (const std::exception& e) {
    // Still usable for this run; the next one makes another.
    Debug::LogWarning(std::string("Device id could not be stored: ") + e.what());
  }
  return id;
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  std::filesystem::path root = Application::persistentDataPath();
  return State().Write([&](DeviceState& s) {
    if (s.idOverride) return *s.idOverride;
    if (s.id.empty() || s.idRoot != root) {
      s.id = LoadOrMakeId(root);
      s.idRoot = root;
    }
    return s.id;
  });
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string_view id) {
  State().Set(&DeviceState::idOverride, std::optional<std::string>(id));
}

std::string SystemInfo::deviceModel() { return State().Get(&DeviceState::model); }
void SystemInfo::SetDeviceModel(std::string_view model) {
  State().Set(&DeviceState::model, std::string(model));
}
std::string SystemInfo::deviceName() { return State().Get(&DeviceState::name); }
void SystemInfo::SetDeviceName(std::string_view name) {
  State().Set(&DeviceState::name, std::string(name));
}
std::string SystemInfo::operatingSystem() { return State().Get(&DeviceState::os); }
void SystemInfo::SetOperatingSystem(std::string_view os) {
  State().Set(&DeviceState::os, std::string(os));
}
int SystemInfo::systemMemorySize() { return State().Get(&DeviceState::memory); }
void SystemInfo::SetSystemMemorySize(int megabytes) {
  State().Set(&DeviceState::memory, megabytes);
}
std::string SystemInfo::graphicsDeviceName() { return State().Get(&DeviceState::graphics); }
void SystemInfo::SetGraphicsDeviceName(std::string_view name) {
  State().Set(&DeviceState::graphics, std::string(name));
}
DeviceType SystemInfo::deviceType() { return State().Get(&DeviceState::type); }
void SystemInfo::SetDeviceType(DeviceType type) { State().Set(&DeviceState::type, type); }
int SystemInfo::processorCount() { return State().Get(&DeviceState::processors); }
void SystemInfo::SetProcessorCount(int count) { State().Set(&DeviceState::processors, count); }

}  // namespace engine

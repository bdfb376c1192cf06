#pragma once

#include <string>
#include <string_view>

#include "engine/render/Graphics.h"

namespace engine {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// The device description: a settable record. deviceUniqueIdentifier is 32 lower-case hex
// digits made once per persistent data path and kept there in ".device-id", so it stays the
// same across restarts of one install and differs between installs.
class SystemInfo {
 public:
  static std::string deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string_view id);  // overrides the stored one
  static std::string deviceModel();
  static void SetDeviceModel(std::string_view model);
  static std::string deviceName();
  static void SetDeviceName(std::string_view name);
  static std::string operatingSystem();
  static void SetOperatingSystem(std::string_view os);
  static int systemMemorySize();  // MB
  static void SetSystemMemorySize(int megabytes);
  static std::string graphicsDeviceName();
  static void SetGraphicsDeviceName(std::string_view name);
  // The drawing device's API (the render layer's GL keeps it; OpenGLES3 unless set).
  static GraphicsDeviceType graphicsDeviceType() { return GL::deviceType(); }
  static void SetGraphicsDeviceType(GraphicsDeviceType type) { GL::SetDeviceType(type); }
  static DeviceType deviceType();  // Handheld unless set
  static void SetDeviceType(DeviceType type);
  static int processorCount();
  static void SetProcessorCount(int count);
};

}  // namespace engine

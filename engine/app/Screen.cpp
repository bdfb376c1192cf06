#include "engine/app/Screen.h"

#include <utility>

#include "engine/app/Guarded.h"
#include "engine/render/ScreenSize.h"

namespace engine {
namespace {

struct ScreenState {
  Resolution resolution{1334, 750, 60};
  float dpi = 326.0f;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool fullScreen = true;
  int sleepTimeout = SleepTimeout::SystemSetting;
};

Guarded<ScreenState>& State() {
  static Guarded<ScreenState> state;
  return state;
}

bool IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// Cameras below this layer lay their pixel rectangles on this screen. Installed with this file,
// which any program that changes the screen links; without it both sides read 1334 × 750.
const bool kProvidesScreenSize = (ScreenSize::SetProvider([] {
  return State().Read([](auto& s) { return ScreenSize::Size{s.resolution.width, s.resolution.height}; });
}), true);

}  // namespace

int Screen::width() {
  return State().Read([](auto& s) { return s.resolution.width; });
}
int Screen::height() {
  return State().Read([](auto& s) { return s.resolution.height; });
}
float Screen::dpi() {
  return State().Read([](auto& s) { return s.dpi; });
}
ScreenOrientation Screen::orientation() {
  return State().Read([](auto& s) { return s.orientation; });
}
bool Screen::fullScreen() {
  return State().Read([](auto& s) { return s.fullScreen; });
}
Resolution Screen::currentResolution() {
  return State().Read([](auto& s) { return s.resolution; });
}
int Screen::sleepTimeout() {
  return State().Read([](auto& s) { return s.sleepTimeout; });
}

void Screen::SetDpi(float dpi) {
  State().Write([&](auto& s) { s.dpi = dpi; });
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  State().Write([&](auto& s) {
    auto& r = s.resolution;
    if ((IsPortrait(orientation) && r.width > r.height) ||
        (IsLandscape(orientation) && r.height > r.width)) {
      std::swap(r.width, r.height);
    }
    s.orientation = orientation;
  });
}

void Screen::SetFullScreen(bool fullScreen) {
  State().Write([&](auto& s) { s.fullScreen = fullScreen; });
}

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
  if (width <= 0 || height <= 0) return;  // the display keeps its mode, as a device would
  State().Write([&](auto& s) {
    s.resolution.width = width;
    s.resolution.height = height;
    if (refreshRate > 0) s.resolution.refreshRate = refreshRate;
    s.fullScreen = fullScreen;
  });
}

void Screen::SetSleepTimeout(int timeout) {
  State().Write([&](auto& s) { s.sleepTimeout = timeout; });
}

}  // namespace engine

#pragma once

#include <vector>

namespace engine {

enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  Landscape = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

// The display of the headless device: a settable record. Defaults are a landscape phone.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetDpi(float dpi);
  static ScreenOrientation orientation();
  // A fixed orientation swaps width and height when it turns between portrait and landscape.
  static void SetOrientation(ScreenOrientation orientation);
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
  static Resolution currentResolution();
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
};

}  // namespace engine

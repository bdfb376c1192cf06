#pragma once

#include <functional>

namespace engine {

// The screen size that cameras lay their pixel rectangles on. The application layer above owns
// the screen record and installs itself here as the provider; without one the size is the
// application's default landscape phone screen, 1334 × 750.
class ScreenSize {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    using Provider = std::function<Size()>;

    // Null restores the default.
    static void SetProvider(Provider provider);
    static Size Get();
    static int width() { return Get().width; }
    static int height() { return Get().height; }
};

}  // namespace engine

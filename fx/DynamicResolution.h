#pragma once
// The dynamic-resolution component's render size: the device tool hands it the maximum size after
// every resolution change, and the current size is that scaled by ScaleRatio.
#include "engine/core/Behaviour.h"

class DynamicResolution : public engine::Behaviour {
public:
    static float ScaleRatio;

    void Awake() override;
    void OnDestroy() override;

    // Starting and maximum size; the current size becomes ScaleRatio × each, truncated to whole
    // pixels, and the resized flag is cleared.
    static void SetMaxSize(int width, int height);
    static bool resized();
    static DynamicResolution* Inst();
    static int maxWidth();
    static int maxHeight();
    static int startWidth();
    static int startHeight();
    static int currentWidth();
    static int currentHeight();
};

#pragma once
// The dynamic-resolution component's render size: the device tool hands it the maximum size after
// every resolution change, and the current size is that scaled by ScaleRatio.
#include "engine/core/Behaviour.h"

class DynamicResolution : public engine::Behaviour {
public:
    static float ScaleRatio;

    // Settings of the evaluation; this component keeps them for the scripts and acts on none.
    bool EnableText = false;
    bool DisableResolutionChangesAndEvaluation = false;
    float StartingRatioOverride = 0.0f;
    bool StaticResolution = false;
    bool BasedOnSceneAvg = false;
    bool InvokeRecursively = false;
    bool OnlyOnSceneChange = false;
    float InferiorFpsLimit = 0.0f;
    float SuperiorFpsLimit = 0.0f;
    bool PrintLog = false;
    float RegimePeriod = 0.0f;
    float AvgFpsStartPeriod = 0.0f;
    float fpsMeasurePeriod = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    // A new scene starts from the starting size: current = ScaleRatio × it, resized cleared.
    void SceneChange();
    // The component stops (is disabled).
    void Stop();
    // The component goes.
    void Destroy();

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

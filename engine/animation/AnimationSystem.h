#pragma once

#include "engine/animation/LiveComponents.h"

namespace engine {

class Animation;
class Animator;

// The frame hooks that advance animation: legacy players and animators after Update (scaled time,
// or unscaled for animators that ask), animators in physics mode after each fixed step.
class AnimationSystem {
public:
    static LiveComponents<Animation>& animations();
    static LiveComponents<Animator>& animators();
    // Installs the hooks once; every animation component calls it when made.
    static void EnsureHooks();
};

}  // namespace engine

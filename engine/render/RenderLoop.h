#pragma once

#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class TrailRenderer;

// The render side of the frame: after LateUpdate, particle systems advance, trails sample their
// objects, then every enabled camera renders in depth order and renderers learn whether a camera
// saw them. The hook is added to the runtime when the first participant registers.
class RenderLoop {
public:
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    static void Add(ParticleSystem* p);
    static void Remove(ParticleSystem* p);

    static const std::vector<Renderer*>& renderers();
    static const std::vector<ParticleSystem*>& particleSystems();

    // One pass as the frame runs it; tests and the runner may call it directly.
    static void RunFrame();

private:
    static void EnsureHook();
};

}  // namespace engine

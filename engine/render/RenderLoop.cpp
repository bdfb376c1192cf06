/*
 * Keeps the process-wide lists of live renderers and particle systems and runs the render pass
 * over them. The first Add hooks RunFrame into the runtime's AfterLateUpdate phase; participants
 * then add and remove themselves. RunFrame works on copies of the lists, and its result for
 * renderers is the visible flag, cleared first and then raised by the cameras.
 */
#include "engine/render/RenderLoop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Lists {
    std::vector<Renderer*> renderers;
    std::vector<ParticleSystem*> particles;
    bool hooked = false;
};

// Built on first use, so registration works whatever order other static objects are set up in.
Lists& L() {
    static Lists lists;
    return lists;
}

}  // namespace

void RenderLoop::EnsureHook() {
    // Without this flag every Add would install another hook, and the frame would run several
    // times.
    if (L().hooked) return;
    L().hooked = true;
    Runtime::Instance().AddHook(Phase::AfterLateUpdate, [] { RunFrame(); });
}

void RenderLoop::Add(Renderer* r) {
    EnsureHook();
    L().renderers.push_back(r);
}

void RenderLoop::Remove(Renderer* r) { std::erase(L().renderers, r); }

void RenderLoop::Add(ParticleSystem* p) {
    EnsureHook();
    L().particles.push_back(p);
}

void RenderLoop::Remove(ParticleSystem* p) { std::erase(L().particles, p); }

const std::vector<Renderer*>& RenderLoop::renderers() { return L().renderers; }
const std::vector<ParticleSystem*>& RenderLoop::particleSystems() { return L().particles; }

void RenderLoop::RunFrame() {
    // Snapshots: callbacks below may add or destroy participants; destroyed ones stay allocated
    // until the end of the frame and are skipped.
    const std::vector<ParticleSystem*> particles = L().particles;
    for (ParticleSystem* ps : particles) {
        if (!ps->IsDestroyed()) ps->Advance(ps->FrameDeltaTime());
    }
    // Copied only after the particle systems have advanced, so renderers added during that step
    // still take part in this frame.
    const std::vector<Renderer*> renderers = L().renderers;
    const double now = Time::timeAsDouble();
    for (Renderer* r : renderers) {
        if (auto* trail = dynamic_cast<TrailRenderer*>(r); trail != nullptr && !trail->IsDestroyed()) trail->Sample(now);
    }

    std::vector<Camera*> cameras = Camera::allCameras();
    // Lowest depth renders first; the stable sort keeps cameras of equal depth in their listed
    // order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Renderer* r : renderers) {
        if (!r->IsDestroyed()) r->SetVisible(false);
    }
    for (Camera* cam : cameras) {
        // Tested here rather than before the loop, because an earlier camera's Render may have
        // disabled or destroyed this one.
        if (cam->IsDestroyed() || !cam->isActiveAndEnabled()) continue;
        cam->Render();
        for (Renderer* r : renderers) {
            // One camera seeing the renderer is enough, so one already marked visible needs no
            // further bounds test.
            if (r->IsDestroyed() || r->isVisible() || !r->ShouldDraw()) continue;
            const int layer = r->gameObject()->layer();
            // Layer 5 gives 1 << 5 = 32; a mask of 288 (256 + 32) holds that bit, while a mask of
            // 256 skips the renderer.
            if ((cam->cullingMask() & (1 << layer)) == 0) continue;
            if (cam->IsVisible(r->bounds())) r->SetVisible(true);
        }
    }
}

}  // namespace engine

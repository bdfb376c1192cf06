/*
 * Carries a tap from the screen into the scene and holds two helpers for its characters.
 * TapPassesUI decides whether a touch may go through, RayCamera finds the camera, and CastTap
 * turns the point into sorted hits. ReleaseCharacter and RandomNavPoint stand apart from that
 * path.
 */
#include "world/scenes/SceneTaps.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/app/Screen.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "fx/Geometry.h"
#include "ui/input/gestures/Gesmo.h"
#include "world/cameras/CameraModule.h"
#include "world/characters/PlayerMoveController.h"
#include "world/scenes/SceneDollBase.h"

namespace scenes {

engine::Camera* RayCamera(engine::Ref<engine::Camera>& cache) {
    if (engine::Camera* known = cache.get()) return known;
    engine::Camera* cam = nullptr;
    if (CameraModule* module = CameraModule::Find()) cam = module->GetCamera();
    if (cam == nullptr) cam = engine::Camera::main();
    // A null result is stored too, but it does not count as known, so the next call searches
    // again.
    cache = cam;
    return cam;
}

bool TapPassesUI(bool onUI, bool uiObjectUnder, engine::Vector2 at, float areaWidth, float areaHeight) {
    if (!onUI) return true;
    // The area is given as fractions of the screen: 0.5 on a width of 1000 lets x through below
    // 500, and 500 itself is refused.
    return at.x < areaWidth * static_cast<float>(engine::Screen::width()) &&
           at.y < areaHeight * static_cast<float>(engine::Screen::height()) && !uiObjectUnder;
}

bool TapPassesUI(const GesmoAbstractGestureRecognizer& tap, float areaWidth, float areaHeight) {
    return TapPassesUI(tap.isOnUI, tap.isOnUI_Obj.get() != nullptr, tap.touchLocation(), areaWidth, areaHeight);
}

std::vector<engine::RaycastHit> CastTap(engine::Camera* camera, engine::Vector2 screenPoint, engine::Ray& ray) {
    // Without a camera the caller's ray is left as it was.
    if (camera == nullptr) return {};
    ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray, 1000.0f, engine::Physics::AllLayers);
    // RaycastAll promises no order, so the hits are sorted here; equal ones keep the order they
    // came in.
    std::stable_sort(hits.begin(), hits.end(), RayHitComparer::Comparer());
    return hits;
}

void ReleaseCharacter(SceneDollBase& scene, PlayerMoveController* ctrl, bool delayed) {
    if (ctrl == nullptr) return;
    // Copied before the release, which may take the object with it. The name already carries the
    // doll suffix, hence the false passed to RemoveDoll.
    const std::string name = ctrl->gameObject()->name();
    ctrl->Release(delayed);
    scene.RemoveDoll(name, false, true);
}

std::pair<bool, engine::Vector3> RandomNavPoint(const engine::Vector3& centre, float radius) {
    for (int i = 0; i < 30; ++i) {
        const base::RandomPoint3 p = base::Random::Default().InsideUnitSphere();
        engine::NavMeshHit hit;
        // The sample may move a point by up to 1 unit, so with a radius of 5 the result can lie up
        // to 6 from the centre.
        if (engine::NavMesh::SamplePosition(centre + engine::Vector3(p.x, p.y, p.z) * radius, hit, 1.0f,
                                            engine::NavMesh::AllAreas)) {
            return {true, hit.position};
        }
    }
    // After 30 misses the centre comes back unchecked against the mesh, so callers must look at
    // the flag.
    return {false, centre};
}

}  // namespace scenes

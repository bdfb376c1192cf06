#pragma once
// What the social scenes share: the ray camera, the screen corner where taps over the UI still
// reach the scene, the 1000-unit ray with its hits nearest first, a character's removal, and
// navigation points sought near a centre.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

class GesmoAbstractGestureRecognizer;
class PlayerMoveController;
class SceneDollBase;

namespace scenes {

// The camera module's camera, else the main camera; looked up once and kept in `cache`.
engine::Camera* RayCamera(engine::Ref<engine::Camera>& cache);
// A tap over the UI reaches the scene only inside the lower-left area with no UI object under it.
bool TapPassesUI(bool onUI, bool uiObjectUnder, engine::Vector2 at, float areaWidth, float areaHeight);
bool TapPassesUI(const GesmoAbstractGestureRecognizer& tap, float areaWidth, float areaHeight);
// Every hit of the ray through the screen point, nearest first.
std::vector<engine::RaycastHit> CastTap(engine::Camera* camera, engine::Vector2 screenPoint, engine::Ray& ray);
// The character's controller is released (its bubbles late when delayed) and its doll removed by
// the doll object's name, released now; nothing for no controller.
void ReleaseCharacter(SceneDollBase& scene, PlayerMoveController* ctrl, bool delayed);
// Up to 30 random points within `radius` of the centre sampled on the mesh within 1.
std::pair<bool, engine::Vector3> RandomNavPoint(const engine::Vector3& centre, float radius);

}  // namespace scenes

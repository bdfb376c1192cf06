/*
 * Moves an object between two others by asking the concrete tween for both end points at each
 * sample and interpolating between them. Since the ends are fetched anew each time, a moving end
 * object is tracked during the flight. The start functions share one setup helper and differ in
 * when an instant run is ended and in whether the start point is stored or read live.
 */
#include "runtime/tweens/FollowTweens.h"

#include "engine/render/Camera.h"
#include "runtime/RuntimeHooks.h"

namespace uTools {

using engine::Vector3;

void uTweenObjectBase::ApplyFactor(float v, bool) {
    Vector3 start, end;
    // Destroyed end objects or a missing camera leave the object where it is.
    if (!Ends(start, end)) return;
    // The factor is not clamped, so an easing that passes 1 carries the object beyond the end.
    SetWorldValue(start + (end - start) * v);
}

uTweenGameObjectTranslate* uTweenGameObjectTranslate::Begin(engine::GameObject* go, engine::GameObject* from,
                                                            engine::GameObject* to, float duration, float delay) {
    auto* tw = BeginFollow<uTweenGameObjectTranslate>(go, from, to, duration, delay, false);
    if (tw == nullptr) return nullptr;
    // Must come before EndIfInstant, which is why BeginFollow is told not to finish the run
    // itself. With a null from, the field keeps the value it already had.
    if (from != nullptr) tw->startPosition_ = from->transform()->position();
    tw->EndIfInstant(duration);
    return tw;
}

// Only the end object has to be alive; the start was copied in Begin, so from may move or vanish
// meanwhile.
bool uTweenGameObjectTranslate::Ends(Vector3& start, Vector3& end) {
    engine::GameObject* toObj = to().get();
    if (toObj == nullptr) return false;
    start = startPosition_;
    end = toObj->transform()->position();
    return true;
}

uTweenGameObjectTranslatePosToScreen* uTweenGameObjectTranslatePosToScreen::Begin(engine::GameObject* go,
                                                                                  engine::GameObject* from,
                                                                                  engine::GameObject* to,
                                                                                  float duration, float delay) {
    return BeginFollow<uTweenGameObjectTranslatePosToScreen>(go, from, to, duration, delay, true);
}

bool uTweenObjectBase::ScreenEnds(Vector3& start, Vector3& end) const {
    engine::GameObject* fromObj = from().get();
    engine::GameObject* toObj = to().get();
    engine::Camera* mainCamera = engine::Camera::main();
    if (fromObj == nullptr || toObj == nullptr || mainCamera == nullptr) return false;
    const Vector3 anchor = toObj->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
    const Vector3 screen = mainCamera->WorldToScreenPoint(anchor);
    // Without a UI camera the raw screen point serves as the world position.
    engine::Camera* uiCamera = RuntimeHooks::uiCamera();
    end = uiCamera != nullptr ? uiCamera->ScreenToWorldPoint(screen) : screen;
    // Read at each sample, so here a moving start object shifts the whole line of flight.
    start = fromObj->transform()->position();
    return true;
}

uTweenGameObject* uTweenGameObject::Begin(engine::GameObject* go, engine::GameObject* from, engine::GameObject* to,
                                          float duration, float delay) {
    return BeginFollow<uTweenGameObject>(go, from, to, duration, delay, true);
}

}  // namespace uTools

/*
 * Moves the element with the pointer and tells scripts when the collider under the pointer
 * changes. Begin-drag records the pointer in viewport coordinates and the element's anchored
 * position. Each drag step places the element from those two values, then sweeps through the
 * camera RayCamera picks and compares the hit with the one kept from the last step. End-drag
 * empties that kept hit, and the steps rely on a begin-drag having run first.
 */
#include "ui/input/UIDragCtrl.h"

#include "core/CoreServices.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "resources/PanelManager.h"
#include "ui/core/UIManager.h"

using engine::Vector2;
using engine::Vector3;

void UIDragCtrl::Awake() {
    // Null on an object with a plain Transform; the drag then moves nothing but still sweeps and
    // reports.
    selfRect_ = dynamic_cast<engine::RectTransform*>(transform());
    if (Viewport.get() == nullptr) {
        if (engine::GameObject* canvas = UIManager::UICanvasObj()) {
            Viewport = dynamic_cast<engine::RectTransform*>(canvas->transform());
        }
    }
}

engine::Camera* UIDragCtrl::SceneCamera() {
    if (engine::Camera* kept = cachedSceneCamera_.get()) return kept;
    if (const auto& fromModule = AppFramework::CoreServices::Get().sceneCamera) cachedSceneCamera_ = fromModule();
    if (cachedSceneCamera_.get() == nullptr) cachedSceneCamera_ = engine::Camera::main();
    return cachedSceneCamera_.get();
}

engine::Camera* UIDragCtrl::RayCamera() { return UseUICamera ? AppFramework::PanelManager::UICamera() : SceneCamera(); }

void UIDragCtrl::OnBeginDrag(engine::PointerEventData& eventData) {
    eventData.eligibleForClick = false;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport.get(), eventData.position,
                                                                     eventData.pressEventCamera(), pressLocalPoint_);
    if (engine::RectTransform* self = selfRect_.get()) BeginPosition = self->anchoredPosition();
    if (OnDragBegin) AppFramework::CallLuaFunction(OnDragBegin, {FstParam});
}

engine::Transform* UIDragCtrl::Sweep(engine::Camera* cam, const Vector2& screen) const {
    if (UseUICamera) {
        const Vector3 world = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint(Vector2(world.x, world.y), SweepLayer);
        return hit != nullptr ? hit->transform() : nullptr;
    }
    engine::RaycastHit hit;
    const engine::Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    // The ray stops at 1000 units, so an object 1200 away is out of reach; a miss counts as
    // nothing swept.
    if (!engine::Physics::Raycast(ray, hit, kSweepLength, SweepLayer) || hit.collider == nullptr) return nullptr;
    return hit.collider->transform();
}

void UIDragCtrl::OnDrag(engine::PointerEventData& eventData) {
    engine::RectTransform* viewport = Viewport.get();
    Vector2 local;
    if (viewport == nullptr ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport, eventData.position,
                                                                          eventData.pressEventCamera(), local)) {
        return;
    }
    // Measured from the begin-drag point, not from the last step, so no error builds up: a start
    // at (300, 300) and a local pointer travel of (0, -20) put the element at (300, 280).
    if (engine::RectTransform* self = selfRect_.get()) self->SetAnchoredPosition(BeginPosition + (local - pressLocalPoint_));
    // Without a camera there is nothing to cast through: the swept object stays as it was.
    engine::Camera* cam = RayCamera();
    if (cam == nullptr) return;
    engine::Transform* hit = Sweep(cam, eventData.position);
    if (hit == sweptObject_.get()) return;
    // Stored ahead of the callback, so a script that raises is not told of the same object again
    // on the next step.
    sweptObject_ = hit;
    if (!OnSweepObject) return;
    AppFramework::LuaValue swept;
    if (hit != nullptr) swept = AppFramework::LuaObject(hit);
    AppFramework::CallLuaFunction(OnSweepObject, {FstParam, swept});
}

void UIDragCtrl::OnEndDrag(engine::PointerEventData&) {
    // Emptied even when the script's callback fails, so the next drag starts clean.
    engine::Ref<engine::Transform> none;
    std::swap(sweptObject_, none);
    if (OnDragEnd) AppFramework::CallLuaFunction(OnDragEnd, {FstParam});
}

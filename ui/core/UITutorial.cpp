/*
 * Guides a player to one UI element: it finds the element by path, lays a proxy over it, cuts a
 * hole in a mask around the proxy, moves an arrow beside it and passes clicks on to it. The helper
 * drives the rest. SetTarget places the proxy and hands it to the mask, and Update then repeats
 * the placement so that the parts follow a moving element. Results reach the scripts through
 * stored functions, some after a coroutine's wait. Scene objects are held by references that turn
 * null when the object is destroyed, so they are tested again at each use.
 */
#include "ui/core/UITutorial.h"

#include "core/DelayLuaFun.h"
#include "core/LuaValue.h"
#include "engine/app/Input.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VertexHelper.h"
#include "resources/scenes/SceneSchedulerNative.h"
#include "ui/core/UIManager.h"
#include "ui/core/UiGeometry.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// ---- EventForward

void EventForward::OnPointerClick(engine::PointerEventData& eventData) {
    engine::GameObject* target = Target.get();
    // Clicks are swallowed while a countdown runs, so neither the target nor the success action
    // sees them.
    if (target == nullptr || DelayLuaFun::IsInCountDown()) return;
    // The target gets the original event data. The result tells whether a handler took the click;
    // an object without one does not count as success.
    const bool taken = engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        target, eventData, engine::ExecuteEvents::pointerClickHandler);
    if (taken && SuccessAction) {
        // A copy: the action may clear itself while it runs.
        const std::function<void()> action = SuccessAction;
        action();
    }
}

// ---- HollowOutMask

RectTransform* HollowOutMask::target() const { return m_Target.get(); }

// Auto refresh follows the target: a null target stops it, and the refresh below then closes the
// hole.
void HollowOutMask::SetTarget(RectTransform* target) {
    m_Target = target;
    m_bAutoRefresh = target != nullptr;
    RefreshView();
}

// Turns the target's rectangle into the hole's two corners. A missing target or one scaled to zero
// gives two zero corners, which the mesh code reads as no hole.
void HollowOutMask::RefreshView() {
    RectTransform* t = m_Target.get();
    if (t == nullptr || t->localScale() == Vector3(0.0f, 0.0f, 0.0f)) {
        m_InnerMin = {};
        m_InnerMax = {};
        SetAllDirty();
        return;
    }
    // The local position is used directly as a point in the mask's own space, so the target has to
    // share that space. At position (10, 20) with a rect of x -50, y -20 and size 100 x 40, the
    // hole runs from (-40, 0) to (60, 40). The target's rotation and any scale other than zero are
    // not counted.
    const Vector2 p{t->localPosition().x, t->localPosition().y};
    const engine::Rect r = t->rect();
    SetHole(p + Vector2(r.x, r.y), p + Vector2(r.x + r.width, r.y + r.height));
}

void HollowOutMask::SetHole(const Vector2& min, const Vector2& max) {
    // An unchanged hole skips the mesh rebuild, which matters because the helper refreshes the
    // mask again and again.
    if (min == m_InnerMin && max == m_InnerMax) return;
    m_InnerMin = min;
    m_InnerMax = max;
    SetAllDirty();
}

void HollowOutMask::Update() {
    RectTransform* t = m_Target.get();
    if (!m_bAutoRefresh || t == nullptr || !t->hasChanged()) return;
    // Taking the flag down marks this change as handled; otherwise the view would be refreshed in
    // each frame. The flag belongs to the target, so other readers of it see it cleared as well.
    t->SetHasChanged(false);
    RefreshView();
}

void HollowOutMask::OnPopulateMesh(engine::VertexHelper& vh) {
    const Vector2 zero{0.0f, 0.0f};
    // Without a hole the plain graphic is drawn, covering the whole rectangle.
    if (m_InnerMin == zero && m_InnerMax == zero) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    const engine::Rect r = rectTransform()->rect();
    const Vector2 pivot = rectTransform()->pivot();
    // The edges are measured from the pivot, which is the origin of the local space. A 200 x 100
    // rectangle with its pivot at (0.5, 0.5) runs from -100 to 100 and from -50 to 50.
    const float left = -pivot.x * r.width;
    const float right = (1.0f - pivot.x) * r.width;
    const float bottom = -pivot.y * r.height;
    const float top = (1.0f - pivot.y) * r.height;
    const engine::Color32 c(color());
    const Vector2 uv{0.0f, 0.0f};
    // The order is fixed by the index table below: 0 to 3 are the outer corners from the top left
    // clockwise, and 4 to 7 are the hole's corners in the same order.
    for (const Vector3& v : {Vector3(left, top, 0.0f), Vector3(right, top, 0.0f), Vector3(right, bottom, 0.0f),
                             Vector3(left, bottom, 0.0f), Vector3(m_InnerMin.x, m_InnerMax.y, 0.0f),
                             Vector3(m_InnerMax.x, m_InnerMax.y, 0.0f), Vector3(m_InnerMax.x, m_InnerMin.y, 0.0f),
                             Vector3(m_InnerMin.x, m_InnerMin.y, 0.0f)}) {
        vh.AddVert(v, c, uv);
    }
    // Four bands around the hole; nothing inside it.
    const int tris[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6}, {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& t : tris) vh.AddTriangle(t[0], t[1], t[2]);
}

// Returning false lets the pointer pass through to what lies behind. That happens only over the
// target and only with IsHollowEvent set; elsewhere, or once the target is gone, the mask catches
// the pointer.
bool HollowOutMask::IsRaycastLocationValid(const Vector2& screenPoint, const engine::Camera* eventCamera) const {
    const RectTransform* t = m_Target.get();
    if (!IsHollowEvent || t == nullptr) return true;
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(t, screenPoint, eventCamera);
}

// ---- TutorialHelper: the target search

void TutorialHelper::FindGameObject(const std::string& path, float waitTime, float timeout, bool ignoreActive) {
    m_targetPath = path;
    StartCoroutine(Search(waitTime, timeout, ignoreActive));
}

// Charges one retry interval against the timeout and reports whether the search must stop. Giving
// up calls FindAction with no arguments, which is how the script tells it from a find. With an
// interval of 0.5 and a timeout of 1, the second call reaches 0 and ends the search.
bool TutorialHelper::CountDown(bool hasTimeout, float& timeout) {
    if (!hasTimeout) return false;
    timeout -= m_retryWait;
    if (timeout > 0.0f) return false;
    if (FindAction) AppFramework::CallLuaFunction(FindAction, {});
    return true;
}

// Polls for the object and ends by passing it to FindAction. The arguments are taken by value, so
// they live in the coroutine across its waits.
engine::Routine TutorialHelper::Search(float waitTime, float timeout, bool ignoreActive) {
    if (!FindAction || m_targetPath.empty()) co_return;
    co_await engine::NextFrame{};
    // A timeout of zero or less means waiting without limit.
    const bool hasTimeout = timeout > 0.0f;
    engine::Ref<engine::GameObject> found;
    for (;;) {
        // Time spent loading a scene is not charged to the timeout, since this branch skips
        // CountDown.
        if (SceneSchedulerNative::IsInLoading()) {
            co_await engine::WaitForSeconds(m_retryWait);
            continue;
        }
        found = engine::GameObject::Find(m_targetPath);
        if (found.get() == nullptr) {
            co_await engine::WaitForSeconds(m_retryWait);
            if (CountDown(hasTimeout, timeout)) co_return;
            continue;
        }
        if (ignoreActive || found.get()->activeInHierarchy()) break;
        // Found but inactive: wait for that object to become active, without looking it up again.
        for (;;) {
            co_await engine::WaitForSeconds(m_retryWait);
            if (CountDown(hasTimeout, timeout)) co_return;
            // The reference is tested again after each wait because the object can be destroyed in
            // between.
            if (found.get() != nullptr && found.get()->activeInHierarchy()) break;
        }
        break;
    }
    while (SceneSchedulerNative::IsInLoading()) co_await engine::WaitForSeconds(m_retryWait);
    if (waitTime > 0.0f) co_await engine::WaitForSeconds(waitTime);
    if (FindAction) AppFramework::CallLuaFunction(FindAction, {AppFramework::LuaObject(found.get())});
}

// ---- TutorialHelper: the proxy, the hole and the arrow

void TutorialHelper::RefreshTarget(bool positionOnly) {
    RectTransform* target = m_target.get();
    RectTransform* proxy = m_transProxy.get();
    if (target == nullptr || proxy == nullptr) return;
    // Under a common root the target's bounds can be expressed directly in this transform's space,
    // without a camera. The proxy and the block are placed from those values, so they have to lie
    // in that same space.
    if (m_sameRoot) {
        const engine::Bounds b = ui::RelativeRectBounds(transform(), target);
        for (RectTransform* rt : {proxy, m_transBlock.get()}) {
            if (rt == nullptr) continue;
            rt->SetLocalPosition(b.center());
            if (!positionOnly) {
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, b.size().x);
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, b.size().y);
            }
        }
        // A move alone does not need this call, as the mask watches the proxy's change flag in its
        // own Update.
        if (!positionOnly && m_hollowMask.get() != nullptr) m_hollowMask.get()->SetTarget(proxy);
        return;
    }
    engine::Camera* mainCamera = engine::Camera::main();
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (mainCamera == nullptr || own == nullptr) return;
    // With different roots the way leads through the screen: the bounds' corners go to world
    // space, through the main camera to screen points, and through the UI camera into this
    // rectangle's space.
    const engine::Bounds b = ui::RelativeRectBounds(target, target);
    const Vector3 s1 = mainCamera->WorldToScreenPoint(target->TransformPoint(b.max()));
    const Vector3 s2 = mainCamera->WorldToScreenPoint(target->TransformPoint(b.min()));
    // A turned target can swap the projected corners, so they are sorted per axis; otherwise the
    // size computed below could be negative.
    const Vector2 lo{std::min(s1.x, s2.x), std::min(s1.y, s2.y)};
    const Vector2 hi{std::max(s1.x, s2.x), std::max(s1.y, s2.y)};
    Vector2 a;
    Vector2 c;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(own, lo, UIManager::UICamera(), a);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(own, hi, UIManager::UICamera(), c);
    // The midpoint of the two corners. Corners (-30, 10) and (50, 40) give a centre of (10, 25)
    // and a size of 80 x 30.
    proxy->SetLocalPosition({(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f, 0.0f});
    if (positionOnly) return;
    proxy->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, c.x - a.x);
    proxy->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, c.y - a.y);
    if (m_hollowMask.get() != nullptr) m_hollowMask.get()->SetTarget(proxy);
}

// A null target is ignored and the current one stays; ReleaseFollow is the call that lets go of
// it.
void TutorialHelper::SetTarget(RectTransform* target, bool hollowEvent) {
    if (target == nullptr) return;
    m_target = target;
    // Decided once here, so a target moved under another root later must be set again.
    m_sameRoot = target->root() == transform()->root();
    RefreshTarget(false);
    if (m_hollowMask.get() != nullptr) m_hollowMask.get()->IsHollowEvent = hollowEvent;
    m_refreshScheduled = true;
    // The first periodic refresh comes one second from now, as the placement has just been done.
    m_nextRefresh = engine::Time::time() + 1.0f;
}

// Gives the arrow's distance from the centre for one side, from the half size e and the extra gap
// o. With e = (50, 20) and o = (5, 5), RightTop gives (55, 25) and Bottom gives (0, -25).
Vector2 TutorialHelper::ArrowOffset(ElementSide side, const Vector2& e, const Vector2& o) {
    switch (side) {
        case ElementSide::Top: return {0.0f, e.y + o.y};
        case ElementSide::RightTop: return {e.x + o.x, e.y + o.y};
        case ElementSide::Right: return {e.x + o.x, 0.0f};
        case ElementSide::RightBottom: return {e.x + o.x, -e.y - o.y};
        case ElementSide::Bottom: return {0.0f, -e.y - o.y};
        case ElementSide::LeftBottom: return {-e.x - o.x, -e.y - o.y};
        case ElementSide::Left: return {-e.x - o.x, 0.0f};
        case ElementSide::LeftTop: return {-e.x - o.x, e.y + o.y};
    }
    return {0.0f, 0.0f};
}

// Places the arrow once and remembers the side, so that Update can repeat it while a target
// exists. If the proxy is gone, following ends altogether.
void TutorialHelper::ArrowFollow(ElementSide side) {
    RectTransform* proxy = m_transProxy.get();
    if (proxy == nullptr) {
        ReleaseFollow();
        return;
    }
    m_following = true;
    m_arrowSide = side;
    const engine::Rect r = proxy->rect();
    const Vector2 offset = ArrowOffset(side, {r.width * 0.5f, r.height * 0.5f}, m_arrowOffset);
    // Taken as the middle of the proxy, in line with RefreshTarget, which puts the bounds' centre
    // there. This holds for a proxy whose pivot is in its middle.
    const Vector3 centre = proxy->localPosition();
    if (engine::Transform* arrow = m_arrowParent.get()) arrow->SetLocalPosition({centre.x + offset.x, centre.y + offset.y, 0.0f});
}

void TutorialHelper::ReleaseFollow() {
    if (engine::Transform* arrow = m_arrowParent.get()) arrow->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Clearing the target also silences the scheduled refresh, since RefreshTarget returns at once
    // without one.
    m_target = nullptr;
    m_following = false;
}

// ---- TutorialHelper: clicks, copies, waits

void TutorialHelper::FireForwarded() {
    // Makes the notice a single one: later clicks are still passed to the target, but EventAction
    // is not called for them until ForwardEvent is used again. It is cleared first, so a script
    // that calls ForwardEvent from EventAction keeps its new action.
    if (EventForward* forward = m_forward.get()) forward->SuccessAction = nullptr;
    if (EventAction) AppFramework::CallLuaFunction(EventAction, {});
}

void TutorialHelper::ForwardEvent(engine::GameObject* target) {
    EventForward* forward = m_forward.get();
    if (target == nullptr || forward == nullptr) return;
    forward->Target = target;
    // A reference in place of a plain this, because the forwarder can outlive the helper and still
    // hold the action.
    engine::Ref<TutorialHelper> self(this);
    forward->SuccessAction = [self] {
        if (TutorialHelper* helper = self.get()) helper->FireForwarded();
    };
}

// Copies each named object under the given parent at the place of its source. Names that are not
// found are skipped, so there may be fewer copies than names.
void TutorialHelper::CoypBatch(const std::vector<std::string>& names, engine::Transform* parent) {
    for (const std::string& name : names) {
        engine::GameObject* source = engine::GameObject::Find(name);
        if (source == nullptr) continue;
        engine::GameObject* copy = engine::Object::Instantiate(source);
        copy->transform()->SetParent(parent, true);
        copy->transform()->SetPosition(source->transform()->position());
        // Position and rotation are world values, but the scale is local, so the copy's final size
        // also depends on its new parent. All three are written after the parenting, so that it
        // cannot alter them.
        copy->transform()->SetLocalScale(source->transform()->localScale());
        copy->transform()->SetRotation(source->transform()->rotation());
    }
}

engine::Routine TutorialHelper::WaitThenCall(float seconds, lua::LuaFunction function) {
    co_await engine::WaitForSeconds(seconds);
    AppFramework::CallLuaFunction(function, {});
    // The coroutine took the function over from Wait, so it is released here after its single
    // call.
    function.Release();
}

void TutorialHelper::Wait(float seconds, lua::LuaFunction function) { StartCoroutine(WaitThenCall(seconds, std::move(function))); }

void TutorialHelper::Update() {
    if (m_refreshScheduled && engine::Time::time() >= m_nextRefresh) {
        // Advances from the planned time and not from now, which keeps the one second rhythm.
        // After a long frame the missed refreshes are made up one per frame.
        m_nextRefresh += 1.0f;
        RefreshTarget(false);
    }
    if (m_following && m_target.get() != nullptr) {
        // The proxy has to move first, as the arrow's place is computed from it. Only the position
        // is updated in each frame; the size waits for the refresh above.
        RefreshTarget(true);
        ArrowFollow(m_arrowSide);
    }
    if (AnyClickAction) {
        // A click counts once the button has gone down and come up again while AnyClickAction is
        // set. A release whose press came before the action was set is therefore not reported.
        if (!m_pressed) {
            m_pressed = engine::Input::GetMouseButtonDown(0);
        } else if (engine::Input::GetMouseButtonUp(0)) {
            m_pressed = false;
            AppFramework::CallLuaFunction(AnyClickAction, {});
        }
    }
}

// ---- TutorialLookAt

void TutorialLookAt::LookAt(const std::string& path) {
    if (path.empty()) return;
    engine::GameObject* found = engine::GameObject::Find(path);
    // A path that finds nothing leaves the current target and state unchanged.
    if (found == nullptr) return;
    Target = found->transform();
    m_looking = true;
}

void TutorialLookAt::StopLookAt() {
    m_looking = false;
    Target = nullptr;
}

void TutorialLookAt::ResetTransform() {
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform()->SetLocalRotation(engine::Quaternion::identity());
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void TutorialLookAt::Update() {
    engine::Transform* target = Target.get();
    if (!m_looking || target == nullptr) return;
    const Vector3 dir = target->position() - transform()->position();
    // With both at the same point there is no direction to turn to, so the old rotation stays.
    if (dir == Vector3(0.0f, 0.0f, 0.0f)) return;
    transform()->SetRotation(engine::Quaternion::LookRotation(dir, Vector3::up()));
    // Keeps just the turn around the local vertical axis, so the object stays upright when the
    // target is higher or lower.
    transform()->SetLocalEulerAngles({0.0f, transform()->localEulerAngles().y, 0.0f});
}

namespace ui {

// Ties the component classes and their settable fields to names in the registry. The strings are
// independent of the C++ identifiers, so renaming a member here does not rename its entry.
void RegisterTutorialComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<EventForward>("EventForward").Field("Target", &EventForward::Target);
    // The graphic's own settings, which the engine registers per concrete graphic.
    ComponentRegistry::Register<HollowOutMask>("HollowOutMask")
        .Property("color", [](const HollowOutMask& m) { return m.color(); }, [](HollowOutMask& m, engine::Color c) { m.SetColor(c); })
        .Property("raycastTarget", [](const HollowOutMask& m) { return m.raycastTarget(); },
                  [](HollowOutMask& m, bool v) { m.SetRaycastTarget(v); })
        .Field("IsHollowEvent", &HollowOutMask::IsHollowEvent);
    ComponentRegistry::Register<TutorialHelper>("TutorialHelper")
        .Field("m_transProxy", &TutorialHelper::m_transProxy)
        .Field("m_transBlock", &TutorialHelper::m_transBlock)
        .Field("m_hollowMask", &TutorialHelper::m_hollowMask)
        .Field("m_forward", &TutorialHelper::m_forward)
        .Field("m_arrowParent", &TutorialHelper::m_arrowParent)
        .Field("m_arrowOffset", &TutorialHelper::m_arrowOffset);
    ComponentRegistry::Register<TutorialLookAt>("TutorialLookAt").Field("Target", &TutorialLookAt::Target);
}

}  // namespace ui

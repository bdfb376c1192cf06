/*
 * Pulls the content of a scroll view so that one child sits on an anchor object, and bends a row
 * of children around an anchor. In the first class, drag events set two flags, and LateUpdate
 * reads them to decide whether a frame may snap. It measures how far the content moved since the
 * last tracked frame, finds the nearest child and hands its offset to SnapStep, which moves the
 * content and ends the snap once it is slow enough. LerpToIndex skips the glide and jumps. The
 * second class records child positions in Start, and its Update takes depths from that record.
 */
#include "ui/lists/ScrollViewLayout.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "runtime/ScriptCall.h"

namespace {

// World units per second, compared with the speed of a single damping step. That speed is the
// offset divided by 2.715 * dt, so with a dt of 0.02 the snap ends once the offset is below about
// 0.027 units.
constexpr float kSettledSpeed = 0.5f;
// World units per frame, not per second. Content that moved this far or further since the last
// tracked frame is left alone.
constexpr float kStillDistance = 0.5f;

}  // namespace

engine::Transform* ScrollViewLayout::content() const {
    engine::ScrollRect* view = scroll.get();
    return view != nullptr ? view->content() : nullptr;
}

void ScrollViewLayout::Start() {
    // Both positions start equal, so the first tracked frame does not measure its movement from
    // the origin.
    if (engine::Transform* c = content()) contentPos = prevContentPos = c->position();
    isDragging = false;
    // The snap starts enabled, so with CanLerp set the list settles onto the anchor once without
    // any drag.
    snapEnabled = true;
    if (engine::ScrollRect* view = scroll.get()) view->SetVerticalNormalizedPosition(1.0f);
}

void ScrollViewLayout::OnDestroy() {
    startDragFunc.Release();
    onDraggingFunc.Release();
    refreshFunc.Release();
}

void ScrollViewLayout::OnBeginDrag(engine::PointerEventData&) {
    isDragging = true;
    // Stays off until OnEndDrag, which also starts a new snap after an earlier one has settled.
    snapEnabled = false;
    runtime::CallScript(startDragFunc, lua::LuaTable());
}

void ScrollViewLayout::OnDrag(engine::PointerEventData&) {}

void ScrollViewLayout::OnEndDrag(engine::PointerEventData&) {
    isDragging = false;
    snapEnabled = true;
}

// Returns index -1 with a default offset when the content, the anchor or the children are missing.
// The offset runs from child to anchor, so adding it to the content's position brings the child
// onto the anchor.
ScrollViewLayout::Nearest ScrollViewLayout::FindNearestChild() const {
    Nearest nearest;
    engine::Transform* c = content();
    engine::GameObject* anchor = anchorObject.get();
    if (c == nullptr || anchor == nullptr) return nearest;
    const engine::Vector3 at = anchor->transform()->position();
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < c->childCount(); ++i) {
        const engine::Vector3 offset = at - c->GetChild(i)->position();
        const float length = offset.magnitude();
        // The strict comparison lets the earlier of two equally near children win. The test for -1
        // makes the first child a candidate whatever its distance.
        if (nearest.index == -1 || length < best) {
            best = length;
            nearest.index = i;
            nearest.offset = offset;
        }
    }
    return nearest;
}

void ScrollViewLayout::LateUpdate() {
    // Leaving here also leaves prevContentPos untouched, so after CanLerp is switched on the first
    // delta covers all movement since the last tracked frame.
    if (!CanLerp) return;
    engine::Transform* c = content();
    if (c == nullptr) return;
    contentPos = c->position();
    contentDelta = contentPos - prevContentPos;
    if (!isDragging && snapEnabled) {
        const Nearest nearest = FindNearestChild();
        anchorIndex = nearest.index;
        // The index follows the nearest child even while the content moves, but the snap waits
        // until scrolling has nearly stopped. A snap step counts as movement too: an offset of 10
        // gives a step of 2.63, so the next frame does not snap.
        if (contentDelta.magnitude() < kStillDistance) SnapStep(nearest.offset);
    }
    // Stores the position read before SnapStep ran, which is how the next frame sees that step in
    // its delta.
    prevContentPos = contentPos;
}

void ScrollViewLayout::SnapStep(engine::Vector3 offset) {
    // Only the offset is flattened. The nearest child was chosen by its full distance, height and
    // depth included.
    if (lerpType == LerpType::Horizontal) offset.y = 0.0f;
    if (lerpType == LerpType::Vertical) offset.x = 0.0f;
    engine::Transform* c = content();
    const engine::Vector3 from = c->position();
    // Starts at zero for every step, so no speed carries over between frames. With a smooth time
    // of 2 * dt, each step covers the same share of the remaining offset, about 26 percent,
    // whatever the frame rate.
    engine::Vector3 velocity;
    const float dt = engine::Time::deltaTime();
    c->SetPosition(engine::Vector3::SmoothDamp(from, from + offset, velocity, 2.0f * dt,
                                               std::numeric_limits<float>::infinity(), dt));
    engine::ScrollRect* view = scroll.get();
    if (velocity.magnitude() < kSettledSpeed) {
        if (view != nullptr) view->SetInertia(true);
        // Cleared before the script is called, so a callback that enables the snap again is not
        // overruled.
        snapEnabled = false;
        runtime::CallScript(refreshFunc, lua::LuaTable());
    } else {
        // Inertia is off during the glide so the scroll view's own motion does not add to the
        // steps. It comes back on when the snap settles.
        if (view != nullptr) view->SetInertia(false);
        snapEnabled = true;
    }
}

void ScrollViewLayout::LerpToIndex(std::int32_t index) {
    engine::Transform* c = content();
    // An index that names no child of the content changes nothing.
    if (c == nullptr || index < 0 || index >= c->childCount()) return;
    engine::GameObject* anchor = anchorObject.get();
    if (anchor == nullptr) return;
    // Remembered only once the child and the anchor are known to exist, because Reposition repeats
    // this index later.
    lastLerpIndex = index;
    engine::Vector3 offset = anchor->transform()->position() - c->GetChild(index)->position();
    // Vertical and Grid both correct x and y. With the content at (400, 300), child 1 at (300,
    // 300) and the anchor at (430, 307), Horizontal ends at (530, 300) and the other two at (530,
    // 307).
    if (lerpType == LerpType::Horizontal) offset.y = 0.0f;
    engine::Vector3 moved = c->position() + offset;
    moved.z = 0.0f;
    c->SetPosition(moved);
}

engine::GameObject* ScrollViewLayout::MakeItem(engine::GameObject* prefab) {
    if (prefab == nullptr) return nullptr;
    engine::GameObject* item =
        engine::Object::Instantiate(prefab, engine::Vector3::zero(), engine::Quaternion::identity());
    // Parenting comes before the callers set local scale and position, since those are relative to
    // the parent. Without a layout parent the item stays where it was instantiated.
    if (engine::GameObject* parent = LayoutParent.get()) item->transform()->SetParent(parent->transform());
    return item;
}

void ScrollViewLayout::Create(const lua::LuaFunction& onCreated) {
    engine::GameObject* item = MakeItem(itemPrefab.get());
    if (item == nullptr) return;
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->transform()->SetAsLastSibling();
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    runtime::CallScript(onCreated, lua::LuaTable(), item);
}

void ScrollViewLayout::CreateWithGameobject(engine::GameObject* prefab, const lua::LuaFunction& onCreated) {
    engine::GameObject* item = MakeItem(prefab);
    if (item == nullptr) return;
    // Going in first raises the sibling index of every existing item by one. The Reposition below
    // still uses the remembered number, so it lands on the item that used to come before.
    item->transform()->SetAsFirstSibling();
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    runtime::CallScript(onCreated, lua::LuaTable(), item);
    StartCoroutine(Reposition());
}

namespace {

// The layout is held weakly from before the routine starts: a script may start it on another
// behaviour, and the layout may be gone by then or when the wait ends.
engine::Routine RepositionLater(engine::Ref<ScrollViewLayout> self) {
    co_await engine::WaitForSeconds(0.05f);
    ScrollViewLayout* layout = self.get();
    if (layout == nullptr) co_return;
    if (engine::ScrollRect* view = layout->scroll.get()) view->SetVerticalNormalizedPosition(1.0f);
    // Runs after the scroll to the top, which would otherwise move the content off the anchor
    // again.
    layout->LerpToIndex(layout->lastLerpIndex);
}

}  // namespace

engine::Routine ScrollViewLayout::Reposition() { return RepositionLater(engine::Ref<ScrollViewLayout>(this)); }

void BottomScrollViewLayout::Start() {
    engine::ScrollRect* view = scrollRect.get();
    if (view == nullptr || view->content() == nullptr) return;
    content = view->content()->gameObject();
    // Positions are stored by child index, so Update matches a recorded depth to the place in the
    // sibling order and not to a particular child.
    startPositions.clear();
    engine::Transform* c = view->content();
    for (int i = 0; i < c->childCount(); ++i) startPositions.push_back(c->GetChild(i)->position());
}

void BottomScrollViewLayout::Update() {
    engine::GameObject* c = content.get();
    engine::GameObject* anchor = anchorObject.get();
    if (c == nullptr || anchor == nullptr) return;
    const engine::Vector3 at = anchor->transform()->position();
    engine::Transform* parent = c->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        engine::Vector3 flat = child->position() - at;
        // Height is left out because this method sets it below; counting it would feed each
        // frame's sinking into the next distance.
        flat.y = 0.0f;
        const float d = flat.magnitude();
        // The scale stops shrinking at two units from the anchor, while the sinking below has no
        // limit. At distance 1 a child has scale 0.75 and sits 0.1 lower; at distance 3 it has
        // scale 0.5 and sits 0.3 lower.
        const float t = std::clamp(d * 0.5f, 0.0f, 1.0f);
        const float s = 1.0f - 0.5f * t;
        child->SetLocalScale({s, s, s});
        const engine::Vector3 now = child->position();
        // Children added after the first frame have no recorded depth and keep their own.
        const float z = static_cast<std::size_t>(i) < startPositions.size() ? startPositions[static_cast<std::size_t>(i)].z
                                                                            : now.z;
        child->SetPosition({now.x, at.y - 0.1f * d, z});
    }
}

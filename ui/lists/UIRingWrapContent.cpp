/*
 * Places entries round a circle and turns their shared parent instead of moving each one. There is
 * a record for each entry, but Window gives objects just to those near the current angle. Dragging
 * sets targetAngle, LateUpdate eases currentAngle towards it, and UpdateItemPostion then updates
 * the window and the content's rotation. Initialisers may change the list while a window is being
 * walked, so changes and passes bump edits_, and a pass that finds it altered stops.
 */
#include "ui/lists/UIRingWrapContent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "lua/Stack.h"
#include "ui/lists/ListSupport.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kRadToDeg = 57.29578f;

// The self table goes first even when none is set: the ring's scripts always take it.
void CallWithSelf(const lua::LuaFunction& fn, const lua::LuaTable& self, engine::GameObject* obj, int index) {
    if (!fn) return;
    lua_State* L = fn.PushForCall();
    if (self) {
        self.Push(L);
    } else {
        lua_pushnil(L);
    }
    lua::Stack<engine::GameObject*>::Push(L, obj);
    lua::Stack<int>::Push(L, index);
    // The count stays 3 without a self table, because nil holds its place.
    fn.PCall(3, 0);
}

}  // namespace

// The object is destroyed, not pooled, but the record stays; with the reference cleared, Show
// makes a new object when the entry returns.
void UIRingWrapContent::ItemData::ReleaseItem() {
    if (ItemObj) engine::Object::Destroy(ItemObj.get());
    ItemObj = nullptr;
}

// Found once and cached: the viewport if set, otherwise this component's own rectangle. The result
// is null when neither exists.
engine::RectTransform* UIRingWrapContent::ViewRect() {
    if (!viewRect) viewRect = m_Viewport ? m_Viewport.get() : dynamic_cast<engine::RectTransform*>(transform());
    return viewRect.get();
}

// Zero vectors and rounding past ±1 would make the arc cosine NaN; both come out as real angles.
float UIRingWrapContent::AngleOf(Vector2 v) const {
    const float lengths = v.magnitude() * referenceDirection.magnitude();
    if (lengths == 0.0f) return 0.0f;
    const float cosine = std::clamp(Vector2::Dot(v, referenceDirection) / lengths, -1.0f, 1.0f);
    // The arc cosine gives 0 to π on either side of the reference direction, so the result carries
    // no sign.
    return std::acos(cosine);
}

void UIRingWrapContent::Bounds() {
    // With no visible entries the earlier bounds, or none at all, stay in place; ClampBounds
    // checks for missing ones.
    if (m_ViewItemNum < 1) return;
    viewBounds.emplace(m_StartAngle, m_StartAngle + Arc(m_ViewItemNum));
    contentBounds.emplace(m_StartAngle, m_StartAngle + Arc(itemCount));
}

void UIRingWrapContent::SetDirtyCaching() {
    Bounds();
    UpdateItemPostion();
}

// The sign of the angle is ignored: at a pitch of 30, an angle of -95 gives 95 / 30 = 3.17, so
// entry 3. The cap is there because converting a float too large for an int is undefined.
int UIRingWrapContent::FirstIndex() const {
    const float pitch = Pitch();
    if (pitch == 0.0f) return 0;
    const float first = std::fabs(currentAngle) / pitch;
    return first >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(first);
}

// Entries F − 1 … F − 1 + m_ViewItemNum, read only from the records that exist; the old and the
// new window are walked together, so a turn costs the entries that change.
void UIRingWrapContent::Window(int first) {
    if (itemCount < 1) return;
    const long long records = std::min<long long>(itemCount, static_cast<long long>(items.size()));
    // With first 3, five visible entries and 20 records, lo is 2 and hi is 8, so entries 2 to 7
    // are shown. The 64-bit sums keep a first at the int limit from overflowing.
    const int lo = static_cast<int>(std::clamp<long long>(static_cast<long long>(first) - 1, 0, records));
    const int hi = static_cast<int>(std::clamp<long long>(static_cast<long long>(first) + m_ViewItemNum, lo, records));
    const int oldLo = std::min<int>(shownLo_, static_cast<int>(records));
    const int oldHi = std::min<int>(shownHi_, static_cast<int>(records));
    // During the walk the shown range spans both windows, so if a callback cuts the pass short,
    // the next one still covers every object that may exist.
    shownLo_ = oldLo < oldHi ? std::min(oldLo, lo) : lo;
    shownHi_ = oldLo < oldHi ? std::max(oldHi, hi) : hi;
    const unsigned mine = ++edits_;
    lists::WalkWindows(oldLo, oldHi, lo, hi, [&](int i, bool inNew) {
        if (edits_ != mine || i >= static_cast<int>(items.size())) return false;
        if (inNew) return Show(i);
        items[i].ReleaseItem();
        return true;
    });
    // The nested change has set its own range by now, and writing lo and hi here would overwrite
    // it.
    if (edits_ != mine) return;
    shownLo_ = lo;
    shownHi_ = hi;
}

// Returns false only when an initialiser changed the list, which tells Window to stop; a missing
// prefab or content counts as nothing to do.
bool UIRingWrapContent::Show(int i) {
    ItemData& item = items[i];
    if (m_ViewItemNum < 1 || !m_Content) return true;
    float a = Pitch() * static_cast<float>(item.Index);
    float s = m_StartOffsetAngle;
    // Mirrors the step and the offset but not the start angle. With start 90, offset 10, pitch 30
    // and index 2, the angle is 160 one way and 90 - 10 - 60 = 20 the other.
    if (direction == RingDirection::contraclockwise) {
        a = -a;
        s = -s;
    }
    const float theta = (s + a + m_StartAngle) * 0.017453292f;
    const Vector3 position(m_Radius * std::cos(theta), m_Radius * std::sin(theta), 0.0f);
    const unsigned before = edits_;
    if (!item.ItemObj) {
        if (!m_ItemPrefab) return true;
        engine::GameObject* obj = engine::Object::Instantiate(m_ItemPrefab.get());
        obj->SetName(m_ItemPrefab->name() + std::to_string(item.Index));
        obj->SetActive(true);
        obj->transform()->SetParent(m_Content.get(), false);
        obj->transform()->SetLocalScale(Vector3::one());
        obj->transform()->SetLocalPosition(position);
        obj->transform()->SetRotation(engine::Quaternion::identity());
        // The record is complete before the callback runs, and item is not used after it: adding
        // or clearing entries in there can move or destroy the record.
        item.ItemObj = obj;
        item.DirtyFlag = false;
        Initialise(obj, item.Index);
        return edits_ == before;
    }
    // Set by RemoveItem on entries whose index changed, so an object that is kept gets filled
    // again for its new number.
    if (item.DirtyFlag) {
        item.DirtyFlag = false;
        Initialise(item.ItemObj.get(), item.Index);
        if (edits_ != before) return false;
        // The callback may have destroyed the object itself without changing the list.
        if (!items[i].ItemObj) return true;
    }
    engine::GameObject* obj = items[i].ItemObj.get();
    obj->SetActive(true);
    obj->transform()->SetLocalPosition(position);
    obj->transform()->SetRotation(engine::Quaternion::identity());
    return true;
}

void UIRingWrapContent::Initialise(engine::GameObject* obj, int index) {
    if (onInitializeItem) {
        // The copy keeps the delegate alive if the callback replaces onInitializeItem. The Lua
        // function runs second.
        OnInitializeItem call = onInitializeItem;
        call(obj, index);
    }
    CallWithSelf(onInitializeItemLua, onInitializeItemLuaSelf, obj, index);
}

void UIRingWrapContent::UpdateItemPostion() {
    if (currentAngle == appliedAngle) return;
    // Recorded before Window, so a callback that leads back here at the same angle returns at
    // once.
    appliedAngle = currentAngle;
    Window(FirstIndex());
    if (m_Content) m_Content->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, currentAngle));
}

void UIRingWrapContent::InitItem(int count) {
    itemCount = count;
    ReCreateAll();
}

void UIRingWrapContent::ReCreateAll() {
    // Window is called directly below because UpdateItemPostion does nothing while the angle is
    // unchanged; the content's rotation catches up when that method next runs.
    currentAngle = targetAngle = 0.0f;
    Bounds();
    ClearItems();
    items.reserve(static_cast<std::size_t>(std::max(itemCount, 0)));
    for (int i = 0; i < itemCount; ++i) items.emplace_back(i);
    Window(0);
}

void UIRingWrapContent::AddItem() {
    // Bumped before the append, which may move the records in memory under a pass that is still
    // walking them.
    ++edits_;
    items.emplace_back(itemCount);
    ++itemCount;
    Bounds();
    Window(FirstIndex());
}

void UIRingWrapContent::DelItem(int index) {
    if (index < 0 || index >= itemCount) return;
    RemoveItem(index);
    --itemCount;
    Bounds();
    Window(0);
}

void UIRingWrapContent::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    ++edits_;
    items[index].ReleaseItem();
    items.erase(items.begin() + index);
    // Removing 2 from five entries turns 3 and 4 into 2 and 3; they are marked so that Show fills
    // them again.
    for (std::size_t i = static_cast<std::size_t>(index); i < items.size(); ++i) items[i].DirtyFlag = true;
    for (std::size_t i = 0; i < items.size(); ++i) items[i].Index = static_cast<int>(i);
    // The objects after the removed record moved down one place.
    shownLo_ = std::max(0, shownLo_ - 1);
    shownHi_ = std::min<int>(shownHi_, static_cast<int>(items.size()));
}

void UIRingWrapContent::ClearItems() {
    ++edits_;
    for (ItemData& item : items) item.ReleaseItem();
    items.clear();
    shownLo_ = shownHi_ = 0;
}

// Here n counts from 1, while the callback receives the index from 0: n = 1 refreshes items[0].
// Entries without an object are skipped, and the native delegate is not called.
void UIRingWrapContent::UpdateItemData(int n, const lua::LuaFunction& callback) {
    if (n < 1 || n - 1 >= static_cast<int>(items.size())) return;
    ItemData& item = items[n - 1];
    if (!item.ItemObj) return;
    CallWithSelf(callback ? callback : onInitializeItemLua, onInitializeItemLuaSelf, item.ItemObj.get(), n - 1);
}

// Every entry inside the visible arc leaves no end to turn past: the arc springs back to its start.
void UIRingWrapContent::ClampBounds() {
    if (!contentBounds) return;
    if (std::fabs(contentBounds->min() - (m_StartAngle + currentAngle)) > 0.01f) contentBounds->SetMin(m_StartAngle + currentAngle);
    // The spring applies to the normal clockwise ring alone, and not during a drag, when the
    // pointer decides the target.
    if (showType != RingShowType::Normal || direction != RingDirection::clockwise || dragging || !viewBounds) return;
    const bool allFit = Arc(itemCount) < Arc(m_ViewItemNum) - m_EndOffsetAngle;
    if (contentBounds->min() > viewBounds->min() || (allFit && contentBounds->max() < viewBounds->max() - m_EndOffsetAngle)) {
        targetAngle = viewBounds->min() - m_StartAngle;
    } else if (contentBounds->max() < viewBounds->max() - m_EndOffsetAngle) {
        // Brings the far end of the content to the end of the view: with a view arc of 120,
        // extents of 150 and no start angle or end offset, the target is 120 - 300 = -180.
        targetAngle = viewBounds->max() - 2.0f * contentBounds->extents() - m_StartAngle - m_EndOffsetAngle;
    }
}

void UIRingWrapContent::LateUpdate() {
    if (!m_Content) return;
    // Unscaled time keeps the ring turning while the game's time scale is zero.
    const float dt = engine::Time::unscaledDeltaTime();
    ClampBounds();
    if (std::fabs(angularVelocity) > 0.1f || std::fabs(targetAngle - currentAngle) > 0.1f) {
        currentAngle = engine::Mathf::SmoothDampAngle(currentAngle, targetAngle, angularVelocity, m_Elasticity,
                                                      std::numeric_limits<float>::infinity(), dt);
    } else {
        // Snapping to the exact target lets UpdateItemPostion see an unchanged angle and skip its
        // work once the ring is at rest.
        currentAngle = targetAngle;
    }
    UpdateItemPostion();
}

bool UIRingWrapContent::ToViewPoint(const engine::PointerEventData& eventData, Vector2 screen, Vector2& out) const {
    // ViewRect fills its cache on first use, which this const method could not do otherwise.
    auto* self = const_cast<UIRingWrapContent*>(this);
    engine::RectTransform* rect = self->ViewRect();
    if (rect == nullptr) return false;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, eventData.pressEventCamera(), out);
}

void UIRingWrapContent::OnBeginDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left || !m_Content) return;
    Vector2 p;
    ToViewPoint(eventData, eventData.position, p);
    dragStartPoint = p;
    dragging = true;
    // OnDrag measures from this fixed angle, so rounding does not build up from event to event.
    dragStartAngle = currentAngle;
}

void UIRingWrapContent::OnDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left || !m_Content) return;
    Vector2 p;
    if (!ToViewPoint(eventData, eventData.position, p)) return;
    // AngleOf works in radians and the ring in degrees. A pointer that goes from 20 to 50 degrees
    // off the reference sets the target 30 above the starting angle.
    targetAngle = dragStartAngle + (AngleOf(p) - AngleOf(dragStartPoint)) * kRadToDeg;
    angularVelocity = (AngleOf(p - eventData.delta) - AngleOf(p)) * kRadToDeg;
    UpdateItemPostion();
}

void UIRingWrapContent::OnEndDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left || !m_Content) return;
    // From the next LateUpdate on, ClampBounds may pull the ring back inside its ends.
    dragging = false;
}

void UIRingWrapContent::OnDestroy() {
    ClearItems();
    // Dropping the callbacks and the self table ends this component's hold on script objects.
    onInitializeItem = nullptr;
    onInitializeItemLua = lua::LuaFunction();
    onInitializeItemLuaSelf = lua::LuaTable();
}

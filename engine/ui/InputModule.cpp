/*
 * Turns raw pointer state, from an installed provider or from injected values, into hover, press,
 * click, drag, drop and scroll events on UI objects. Process updates the selected object first,
 * then reads one frame and handles either its touches or its mouse. Each pointer keeps its
 * PointerEventData between frames, and wasPressed_ turns held state into press and release edges.
 * The press, release, move and drag steps pass state to each other through that data, so position
 * and raycast result must be filled in before they run.
 */
#include "engine/ui/InputModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

// ---- PointerInput

namespace {
// State shared by the static setters and Read. The provider sits beside the injected values, so
// installing one hides them without clearing them.
struct Injected {
    PointerInput::Provider provider;
    bool mousePresent = false;
    Vector2 mousePosition;
    bool buttons[3] = {false, false, false};
    Vector2 scroll;
    std::vector<PointerState> touches;
};

// Created on first use and never destroyed, so it stays usable while other static objects are torn
// down at exit.
Injected& In() {
    static Injected* s = new Injected();
    return *s;
}

constexpr float kDoubleClickSeconds = 0.3f;

int MouseId(InputButton b) {
    switch (b) {
        case InputButton::Left: return kMouseLeftId;
        case InputButton::Right: return kMouseRightId;
        case InputButton::Middle: return kMouseMiddleId;
    }
    // Reached only for a value outside the three enumerators, which then counts as the left
    // button.
    return kMouseLeftId;
}
}  // namespace

void PointerInput::SetProvider(Provider provider) { In().provider = std::move(provider); }

PointerFrame PointerInput::Read() {
    Injected& s = In();
    // A provider replaces the injected state entirely: injected scroll and lifted fingers are not
    // consumed while one is installed.
    if (s.provider) return s.provider();
    PointerFrame frame;
    // Copied before the erase below, so a lifted finger still appears in this frame with pressed
    // false and the module can see its release.
    frame.pointers = s.touches;
    // Fingers reported up are forgotten after this read.
    std::erase_if(s.touches, [](const PointerState& t) { return !t.pressed; });
    // All three buttons are reported, held or not, because the module finds a release by seeing a
    // button unpressed after it was pressed.
    if (s.mousePresent) {
        for (int b = 0; b < 3; ++b) {
            frame.pointers.push_back(PointerState{MouseId(static_cast<InputButton>(b)), s.mousePosition, s.buttons[b], false});
        }
    }
    frame.scrollDelta = s.scroll;
    // Scroll adds up between reads and is handed out once. Two AddScroll calls of (0, 1) give one
    // frame with (0, 2), and the next frame has zero.
    s.scroll = Vector2::zero();
    return frame;
}

void PointerInput::SetMousePosition(const Vector2& position) {
    In().mousePresent = true;
    In().mousePosition = position;
}

void PointerInput::SetMouseButton(InputButton button, bool down) {
    In().mousePresent = true;
    // The enum value is the array index, and Read casts the index back, so the button must map to
    // 0, 1 or 2.
    In().buttons[static_cast<int>(button)] = down;
}

void PointerInput::AddScroll(const Vector2& delta) { In().scroll += delta; }

void PointerInput::SetTouch(int fingerId, const Vector2& position, bool down) {
    auto& touches = In().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const PointerState& t) { return t.pointerId == fingerId; });
    if (it == touches.end()) {
        // An up for a finger that is not down has nothing to release and is ignored.
        if (!down) return;
        touches.push_back(PointerState{fingerId, position, true, true});
        return;
    }
    it->position = position;
    // Only the latest state is kept. Down then up between two reads leaves pressed false, so the
    // module sees no press and sends no click.
    it->pressed = down;
}

void PointerInput::ResetInjected() {
    // The provider is moved out first because assigning a fresh Injected would drop it along with
    // the injected values.
    Provider keep = std::move(In().provider);
    In() = Injected{};
    In().provider = std::move(keep);
}

// ---- BaseInputModule

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseInputModule::OnEnable() {
    if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::OnDisable() {
    if (EventSystem* es = eventSystem()) es->UpdateModules();
}

// Relies on the order of the results and skips entries without an object. An empty result has no
// object, which the callers treat as nothing under the pointer.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const auto& r : results) {
        if (r.gameObject.get() != nullptr) return r;
    }
    return {};
}

// Walks up from a and, at each step, searches the whole parent chain of b, so the first match is
// the deepest shared object. When a and b are the same, or b is an ancestor of a, the result is b.
// Separate trees give null.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Transform* ta = a->transform(); ta != nullptr; ta = ta->parent()) {
        for (Transform* tb = b->transform(); tb != nullptr; tb = tb->parent()) {
            if (ta == tb) return ta->gameObject();
        }
    }
    return nullptr;
}

// Sends only the difference between two hover chains. With C and D both children of B, moving from
// C to D exits C and enters D, while B stays hovered. Moving from C to B exits C and sends no
// enter, since B is the common root. A null target exits everything in data.hovered.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    if (newEnterTarget == nullptr || data.pointerEnter.get() == nullptr) {
        // Iterates over a copy because the handlers receive data and could change its hovered list
        // during the loop.
        const auto hovered = data.hovered;
        for (const auto& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data, ExecuteEvents::pointerExitHandler);
        data.hovered.clear();
        if (newEnterTarget == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnterTarget) return;
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t != nullptr; t = t->parent()) {
            if (commonRoot != nullptr && commonRoot->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, data, ExecuteEvents::pointerExitHandler);
            std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h.get() == go || !h; });
        }
    }
    data.pointerEnter = newEnterTarget;
    for (Transform* t = newEnterTarget->transform(); t != nullptr && t->gameObject() != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), data, ExecuteEvents::pointerEnterHandler);
        data.hovered.emplace_back(t->gameObject());
    }
}

// ---- PointerInputModule

PointerEventData* PointerInputModule::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// The map lookup inserts an empty slot for a new id. The created flag tells callers that there is
// no earlier position to take a delta from. The reference holds until the pointer is removed or
// the data is cleared.
PointerEventData& PointerInputModule::GetOrCreatePointerData(int pointerId, bool& created) {
    auto& slot = pointers_[pointerId];
    created = slot == nullptr;
    if (created) {
        slot = std::make_unique<PointerEventData>(eventSystem());
        slot->pointerId = pointerId;
    }
    return *slot;
}

void PointerInputModule::RemovePointerData(int pointerId) { pointers_.erase(pointerId); }

void PointerInputModule::ClearPointerData() { pointers_.clear(); }

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d != nullptr && d->pointerEnter.get() != nullptr;
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    EventSystem* es = eventSystem();
    if (es == nullptr) return;
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Pressing something without a select handler yields null here, which differs from any current
    // selection and so clears it. Pressing inside the selected object leaves it selected.
    if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &data);
}

void PointerInputModule::ProcessPress(PointerEventData& data) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.get();
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Must come before the pointer-down event: a down handler may select its own object, and
    // deselecting afterwards could undo that.
    DeselectIfSelectionChanged(currentOverGo, data);
    if (data.pointerEnter.get() != currentOverGo) {
        HandlePointerExitAndEnter(data, currentOverGo);
        data.pointerEnter = currentOverGo;
    }
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, data, ExecuteEvents::pointerDownHandler);
    // An object that handles clicks but not pointer-down still becomes the pressed object,
    // otherwise ProcessRelease could not click it.
    if (newPressed == nullptr) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    const float now = Time::unscaledTime();
    // Counts presses on the same object, each timed from the one before. Presses at 1.0, 1.2 and
    // 1.6 seconds count 1, 2 and 1, because the last gap of 0.4 is over the limit. lastPress must
    // be compared before SetPointerPress below takes the new object.
    if (newPressed != nullptr && newPressed == data.lastPress.get()) {
        data.clickCount = now - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.SetPointerPress(newPressed);
    data.rawPointerPress = currentOverGo;
    // The drag target is fixed at press time, but no drag begins yet. The event below lets the
    // handler prepare, for instance by clearing useDragThreshold, which was set to true above.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (GameObject* drag = data.pointerDrag.get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data, ExecuteEvents::initializePotentialDrag);
    }
}

void PointerInputModule::ProcessRelease(PointerEventData& data, bool isTouch) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.get();
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // The click handler is looked up again under the release point and must be the pressed object
    // itself. If a child took the pointer-down and only its parent handles clicks, the two differ
    // and no click is sent.
    if (data.pointerPress.get() != nullptr && data.pointerPress.get() == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress.get(), data, ExecuteEvents::pointerClickHandler);
    } else if (data.pointerDrag.get() != nullptr && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, data, ExecuteEvents::dropHandler);
    }
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress = nullptr;
    // End-drag comes after drop, and pointerDrag is cleared only after both, so a drop handler can
    // still read what is being dragged.
    if (data.pointerDrag.get() != nullptr && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data, ExecuteEvents::endDragHandler);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A lifted finger no longer points at anything, so all its hover ends. The mouse stays on
    // screen and keeps its hover.
    if (isTouch) {
        HandlePointerExitAndEnter(data, nullptr);
    } else if (currentOverGo != data.pointerEnter.get()) {
        // The pointer left the pressed object during the press: refresh hover now.
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, currentOverGo);
    }
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || data.pointerDrag.get() == nullptr) return;
    EventSystem* es = eventSystem();
    const float threshold = es ? static_cast<float>(es->pixelDragThreshold()) : 10.0f;
    // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) from the press
    // position gives 36 + 64 = 100, which starts the drag. The first drag event follows begin-drag
    // in the same call.
    if (!data.dragging &&
        (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), data, ExecuteEvents::beginDragHandler);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // An object that is both pressed and dragged skips this block and stays eligible for a click
    // when released over itself.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data, ExecuteEvents::pointerUpHandler);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, ExecuteEvents::dragHandler);
}

// ---- StandaloneInputModule

void StandaloneInputModule::DeactivateModule() {
    // Exit events need the pointer data, so they go out before it is cleared. With wasPressed_
    // emptied too, a button still held when the module runs again counts as a new press.
    for (auto& [id, data] : pointers_) HandlePointerExitAndEnter(*data, nullptr);
    ClearPointerData();
    wasPressed_.clear();
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr);
}

void StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = eventSystem();
    if (es == nullptr || es->currentSelectedGameObject() == nullptr) return;
    BaseEventData data(es);
    ExecuteEvents::Execute<IUpdateSelectedHandler>(es->currentSelectedGameObject(), data,
                                                   ExecuteEvents::updateSelectedHandler);
}

void StandaloneInputModule::Process() {
    // Runs before the pointers so that the selected object, such as an input field with queued
    // text, gets its update before a press in this frame can move the selection.
    SendUpdateEventToSelectedObject();
    const PointerFrame frame = PointerInput::Read();
    const bool anyTouch = std::any_of(frame.pointers.begin(), frame.pointers.end(), [](const PointerState& p) { return p.touch; });
    // A finger that just went up still counts as a touch here, so its release is handled. Mouse
    // states in such a frame are skipped and wasPressed_ keeps their last values.
    if (anyTouch) {
        ProcessTouches(frame);
    } else {
        ProcessMouse(frame);
    }
}

void StandaloneInputModule::ProcessTouches(const PointerFrame& frame) {
    EventSystem* es = eventSystem();
    std::vector<RaycastResult> results;
    for (const PointerState& p : frame.pointers) {
        if (!p.touch) continue;
        bool created = false;
        PointerEventData& data = GetOrCreatePointerData(p.pointerId, created);
        data.Reset();
        // Must be computed before the position is overwritten. A new finger has no earlier
        // position, so its delta is zero.
        data.delta = created ? Vector2::zero() : p.position - data.position;
        data.position = p.position;
        data.button = InputButton::Left;
        data.scrollDelta = Vector2::zero();
        es->RaycastAll(data, results);
        data.pointerCurrentRaycast = FindFirstRaycast(results);
        const bool was = wasPressed_[p.pointerId];
        const bool pressed = p.pressed && !was;
        const bool released = !p.pressed && was;
        wasPressed_[p.pointerId] = p.pressed;
        if (pressed) ProcessPress(data);
        if (released) {
            ProcessRelease(data, true);
            RemovePointerData(p.pointerId);
            // Forgetting the id makes a later touch that reuses it start as a new press.
            wasPressed_.erase(p.pointerId);
            continue;
        }
        // Covers a finger first seen already up: it gets no events, and the entries created for it
        // above are dropped.
        if (!p.pressed) {
            RemovePointerData(p.pointerId);
            wasPressed_.erase(p.pointerId);
            continue;
        }
        ProcessMove(data);
        ProcessDrag(data);
    }
}

void StandaloneInputModule::ProcessMouse(const PointerFrame& frame) {
    EventSystem* es = eventSystem();
    const PointerState* left = nullptr;
    for (const PointerState& p : frame.pointers) {
        if (p.pointerId == kMouseLeftId && !p.touch) left = &p;
    }
    // The left button's state carries the mouse position, so without it no button or scroll is
    // processed.
    if (left == nullptr) return;
    bool created = false;
    PointerEventData& leftData = GetOrCreatePointerData(kMouseLeftId, created);
    leftData.Reset();
    leftData.delta = created ? Vector2::zero() : left->position - leftData.position;
    leftData.position = left->position;
    leftData.scrollDelta = frame.scrollDelta;
    leftData.button = InputButton::Left;
    std::vector<RaycastResult> results;
    es->RaycastAll(leftData, results);
    leftData.pointerCurrentRaycast = FindFirstRaycast(results);

    for (const PointerState& p : frame.pointers) {
        // Keeps ids in the range from middle up to left, which relies on the left id being the
        // highest of the three.
        if (p.touch || p.pointerId > kMouseLeftId || p.pointerId < kMouseMiddleId) continue;
        PointerEventData* data = &leftData;
        if (p.pointerId != kMouseLeftId) {
            bool c = false;
            data = &GetOrCreatePointerData(p.pointerId, c);
            data->Reset();
            data->position = leftData.position;
            data->delta = leftData.delta;
            data->scrollDelta = Vector2::zero();
            // The buttons share one position, so the left pointer's raycast serves them all.
            data->pointerCurrentRaycast = leftData.pointerCurrentRaycast;
            data->button = p.pointerId == kMouseRightId ? InputButton::Right : InputButton::Middle;
        }
        const bool was = wasPressed_[p.pointerId];
        wasPressed_[p.pointerId] = p.pressed;
        if (p.pressed && !was) ProcessPress(*data);
        if (!p.pressed && was) ProcessRelease(*data, false);
        // Only the left pointer follows the mouse for hover, so a move does not send enter and
        // exit once per button.
        if (p.pointerId == kMouseLeftId) ProcessMove(*data);
        ProcessDrag(*data);
    }
    if (frame.scrollDelta.sqrMagnitude() > 0.0f) {
        GameObject* target = ExecuteEvents::GetEventHandler<IScrollHandler>(leftData.pointerCurrentRaycast.gameObject.get());
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(target, leftData, ExecuteEvents::scrollHandler);
    }
}

}  // namespace engine

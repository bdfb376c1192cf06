#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem;
class GameObject;

// The pointer state the UI reads once a frame. engine/app (which owns device input) installs a
// provider that reports its mouse and touches; without one, the state injected through the
// static setters below is used, which is what tests drive. A frame holds one state per pointer:
// a press and a release need two frames.
struct PointerState {
    int pointerId = kMouseLeftId;  // kMouseLeftId/-Right/-Middle for the mouse, else a finger id
    Vector2 position;
    bool pressed = false;
    bool touch = false;
};

struct PointerFrame {
    std::vector<PointerState> pointers;
    Vector2 scrollDelta;
};

class PointerInput {
public:
    using Provider = std::function<PointerFrame()>;
    // Null restores the injected state.
    static void SetProvider(Provider provider);
    static PointerFrame Read();

    // ---- injected state
    // The mouse appears with its first position or button.
    static void SetMousePosition(const Vector2& position);
    static void SetMouseButton(InputButton button, bool down);
    // Reported for the next read only.
    static void AddScroll(const Vector2& delta);
    // A finger that goes up is reported released for one read, then forgotten.
    static void SetTouch(int fingerId, const Vector2& position, bool down);
    static void ResetInjected();
};

// Base of the modules that turn input into UI events; the event system on the same object calls
// Process once a frame on the active one.
class BaseInputModule : public UIBehaviour {
public:
    EventSystem* eventSystem() const;

    virtual void Process() = 0;
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return IsActive(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId) const { (void)pointerId; return false; }

    // The first valid hit, or an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    // The nearest object that has both (or is) a and b as descendants, or null.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

    void OnEnable() override;
    void OnDisable() override;

protected:
    BaseInputModule() = default;
    // Exit events up from the old target to the common root, enter events down to the new one.
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
};

// Pointer processing shared by the pointer modules: press, release and click; drag with the
// event system's threshold; hover enter/exit.
//
// On release: up on the pressed object; click when the release is over the object that took the
// press and no drag intervened; otherwise, when dragging, drop on the object under the pointer
// (bubbling), then end-drag on the dragged object. Drag starts (begin-drag, then drag) once the
// pointer has moved the threshold from the press position; a drag that starts on an object other
// than the pressed one sends that one up and cancels its click.
class PointerInputModule : public BaseInputModule {
public:
    bool IsPointerOverGameObject(int pointerId) const override;
    // Null when the pointer is unknown.
    PointerEventData* GetPointerData(int pointerId) const;

protected:
    PointerInputModule() = default;

    PointerEventData& GetOrCreatePointerData(int pointerId, bool& created);
    void RemovePointerData(int pointerId);
    void ClearPointerData();

    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
};

// Reads PointerInput every frame: touches when any finger is down or just went up, else the
// mouse (left, right, middle buttons as separate pointers that share the position). The
// selected object gets its update event first; scrolling goes to the object under the pointer.
class StandaloneInputModule : public PointerInputModule {
public:
    StandaloneInputModule() = default;

    void Process() override;
    void DeactivateModule() override;

private:
    void ProcessTouches(const PointerFrame& frame);
    void ProcessMouse(const PointerFrame& frame);
    void SendUpdateEventToSelectedObject();

    std::map<int, bool> wasPressed_;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseInputModule;
class GameObject;

// Owns the selection and drives the input module on its object each frame (its Update). The
// current event system is the first enabled one (or the one made current).
class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    ~EventSystem() override;

    static EventSystem* current();
    static void SetCurrent(EventSystem* system);

    // Pixels a pointer must move from its press before a drag begins (default 10).
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }
    bool sendNavigationEvents() const { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool v) { sendNavigationEvents_ = v; }
    GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
    void SetFirstSelectedGameObject(GameObject* go) { firstSelected_ = go; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    bool alreadySelecting() const { return alreadySelecting_; }
    // Deselects the old object and selects the new one (deselect/select handlers). Refused with an
    // error while a selection change is under way.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);

    // Whether the pointer (by id; mouse left by default) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = kMouseLeftId) const;
    // Every enabled raycaster's hits, front-most first: overlay canvases, then by camera depth,
    // sorting layer, sorting order, draw depth (within one root canvas), distance, then order.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    BaseInputModule* currentInputModule() const;
    // Re-reads the input modules on the object.
    void UpdateModules();
    bool isFocused() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int pixelDragThreshold_ = 10;
    bool sendNavigationEvents_ = true;
    Ref<GameObject> firstSelected_;
    Ref<GameObject> selected_;
    Ref<BaseInputModule> currentModule_;
    bool alreadySelecting_ = false;
};

}  // namespace engine

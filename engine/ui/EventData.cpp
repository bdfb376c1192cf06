/*
 * Resolves event data to live objects through weak references, so a lookup gives null once the
 * event system or raycaster is gone. Selection is not stored here: it is read from the event
 * system and changed through it, with this event passed along.
 */
#include "engine/ui/EventData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"

namespace engine {

bool RaycastResult::isValid() const { return module.get() != nullptr && gameObject.get() != nullptr; }

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const { return eventSystem_.get(); }

BaseInputModule* BaseEventData::currentInputModule() const {
    EventSystem* es = eventSystem_.get();
    return es ? es->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = eventSystem_.get();
    return es ? es->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* go) {
    if (EventSystem* es = eventSystem_.get()) es->SetSelectedGameObject(go, this);
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

void PointerEventData::SetPointerPress(GameObject* go) {
    // Setting the same object again must not touch lastPress. Releasing a pressed object by
    // passing null moves it to lastPress, and a second null changes nothing, so it is still there
    // to compare.
    if (pointerPress.get() == go) return;
    lastPress = pointerPress;
    pointerPress = go;
}

}  // namespace engine

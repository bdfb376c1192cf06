/*
 * Turns pointer, selection and interactability changes into one visual state for a control, and
 * adds click and submit handling for buttons. Event handlers only update flags and call
 * ApplyState, which derives the state afresh and hands it to the virtual DoStateTransition. The
 * flags are kept even while no transition is shown, so enabling the control later starts from what
 * they hold. Selection itself belongs to the event system; hasSelection_ follows its select and
 * deselect events.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned beforehand wins; the one on the same object is only a fallback.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) {
        EventSystem* es = EventSystem::current();
        // Gives up the selection only when this object holds it, so disabling one control does not
        // deselect another.
        if (es != nullptr && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    }
    ApplyState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(transform()); }

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    ApplyState(true);
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

// The order of the tests is the priority: disabled beats pressed, pressed beats selected, selected
// beats highlighted. A selected control therefore stays Selected under the pointer, and a press
// dragged off the control stops showing as Pressed until the pointer returns.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return IsActive() && currentSelectionState() == SelectionState::Pressed; }

bool Selectable::IsHighlighted() const { return IsActive() && currentSelectionState() == SelectionState::Highlighted; }

void Selectable::ApplyState(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool /*instant*/) {
    Graphic* g = targetGraphic_.get();
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            if (g == nullptr) break;
            Color c = colors_.normalColor;
            switch (state) {
                case SelectionState::Normal: c = colors_.normalColor; break;
                case SelectionState::Highlighted: c = colors_.highlightedColor; break;
                case SelectionState::Pressed: c = colors_.pressedColor; break;
                case SelectionState::Selected: c = colors_.selectedColor; break;
                case SelectionState::Disabled: c = colors_.disabledColor; break;
            }
            // The multiplier scales all of the chosen tint before it reaches the graphic; at its
            // default of 1 the tint is unchanged.
            g->CrossFadeColor(c * colors_.colorMultiplier, colors_.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            if (img == nullptr) break;
            // Null stays in place for Normal, which removes the override and lets the image show
            // its own sprite again. A state without an assigned sprite does the same.
            Sprite* s = nullptr;
            switch (state) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: s = spriteState_.highlightedSprite.get(); break;
                case SelectionState::Pressed: s = spriteState_.pressedSprite.get(); break;
                case SelectionState::Selected: s = spriteState_.selectedSprite.get(); break;
                case SelectionState::Disabled: s = spriteState_.disabledSprite.get(); break;
            }
            img->SetOverrideSprite(s);
            break;
        }
        // Only the trigger's name is stored here, for readers of lastTrigger().
        case Transition::Animation:
            switch (state) {
                case SelectionState::Normal: lastTrigger_ = animationTriggers_.normalTrigger; break;
                case SelectionState::Highlighted: lastTrigger_ = animationTriggers_.highlightedTrigger; break;
                case SelectionState::Pressed: lastTrigger_ = animationTriggers_.pressedTrigger; break;
                case SelectionState::Selected: lastTrigger_ = animationTriggers_.selectedTrigger; break;
                case SelectionState::Disabled: lastTrigger_ = animationTriggers_.disabledTrigger; break;
            }
            break;
    }
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Asking for a selection while the event system is in the middle of changing one would nest
    // the change, so the request is dropped.
    if (es == nullptr || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Selection needs an interactable control, but the press is recorded either way; a disabled
    // control still shows Disabled because that state is tested first.
    if (IsInteractable()) {
        if (EventSystem* es = eventData.eventSystem()) es->SetSelectedGameObject(gameObject(), &eventData);
    }
    pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    ApplyState(false);
}

void Selectable::OnEnable() { ApplyState(true); }

// Forgets hover, press and selection, since the matching exit, up or deselect event may not arrive
// while disabled. OnEnable then starts from a clean state.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    onClick_.Invoke();
    // Listeners have run by now and may have changed the control, so the state is derived again.
    ApplyState(false);
}

}  // namespace engine

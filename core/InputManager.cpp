/*
 * Creates the recognizers from the installed hub and fans their events out to the receivers.
 * ResetInputManager is the centre: it replaces both recognizers, registers those whose flag is on
 * and subscribes the stored receivers again. The receiver list and the flags outlive a reset and
 * are kept even while there is no hub, so a later reset can apply them.
 */
#include "core/InputManager.h"

#include <algorithm>

namespace AppFramework {

IGestureHub*& InputManager::Hub() {
    static IGestureHub* hub = nullptr;
    return hub;
}

void InputManager::Awake() {
    // The recognizers must exist first: on a fresh manager both flags are off, so the two setters
    // below do the registering.
    ResetInputManager();
    SetEnableTap(true);
    SetEnablePan(true);
}

void InputManager::ResetInputManager() {
    IGestureHub* hub = Hub();
    if (hub == nullptr) return;
    // Also runs for a switched-off recognizer, so the hub has to accept the removal of one it does
    // not hold.
    if (tap_) hub->removeGestureRecognizer(tap_);
    if (pan_) hub->removeGestureRecognizer(pan_);
    tap_ = hub->CreateTap(TapMaxDuration, TapMaxDeltaMovement);
    pan_ = hub->CreatePan(PanMinDistance);
    // The flags say whether the recognizers are registered, so a reset while on registers anew.
    if (enableTap_) hub->addGestureRecognizer(tap_);
    if (enablePan_) hub->addGestureRecognizer(pan_);
    // These handles belong to the replaced recognizers and mean nothing to the new events.
    subscriptions_.clear();
    for (IInputReceiver* r : receivers_) Subscribe(r);
}

void InputManager::Subscribe(IInputReceiver* r) {
    if (!tap_ || !pan_) return;
    Subscriptions s;
    // The handlers capture the bare receiver pointer, so a receiver must be removed before it is
    // destroyed.
    s.tap = tap_->gestureRecognizedEvent.Subscribe([r](IGestureRecognizer* g) { r->OnGestureTap(g); });
    s.pan = pan_->gestureRecognizedEvent.Subscribe([r](IGestureRecognizer* g) { r->OnGesturePan(g); });
    s.panComplete = pan_->gestureCompleteEvent.Subscribe([r](IGestureRecognizer* g) { r->OnGesturePanComplete(g); });
    subscriptions_[r] = s;
}

void InputManager::Unsubscribe(IInputReceiver* r) {
    auto it = subscriptions_.find(r);
    if (it == subscriptions_.end() || !tap_ || !pan_) return;
    tap_->gestureRecognizedEvent.Unsubscribe(it->second.tap);
    pan_->gestureRecognizedEvent.Unsubscribe(it->second.pan);
    pan_->gestureCompleteEvent.Unsubscribe(it->second.panComplete);
    subscriptions_.erase(it);
}

void InputManager::AddReceiver(IInputReceiver* receiver) {
    // A second subscription would notify twice and overwrite the first handles, which could then
    // no longer be unsubscribed.
    if (receiver == nullptr || std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end()) return;
    receivers_.push_back(receiver);
    Subscribe(receiver);
}

void InputManager::RemoveReceiver(IInputReceiver* receiver) {
    auto it = std::find(receivers_.begin(), receivers_.end(), receiver);
    if (it == receivers_.end()) return;
    receivers_.erase(it);
    Unsubscribe(receiver);
}

void InputManager::SetEnableTap(bool on) {
    // Keeps a recognizer from being registered twice.
    if (on == enableTap_) return;
    enableTap_ = on;
    if (!tap_) return;
    if (on) Hub()->addGestureRecognizer(tap_);
    else Hub()->removeGestureRecognizer(tap_);
}

void InputManager::SetEnablePan(bool on) {
    if (on == enablePan_) return;
    enablePan_ = on;
    if (!pan_) return;
    if (on) Hub()->addGestureRecognizer(pan_);
    else Hub()->removeGestureRecognizer(pan_);
}

}  // namespace AppFramework

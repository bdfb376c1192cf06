#include "core/InputManager.h"

#include <algorithm>

namespace AppFramework {

void StandInGestureHub::removeGestureRecognizer(const std::shared_ptr<IGestureRecognizer>& r) {
    std::erase(registered, r);
}

std::shared_ptr<IGestureRecognizer> StandInGestureHub::CreateTap(float maxDuration, float maxDeltaMovement) {
    auto tap = std::make_shared<StandInGestureRecognizer>(StandInGestureRecognizer::Kind::Tap);
    tap->maxDuration = maxDuration;
    tap->maxDeltaMovementCm = maxDeltaMovement;
    return tap;
}

std::shared_ptr<IGestureRecognizer> StandInGestureHub::CreatePan(float minDistance) {
    auto pan = std::make_shared<StandInGestureRecognizer>(StandInGestureRecognizer::Kind::Pan);
    pan->minDistanceCm = minDistance;
    return pan;
}

StandInGestureRecognizer* StandInGestureHub::Registered(StandInGestureRecognizer::Kind kind) const {
    for (const auto& r : registered) {
        auto* s = dynamic_cast<StandInGestureRecognizer*>(r.get());
        if (s != nullptr && s->kind == kind) return s;
    }
    return nullptr;
}

StandInGestureHub& StandInGestureHub::Instance() {
    static StandInGestureHub* hub = new StandInGestureHub();
    return *hub;
}

IGestureHub*& InputManager::Hub() {
    static IGestureHub* hub = &StandInGestureHub::Instance();
    return hub;
}

void InputManager::Awake() {
    ResetInputManager();
    SetEnableTap(true);
    SetEnablePan(true);
}

void InputManager::ResetInputManager() {
    if (tap_) Hub()->removeGestureRecognizer(tap_);
    if (pan_) Hub()->removeGestureRecognizer(pan_);
    tap_ = Hub()->CreateTap(TapMaxDuration, TapMaxDeltaMovement);
    pan_ = Hub()->CreatePan(PanMinDistance);
    // The flags say whether the recognizers are registered, so a reset while on registers anew.
    if (enableTap_) Hub()->addGestureRecognizer(tap_);
    if (enablePan_) Hub()->addGestureRecognizer(pan_);
    subscriptions_.clear();
    for (IInputReceiver* r : receivers_) Subscribe(r);
}

void InputManager::Subscribe(IInputReceiver* r) {
    Subscriptions s;
    s.tap = tap_->gestureRecognizedEvent.Subscribe([r](IGestureRecognizer* g) { r->OnGestureTap(g); });
    s.pan = pan_->gestureRecognizedEvent.Subscribe([r](IGestureRecognizer* g) { r->OnGesturePan(g); });
    s.panComplete = pan_->gestureCompleteEvent.Subscribe([r](IGestureRecognizer* g) { r->OnGesturePanComplete(g); });
    subscriptions_[r] = s;
}

void InputManager::Unsubscribe(IInputReceiver* r) {
    auto it = subscriptions_.find(r);
    if (it == subscriptions_.end()) return;
    tap_->gestureRecognizedEvent.Unsubscribe(it->second.tap);
    pan_->gestureRecognizedEvent.Unsubscribe(it->second.pan);
    pan_->gestureCompleteEvent.Unsubscribe(it->second.panComplete);
    subscriptions_.erase(it);
}

void InputManager::AddReceiver(IInputReceiver* receiver) {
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
    if (on == enableTap_) return;
    enableTap_ = on;
    if (on) Hub()->addGestureRecognizer(tap_);
    else Hub()->removeGestureRecognizer(tap_);
}

void InputManager::SetEnablePan(bool on) {
    if (on == enablePan_) return;
    enablePan_ = on;
    if (on) Hub()->addGestureRecognizer(pan_);
    else Hub()->removeGestureRecognizer(pan_);
}

}  // namespace AppFramework

/*
 * Makes tap and pan recognizers and passes add and remove calls on to Gesmo, after narrowing the
 * seam's interface pointer to GesmoAbstractGestureRecognizer; InstallGestures has to run before
 * InputManager::Hub() leads here.
 */
#include "ui/input/gestures/GesmoGestureHub.h"

#include "ui/input/gestures/GesmoRecognizers.h"

namespace {
std::shared_ptr<GesmoAbstractGestureRecognizer> Own(const std::shared_ptr<AppFramework::IGestureRecognizer>& r) {
    // Gives null for a null pointer and for a foreign recognizer, and the callers test for that.
    return std::dynamic_pointer_cast<GesmoAbstractGestureRecognizer>(r);
}
}  // namespace

std::shared_ptr<AppFramework::IGestureRecognizer> GesmoGestureHub::CreateTap(float maxDuration, float maxDeltaMovement) {
    return std::make_shared<GesmoTapRecognizer>(maxDuration, maxDeltaMovement);
}

std::shared_ptr<AppFramework::IGestureRecognizer> GesmoGestureHub::CreatePan(float minDistance) {
    return std::make_shared<GesmoPanRecognizer>(minDistance);
}

void GesmoGestureHub::addGestureRecognizer(const std::shared_ptr<AppFramework::IGestureRecognizer>& recognizer) {
    if (auto own = Own(recognizer)) Gesmo::addGestureRecognizer(own);
}

void GesmoGestureHub::removeGestureRecognizer(const std::shared_ptr<AppFramework::IGestureRecognizer>& recognizer) {
    if (auto own = Own(recognizer)) Gesmo::removeGestureRecognizer(own);
}

GesmoGestureHub& GesmoGestureHub::Instance() {
    // Never deleted, so the pointer left in InputManager::Hub() stays valid during static
    // destruction.
    static GesmoGestureHub* hub = new GesmoGestureHub();
    return *hub;
}

namespace ui {
void InstallGestures() {
    AppFramework::InputManager::Hub() = &GesmoGestureHub::Instance();
    RegisterGestureComponents();
}
}  // namespace ui

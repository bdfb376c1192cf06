#pragma once
// The real hub behind the core's gesture seam (InputManager::Hub()): the tap and pan it makes are
// the hub's own recognizers, registered with Gesmo.
#include <memory>

#include "core/InputManager.h"

class GesmoGestureHub : public AppFramework::IGestureHub {
public:
    std::shared_ptr<AppFramework::IGestureRecognizer> CreateTap(float maxDuration, float maxDeltaMovement) override;
    std::shared_ptr<AppFramework::IGestureRecognizer> CreatePan(float minDistance) override;
    // Recognizers that are not the hub's own are ignored.
    void addGestureRecognizer(const std::shared_ptr<AppFramework::IGestureRecognizer>& recognizer) override;
    void removeGestureRecognizer(const std::shared_ptr<AppFramework::IGestureRecognizer>& recognizer) override;

    static GesmoGestureHub& Instance();
};

namespace ui {
// Puts the real hub behind InputManager::Hub() and registers the hub's component name.
void InstallGestures();
}  // namespace ui

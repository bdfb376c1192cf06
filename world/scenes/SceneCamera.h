#pragma once
// The camera the scenes cast their taps from: the camera module's, else the engine's main
// camera, kept in the caller's cache while it lives.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "world/cameras/CameraModule.h"

namespace world {

inline engine::Camera* CachedSceneCamera(engine::Ref<engine::Camera>& cache) {
    if (engine::Camera* cam = cache.get()) return cam;
    engine::Camera* cam = nullptr;
    if (CameraModule* module = CameraModule::Find()) cam = module->GetCamera();
    if (cam == nullptr) cam = engine::Camera::main();
    cache = cam;
    return cam;
}

}  // namespace world

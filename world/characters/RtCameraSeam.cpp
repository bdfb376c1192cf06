/*
 * Keeps one program-wide set of camera functions with harmless defaults, so callers can call them
 * before a registry is set up. Resetting assigns into the same object, so references from
 * RtCameras stay valid.
 */
#include "world/characters/RtCameraSeam.h"

namespace world {

namespace {
RtCameraSeam StandIn() {
    RtCameraSeam s;
    s.cameraObject = [](int) -> engine::GameObject* { return nullptr; };
    s.camera = [](int) -> engine::Camera* { return nullptr; };
    s.deleteCamera = [](int) {};
    s.textureDepth = [] { return 16; };
    s.antiAliasing = [] { return 1; };
    s.textureFormat = [] { return engine::RenderTextureFormat::ARGB32; };
    return s;
}
}  // namespace

RtCameraSeam& RtCameras() {
    static RtCameraSeam seam = StandIn();
    return seam;
}

void ResetRtCameras() { RtCameras() = StandIn(); }

}  // namespace world

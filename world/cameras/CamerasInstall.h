#pragma once
// Puts the cameras behind the core's seams: the real "CameraModule" in the game modules' factory,
// the module's camera as the scene camera, the dolls' render-texture cameras from the registry, and
// the camera components by their template names.
namespace cameras {

void InstallCameras();
// The render-texture dolls' camera seam on the camera registry (part of InstallCameras).
void InstallRtCameras();
void RegisterCameraComponents();

}  // namespace cameras

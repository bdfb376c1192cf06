#pragma once
// Puts the cameras behind the core's seams: the real "CameraModule" in the game modules' factory,
// the module's camera as the scene camera, and the camera components by their template names.
namespace cameras {

void InstallCameras();
void RegisterCameraComponents();

}  // namespace cameras

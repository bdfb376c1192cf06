#pragma once
// What a render-texture doll needs of the render-texture camera registry: its camera by the doll
// component's instance id (made on demand), its deletion, and the texture settings the dolls use.
// The camera registry fills it; until then no doll has a camera (binding and rendering skipped).
#include <functional>

#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace world {

struct RtCameraSeam {
    std::function<engine::GameObject*(int modelId)> cameraObject;
    std::function<engine::Camera*(int modelId)> camera;
    std::function<void(int modelId)> deleteCamera;
    std::function<int()> textureDepth;
    std::function<int()> antiAliasing;
    std::function<engine::RenderTextureFormat()> textureFormat;
};

// The one seam; Reset puts the stand-in back (no cameras, depth 16, one sample, 32-bit ARGB).
RtCameraSeam& RtCameras();
void ResetRtCameras();

}  // namespace world

#pragma once

#include "engine/math/Matrix4x4.h"

namespace engine {

class RenderTexture;
class Texture;
class Material;

// The graphics API the stand-in device reports; settable, so code that depends on the device's
// conventions can be run under each of them. The numbers are the engine's own.
enum class GraphicsDeviceType {
    Direct3D11 = 2,
    Null = 4,
    OpenGLES2 = 8,
    OpenGLES3 = 11,
    Metal = 16,
    OpenGLCore = 17,
    Direct3D12 = 18,
    Vulkan = 21,
};

// Low-level drawing calls of the stand-in device (an OpenGL ES class device unless set otherwise).
class GL {
public:
    // The projection in the device's convention. The OpenGL family takes Camera's matrix as it
    // is; the others want depth in 0..1 reversed (near 1, far 0) and, drawing into a texture,
    // y flipped.
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);

    static GraphicsDeviceType deviceType();
    static void SetDeviceType(GraphicsDeviceType type);
};

class Graphics {
public:
    // Copies `source` into `dest` (null: the screen) through the optional material: recorded as
    // a render of dest that carries the source's content colour.
    static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr);
    static int blitCount();
};

}  // namespace engine

#pragma once

#include "engine/math/Matrix4x4.h"

namespace engine {

class RenderTexture;
class Texture;
class Material;

// Low-level drawing calls of the stand-in device (an OpenGL ES class device).
class GL {
public:
    // The projection in the device's convention. Ours is the OpenGL one that Camera already
    // uses, for the screen and for textures alike, so the matrix comes back unchanged.
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);
};

class Graphics {
public:
    // Copies `source` into `dest` (null: the screen) through the optional material: recorded as
    // a render of dest that carries the source's content colour.
    static void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr);
    static int blitCount();
};

}  // namespace engine

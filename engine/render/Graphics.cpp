/*
 * Keeps the simulated device's state, its API type and a blit counter, in function-local statics
 * shared by the process. Projections are converted according to that type, and a blit is reduced
 * to one colour recorded on the destination.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
int& Blits() {
    static int count = 0;
    return count;
}

GraphicsDeviceType& DeviceType() {
    static GraphicsDeviceType type = GraphicsDeviceType::OpenGLES3;
    return type;
}
}  // namespace

GraphicsDeviceType GL::deviceType() { return DeviceType(); }
void GL::SetDeviceType(GraphicsDeviceType type) { DeviceType() = type; }

Matrix4x4 GL::GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture) {
    switch (DeviceType()) {
        case GraphicsDeviceType::OpenGLES2:
        case GraphicsDeviceType::OpenGLES3:
        case GraphicsDeviceType::OpenGLCore:
            return projection;
        default:
            break;
    }
    // z' = (w - z) / 2 maps OpenGL's -1..1 onto 1..0 (reversed depth); a texture target flips y.
    Matrix4x4 m = projection;
    for (int c = 0; c < 4; ++c) {
        // After division by w this is (1 - z/w) / 2, so -1 becomes 1 and 1 becomes 0. Reading from
        // the untouched input keeps rows independent of update order.
        m(2, c) = 0.5f * (projection(3, c) - projection(2, c));
        if (renderIntoTexture) m(1, c) = -projection(1, c);
    }
    return m;
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* /*material*/) {
    // Counted before the null check, so blits to the screen count too.
    ++Blits();
    if (dest == nullptr) return;
    // Remains the result for a null, unreadable or empty source.
    Color content = Color::clear();
    if (const auto* rt = dynamic_cast<const RenderTexture*>(source)) {
        content = rt->contentColor();
    } else if (const auto* t2d = dynamic_cast<const Texture2D*>(source); t2d != nullptr && t2d->isReadable() &&
                                                                         t2d->width() > 0 && t2d->height() > 0) {
        content = t2d->GetPixel(0, 0);
    }
    dest->RecordRender(&content);
}

int Graphics::blitCount() { return Blits(); }

}  // namespace engine

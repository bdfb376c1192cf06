#include "engine/render/Graphics.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
int& Blits() {
    static int count = 0;
    return count;
}
}  // namespace

Matrix4x4 GL::GetGPUProjectionMatrix(const Matrix4x4& projection, bool /*renderIntoTexture*/) { return projection; }

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* /*material*/) {
    ++Blits();
    if (dest == nullptr) return;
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

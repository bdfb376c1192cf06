/*
 * Takes a shrunken, blurred picture of the screen and hangs it behind the content of whichever
 * object asks for a backdrop. Snapshot fills the shared texture, Mount points a backdrop image at
 * it, and Remove takes down the mounted objects and hands the texture back. Snapshot has to come
 * before Mount, because the image is given whatever texture is held at that moment.
 */
#include "fx/BlurShotManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

BlurShotManager& BlurShotManager::Instance() {
    static BlurShotManager instance;
    return instance;
}

void BlurShotManager::Snapshot(const BlurOptions& options) {
    if (texture_) engine::RenderTexture::ReleaseTemporary(texture_);
    // The clamp keeps the shift valid for a negative or huge setting. A width of 1920 with
    // downsample 1 gives 960, and a size that would shift down to 0 becomes 1.
    const int shift = std::clamp(options.downsample, 0, 8);
    const int w = std::max(1, engine::ScreenSize::width() >> shift);
    const int h = std::max(1, engine::ScreenSize::height() >> shift);
    texture_ = engine::RenderTexture::GetTemporary(w, h);
    // The screen into the small target, then the blur passes back and forth through a second one.
    engine::Graphics::Blit(nullptr, texture_);
    engine::RenderTexture* scratch = engine::RenderTexture::GetTemporary(w, h);
    blurPasses_ = std::max(0, options.iterations);
    for (int i = 0; i < blurPasses_; ++i) {
        // A pass goes out and back, so the result ends in texture_ and the scratch target can be
        // released.
        engine::Graphics::Blit(texture_, scratch);
        engine::Graphics::Blit(scratch, texture_);
    }
    engine::RenderTexture::ReleaseTemporary(scratch);
}

void BlurShotManager::Mount(engine::GameObject* parent, float depth) {
    // The child's name is the mark of an earlier mount.
    if (parent == nullptr || parent->transform()->Find(kMountedName) != nullptr) return;
    engine::GameObject* backdrop = nullptr;
    if (engine::GameObject* original = template_.get()) {
        backdrop = engine::Object::Instantiate(original);
    } else {
        backdrop = engine::GameObject::Create<engine::RectTransform>(kMountedName);
        backdrop->AddComponent<engine::RawImage>();
    }
    backdrop->transform()->SetParent(parent->transform(), false);
    backdrop->transform()->SetAsFirstSibling();
    backdrop->transform()->SetLocalPosition({0.0f, 0.0f, depth});
    if (auto* image = backdrop->GetComponent<engine::RawImage>()) image->SetTexture(texture_);
    mounted_.emplace_back(backdrop);
}

void BlurShotManager::Remove(int) {
    for (const auto& m : mounted_) {
        if (m) engine::Object::Destroy(m.get());
    }
    mounted_.clear();
    if (texture_) engine::RenderTexture::ReleaseTemporary(texture_);
    // Cleared so that the next Snapshot does not release the same texture twice.
    texture_ = nullptr;
}

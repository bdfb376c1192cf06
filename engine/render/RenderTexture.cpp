/*
 * Tracks render targets as records and recycles temporary ones. GetTemporary looks for a free
 * pooled target with the same description and makes one only when none fits; ReleaseTemporary
 * marks it free, and ReleaseUnusedTemporaries drops the free ones. The pool owns its targets
 * through shared_ptr, callers get plain pointers, and the active target is held only as a Ref.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

Ref<RenderTexture>& Active() {
    static Ref<RenderTexture> active;
    return active;
}

// Allocated with new and never deleted, so the pooled textures are not destroyed during static
// destruction at exit.
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
    static auto* pool = new std::vector<std::shared_ptr<RenderTexture>>();
    return *pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("", std::clamp(width, 0, Texture2D::kMaxSize), std::clamp(height, 0, Texture2D::kMaxSize)),
      depth_(depth),
      format_(format) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format) {
    // Checked before construction because the constructor would silently clamp a bad size instead
    // of failing.
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        Debug::LogError("RenderTexture.Create failed: width & height must be larger than 0 and at most " +
                        std::to_string(Texture2D::kMaxSize));
        return nullptr;
    }
    return Object::Create<RenderTexture>(width, height, depth, format);
}

bool RenderTexture::Create() {
    created_ = width() > 0 && height() > 0;
    return created_;
}

void RenderTexture::Release() { created_ = false; }

// A null clearColor means the pass did not clear: the render is counted, but the last recorded
// colour stays.
void RenderTexture::RecordRender(const Color* clearColor) {
    created_ = true;
    ++renderCount_;
    if (clearColor != nullptr) contentColor_ = *clearColor;
}

RenderTexture* RenderTexture::active() { return Active().get(); }

void RenderTexture::SetActive(RenderTexture* rt) {
    // Making a target active counts as first use, so it is created here; null selects the screen.
    if (rt != nullptr) rt->Create();
    Active() = rt;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                           int antiAliasing) {
    // Normalised before the search, so requests for 0 and 1 samples match the same pooled target.
    antiAliasing = std::max(antiAliasing, 1);
    auto& pool = Pool();
    // Destroyed targets go first, so the search below cannot hand one out.
    std::erase_if(pool, [](const auto& rt) { return rt->IsDestroyed(); });
    for (const auto& rt : pool) {
        // Every property must match exactly; a larger free target is not used for a smaller
        // request. A reused target keeps its renderCount and contentColor from earlier use.
        if (!rt->temporaryInUse_ && rt->width() == width && rt->height() == height && rt->depth_ == depth &&
            rt->format_ == format && rt->antiAliasing_ == antiAliasing) {
            rt->temporaryInUse_ = true;
            return rt.get();
        }
    }
    auto rt = Create(width, height, depth, format);
    if (rt == nullptr) return nullptr;
    rt->SetName("TempBuffer " + std::to_string(pool.size() + 1));
    rt->antiAliasing_ = antiAliasing;
    rt->temporary_ = true;
    rt->temporaryInUse_ = true;
    rt->Create();
    // The pool's shared_ptr keeps the target alive after this function returns, so the caller must
    // not use the pointer once it has been released and the unused ones dropped.
    pool.push_back(rt);
    return rt.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* rt) {
    if (rt == nullptr) return;
    if (!rt->temporary_) {
        Debug::LogWarning("RenderTexture.ReleaseTemporary: " + rt->name() + " was not from GetTemporary");
        return;
    }
    rt->temporaryInUse_ = false;
    // A released target may be handed to someone else, so it must not stay the one ReadPixels
    // reads.
    if (active() == rt) SetActive(nullptr);
}

void RenderTexture::ReleaseUnusedTemporaries() {
    auto& pool = Pool();
    std::erase_if(pool, [](const auto& rt) {
        // Only live targets in use are kept; a destroyed one is dropped even if it was never
        // released.
        if (rt->temporaryInUse_ && !rt->IsDestroyed()) return false;
        rt->Release();
        return true;
    });
}

int RenderTexture::temporaryInUseCount() {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(),
                                          [](const auto& rt) { return rt->temporaryInUse_ && !rt->IsDestroyed(); }));
}

int RenderTexture::temporaryPooledCount() {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(),
                                          [](const auto& rt) { return !rt->temporaryInUse_ && !rt->IsDestroyed(); }));
}

}  // namespace engine

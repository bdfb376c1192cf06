#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// Colour formats of render targets, with the engine's numbers.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    ARGB2101010 = 8,
    DefaultHDR = 9,
    ARGB64 = 10,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
};

enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

// A render target as a record: size, depth bits, format and anti-aliasing, what rendered into it
// and the colour it was last cleared to (what ReadPixels and Blit read). GetTemporary hands out
// pooled targets that ReleaseTemporary returns for reuse.
class RenderTexture : public Texture {
public:
    // Made by Create only; public for std::make_shared.
    RenderTexture(int width, int height, int depth, RenderTextureFormat format);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth,
                                                 RenderTextureFormat format = RenderTextureFormat::Default);

    int depth() const { return depth_; }
    void SetDepth(int bits) { depth_ = bits; }
    RenderTextureFormat format() const { return format_; }
    void SetFormat(RenderTextureFormat format) { format_ = format; }
    int antiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples) { antiAliasing_ = samples < 1 ? 1 : samples; }
    void SetSize(int width, int height) { Texture::SetSize(width, height, false); }

    // The GPU side: made on first use, freed by Release (the record stays).
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Records of what was drawn into it.
    int renderCount() const { return renderCount_; }
    const Color& contentColor() const { return contentColor_; }
    void RecordRender(const Color* clearColor);
    void SetContentColor(const Color& c) { contentColor_ = c; }

    // The target that ReadPixels reads; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* rt);

    // A pooled target of that description: a released one is reused, else a new one is made.
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                       int antiAliasing = 1);
    // Returns it to the pool; targets not from GetTemporary are ignored (warning).
    static void ReleaseTemporary(RenderTexture* rt);
    // Frees every pooled target that is not in use.
    static void ReleaseUnusedTemporaries();
    static int temporaryInUseCount();
    static int temporaryPooledCount();

private:
    int depth_;
    RenderTextureFormat format_;
    int antiAliasing_ = 1;
    int renderCount_ = 0;
    Color contentColor_ = Color::clear();
    bool created_ = false;
    bool temporary_ = false;
    bool temporaryInUse_ = false;
};

}  // namespace engine

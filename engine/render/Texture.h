#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// Pixel formats with the engine's numbers. Pixels are kept as RGBA32 whatever the format; the
// format decides which channels survive a write (no alpha in RGB24, RGB565, R8...).
enum class TextureFormat {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    R16 = 9,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    RHalf = 15,
    RGHalf = 16,
    RGBAHalf = 17,
    RFloat = 18,
    RGFloat = 19,
    RGBAFloat = 20,
    ETC_RGB4 = 34,
    R8 = 63,
};

// Base of every texture: size and sampling settings.
class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 texelSize() const;
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    int anisoLevel() const { return anisoLevel_; }
    void SetAnisoLevel(int level) { anisoLevel_ = level; }
    int mipmapCount() const { return mipmapCount_; }

protected:
    Texture(std::string name, int width, int height) : Object(std::move(name)), width_(width), height_(height) {}
    void SetSize(int width, int height, bool mipChain);

private:
    int width_ = 0;
    int height_ = 0;
    int mipmapCount_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
};

// A texture with a readable RGBA32 pixel buffer (row 0 at the bottom, as the engine counts).
class Texture2D : public Texture {
public:
    // Largest side accepted from sizes and images: what the devices we stand in for support.
    static constexpr int kMaxSize = 16384;

    // Made by Create only; public for std::make_shared. Pixels start as opaque-less black.
    Texture2D(int width, int height, TextureFormat format, bool mipChain);
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = true);

    TextureFormat format() const { return format_; }
    bool isReadable() const { return readable_; }

    // Decodes PNG or JPEG bytes and replaces size and pixels: PNG gives ARGB32, JPEG RGB24. On
    // bytes that do not decode (or an image beyond kMaxSize) the texture is left as it was and
    // the result is false.
    bool LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable = false);
    // PNG of the current pixels; empty (error logged) when the texture is not readable.
    std::vector<std::uint8_t> EncodeToPNG() const;
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

    // Coordinates outside the texture follow the wrap mode (clamped or repeated).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    Color32 GetPixel32(int x, int y) const;
    std::vector<Color> GetPixels() const;
    // A block; parts outside the texture are refused (error logged, empty result).
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    // Copies `source` from the active render target (the screen when none) into this texture at
    // (destX, destY). The stand-in has no drawn pixels: a render texture reads as the colour its
    // last camera cleared it to, the screen as opaque black.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);
    // Uploads the pixels (recorded); makeNoLongerReadable drops CPU access.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int applyCount() const { return applyCount_; }
    // New size and format; the pixels are cleared.
    bool Reinitialize(int width, int height, TextureFormat format, bool hasMipMap);
    bool Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipmapCount() > 1); }

    const std::vector<Color32>& rawPixels() const { return pixels_; }

private:
    bool CheckReadable() const;
    std::size_t Index(int x, int y) const;
    Color32 Filter(Color32 c) const;

    std::vector<Color32> pixels_;
    TextureFormat format_;
    bool readable_ = true;
    int applyCount_ = 0;
};

}  // namespace engine

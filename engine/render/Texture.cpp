/*
 * Holds a texture's pixels in main memory and covers creating, loading, editing and encoding them.
 * Pixels are stored row by row with the bottom row first, so loading and encoding flip the rows to
 * match image files. Each write passes through Filter, which keeps the stored values to what the
 * format can hold. Pixel access first goes through CheckReadable, because Apply can drop the pixel
 * data while the size stays as it was.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

bool HasAlpha(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGB24:
        case TextureFormat::RGB565:
        case TextureFormat::R16:
        case TextureFormat::DXT1:
        case TextureFormat::RHalf:
        case TextureFormat::RGHalf:
        case TextureFormat::RFloat:
        case TextureFormat::RGFloat:
        case TextureFormat::ETC_RGB4:
        case TextureFormat::R8:
            return false;
        // Formats not listed count as having alpha, so a new opaque format must be added above.
        default:
            return true;
    }
}

int WrapCoord(int v, int size, TextureWrapMode mode) {
    // Guards the clamp and the modulo below, neither of which works with a size of 0.
    if (size <= 0) return 0;
    if (mode == TextureWrapMode::Clamp || mode == TextureWrapMode::MirrorOnce) return std::clamp(v, 0, size - 1);
    if (mode == TextureWrapMode::Mirror) {
        const int period = size * 2;
        // The % operator keeps the sign of its left side, so the period is added and % taken
        // again. With size 4 the period is 8: v = 5 gives m = 5 and texel 2, and v = -1 gives m =
        // 7 and texel 0.
        int m = ((v % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    return ((v % size) + size) % size;
}

bool ValidSize(int width, int height) {
    return width >= 0 && height >= 0 && width <= Texture2D::kMaxSize && height <= Texture2D::kMaxSize;
}

// The image writer may deliver its output in several pieces, so each one is added at the end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Rows top first, as image files store them.
std::vector<std::uint8_t> TopDownRgba(const std::vector<Color32>& pixels, int width, int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Output row 0 comes from the last stored row, which is the top of the picture.
        const Color32* row = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            dst[x * 4 + 0] = row[x].r;
            dst[x * 4 + 1] = row[x].g;
            dst[x * 4 + 2] = row[x].b;
            dst[x * 4 + 3] = row[x].a;
        }
    }
    return out;
}

}  // namespace

Vector2 Texture::texelSize() const {
    return {width_ > 0 ? 1.0f / static_cast<float>(width_) : 0.0f, height_ > 0 ? 1.0f / static_cast<float>(height_) : 0.0f};
}

void Texture::SetSize(int width, int height, bool mipChain) {
    width_ = width;
    height_ = height;
    int levels = 1;
    if (mipChain) {
        // Counts halvings of the longer side down to 1. For 200 x 100 the sides are 200, 100, 50,
        // 25, 12, 6, 3 and 1, which makes 8 levels.
        for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    }
    mipmapCount_ = levels;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture("", 0, 0), format_(format) {
    // Create refuses such sizes beforehand. Direct construction falls back to an empty texture
    // instead.
    if (!ValidSize(width, height)) width = height = 0;
    SetSize(width, height, mipChain);
    // Even the clearing colour is filtered: RGB24 starts as opaque black, and Alpha8 as white with
    // zero alpha.
    pixels_.assign(static_cast<std::size_t>(width) * height, Filter(Color32(0, 0, 0, 0)));
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    if (!ValidSize(width, height)) {
        Debug::LogError("Texture has out of range width / height: " + std::to_string(width) + " x " +
                        std::to_string(height));
        return nullptr;
    }
    return Object::Create<Texture2D>(width, height, format, mipChain);
}

// Fits a colour to format_, so format_ must already hold its new value when pixels are written.
// For example, (10, 20, 30, 40) becomes (10, 0, 0, 255) in R8 and (255, 255, 255, 40) in Alpha8.
Color32 Texture2D::Filter(Color32 c) const {
    if (!HasAlpha(format_)) c.a = 255;
    if (format_ == TextureFormat::Alpha8) c.r = c.g = c.b = 255;
    if (format_ == TextureFormat::R8 || format_ == TextureFormat::R16 || format_ == TextureFormat::RHalf ||
        format_ == TextureFormat::RFloat) {
        c.g = c.b = 0;
    }
    return c;
}

bool Texture2D::CheckReadable() const {
    if (readable_) return true;
    Debug::LogError("Texture '" + name() + "' is not readable, the texture memory can not be accessed from scripts.");
    return false;
}

// Applies the wrap mode to both axes, so any coordinates give a valid index as long as the texture
// has pixels.
std::size_t Texture2D::Index(int x, int y) const {
    return static_cast<std::size_t>(WrapCoord(y, height(), wrapMode())) * width() + WrapCoord(x, width(), wrapMode());
}

// Every failing return comes before the first member is changed, so a rejected image leaves the
// texture as it was. Readability is not required beforehand; success sets it anew from
// markNonReadable.
bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable) {
    // The decoder takes the length as an int, so larger buffers are refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Sizes are checked before decoding so that a small file cannot claim a huge allocation.
    if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) return false;
    if (w <= 0 || h <= 0 || !ValidSize(w, h)) return false;
    // The decoder also understands other image types, so the leading signature bytes limit input
    // to PNG and JPEG.
    const bool png = bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!png && !jpeg) return false;
    // The final 4 asks for RGBA whatever the file holds, which is why rows below are w * 4 bytes
    // long.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (decoded == nullptr) return false;
    // Must precede the copy loop, since Filter reads it. JPEG pixels thus get alpha 255.
    format_ = png ? TextureFormat::ARGB32 : TextureFormat::RGB24;
    // The argument is read before the size changes, so a mip chain is kept if the old texture had
    // more than one level.
    SetSize(w, h, mipmapCount() > 1);
    pixels_.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const stbi_uc* row = decoded + static_cast<std::size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            pixels_[static_cast<std::size_t>(y) * w + x] =
                Filter(Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]));
        }
    }
    stbi_image_free(decoded);
    readable_ = !markNonReadable;
    ++applyCount_;  // LoadImage uploads, as Apply does
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (!CheckReadable() || width() == 0 || height() == 0) return out;
    const auto rgba = TopDownRgba(pixels_, width(), height());
    // The last argument is the row stride in bytes, four per pixel with no padding.
    stbi_write_png_to_func(AppendBytes, &out, width(), height(), 4, rgba.data(), width() * 4);
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<std::uint8_t> out;
    if (!CheckReadable() || width() == 0 || height() == 0) return out;
    const auto rgba = TopDownRgba(pixels_, width(), height());
    // The quality is forced into 1 to 100, so 0 encodes as 1. JPEG has no alpha, so that channel
    // is lost.
    stbi_write_jpg_to_func(AppendBytes, &out, width(), height(), 4, rgba.data(), std::clamp(quality, 1, 100));
    return out;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // The empty test is needed because Index gives 0 even for a texture without pixels.
    if (!CheckReadable() || pixels_.empty()) return {};
    return pixels_[Index(x, y)];
}

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Writes outside the texture are dropped silently, whereas GetPixel32 wraps its coordinates.
    if (!CheckReadable() || x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels_[static_cast<std::size_t>(y) * width() + x] = Filter(Color32(color));
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width(), height()); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    if (!CheckReadable()) return out;
    // A block must fit completely, as block reads do not wrap. A block of zero width or height is
    // allowed and gives an empty result.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width() || y + blockHeight > height()) {
        Debug::LogError("Texture2D.GetPixels: the block lies outside the texture");
        return out;
    }
    out.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
    for (int j = 0; j < blockHeight; ++j) {
        for (int i = 0; i < blockWidth; ++i) out.emplace_back(pixels_[static_cast<std::size_t>(y + j) * width() + x + i]);
    }
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width(), height(), colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (!CheckReadable()) return;
    // The colours are read row by row, so a 3 x 2 block needs at least 6. Extra ones are ignored.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width() || y + blockHeight > height() ||
        colors.size() < static_cast<std::size_t>(blockWidth) * blockHeight) {
        Debug::LogError("Texture2D.SetPixels: the block lies outside the texture or too few colours were given");
        return;
    }
    for (int j = 0; j < blockHeight; ++j) {
        for (int i = 0; i < blockWidth; ++i) {
            pixels_[static_cast<std::size_t>(y + j) * width() + x + i] =
                Filter(Color32(colors[static_cast<std::size_t>(j) * blockWidth + i]));
        }
    }
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!CheckReadable()) return {};
    return pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (!CheckReadable()) return;
    // Unlike SetPixels, this needs the exact count, not merely enough colours.
    if (colors.size() != pixels_.size()) {
        Debug::LogError("Texture2D.SetPixels32: the array size does not match the texture");
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) pixels_[i] = Filter(colors[i]);
}

// Fills the destination block with one colour, the active render target's contentColor, or black
// without a target. From source only the width and height are used, with fractions cut off.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
    if (!CheckReadable()) return;
    const RenderTexture* target = RenderTexture::active();
    const Color32 fill = Filter(Color32(target != nullptr ? target->contentColor() : Color::black()));
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int x = destX + i;
            const int y = destY + j;
            // Clips pixel by pixel, so a block that partly overhangs the texture still fills the
            // part inside.
            if (x >= 0 && y >= 0 && x < width() && y < height()) pixels_[static_cast<std::size_t>(y) * width() + x] = fill;
        }
    }
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    ++applyCount_;
    if (makeNoLongerReadable) {
        readable_ = false;
        // From here pixels_ no longer matches width times height, so readable_ has to be tested
        // before indexing. Reinitialize or a successful LoadImage makes the texture readable
        // again.
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

// Discards the old contents and refills with filtered transparent black. An invalid size returns
// false with nothing changed.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool hasMipMap) {
    if (!ValidSize(width, height)) {
        Debug::LogError("Texture2D.Reinitialize: out of range width / height");
        return false;
    }
    format_ = format;
    SetSize(width, height, hasMipMap);
    pixels_.assign(static_cast<std::size_t>(width) * height, Filter(Color32(0, 0, 0, 0)));
    readable_ = true;
    return true;
}

}  // namespace engine

/*
 * Exercises textures, pooled render textures, camera capture and sprites without asset files: the
 * one PNG used is encoded in memory, then loaded, altered or shortened as a test needs. Pixel
 * tests write or load known colours and read them back, so that format, wrap mode and row order
 * show in the values. Refusals are checked by their result together with the number of messages in
 * a LogCapture, so the place where the capture is made and the place where it is counted both
 * matter.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/testing/TestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using TextureTest = EngineTest;

// The stb writer hands its output to this callback; `ctx` is the vector to extend, so the bytes
// add up however many calls deliver them.
void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A 2 × 2 PNG, rows top first as files store them: red, green / blue, half-transparent white.
std::vector<std::uint8_t> MakePng() {
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(Append, &png, 2, 2, 4, rgba, 8);
    return png;
}

TEST_F(TextureTest, LoadImageDecodesPngBottomRowFirst) {
    // Starts with another size and format, so the checks below show that loading replaced both.
    auto tex = Texture2D::Create(4, 4, TextureFormat::RGB24);
    ASSERT_TRUE(tex->LoadImage(MakePng()));
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->format(), TextureFormat::ARGB32);
    EXPECT_EQ(tex->GetPixel32(0, 1), Color32(255, 0, 0, 255));  // top-left in the file
    EXPECT_EQ(tex->GetPixel32(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(tex->GetPixel32(0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(tex->GetPixel32(1, 0), Color32(255, 255, 255, 128));

    // Encoding and decoding again gives the same pixels.
    auto again = Texture2D::Create(1, 1);
    ASSERT_TRUE(again->LoadImage(tex->EncodeToPNG()));
    EXPECT_EQ(again->GetPixels32(), tex->GetPixels32());
}

TEST_F(TextureTest, LoadImageRefusesWhatDoesNotDecodeAndLeavesTheTexture) {
    auto tex = Texture2D::Create(3, 3);
    tex->SetPixel(1, 1, Color::red());
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5};
    EXPECT_FALSE(tex->LoadImage(garbage));
    EXPECT_FALSE(tex->LoadImage({}));
    // A header that claims a picture far beyond any texture the device takes.
    std::vector<std::uint8_t> huge = MakePng();
    // The signature and the header chunk's length and type take bytes 0 to 15, so the width starts
    // at 16, high byte first: 0x00010000 is 65536, above kMaxSize.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    EXPECT_FALSE(tex->LoadImage(huge));
    std::vector<std::uint8_t> cut = MakePng();
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(tex->LoadImage(cut));
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->GetPixel(1, 1), Color::red());
}

TEST_F(TextureTest, PixelAccessFollowsFormatWrapAndReadability) {
    auto tex = Texture2D::Create(2, 2, TextureFormat::RGB24, false);
    tex->SetPixel(0, 0, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(tex->GetPixel(0, 0), Color(1, 0, 0, 1));  // no alpha in RGB24
    tex->SetPixel(1, 0, Color::green());
    tex->SetWrapMode(TextureWrapMode::Repeat);
    // In a 2 × 2 texture (3, 2) wraps to (1, 0), the green pixel; under Clamp below, (-5, -5)
    // lands on (0, 0).
    EXPECT_EQ(tex->GetPixel(3, 2), Color::green());
    tex->SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(tex->GetPixel(-5, -5), Color(1, 0, 0, 1));
    EXPECT_EQ(tex->GetPixels(0, 0, 2, 1).size(), 2u);

    LogCapture log;
    // A 2 × 2 block from (1, 1) reaches past the edge. This refusal and the encode after Apply
    // dropped CPU access are the two errors counted.
    EXPECT_TRUE(tex->GetPixels(1, 1, 2, 2).empty());
    tex->Apply(false, true);
    EXPECT_FALSE(tex->isReadable());
    EXPECT_TRUE(tex->EncodeToPNG().empty());
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_EQ(Texture2D::Create(-1, 4), nullptr);
}

TEST_F(TextureTest, TemporaryRenderTexturesArePooled) {
    RenderTexture* a = RenderTexture::GetTemporary(320, 180, 16, RenderTextureFormat::ARGB1555);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->depth(), 16);
    // The first is still handed out, so an equal request must give another one.
    EXPECT_EQ(RenderTexture::GetTemporary(320, 180, 16, RenderTextureFormat::ARGB1555) == a, false);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 2);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(320, 180, 16, RenderTextureFormat::ARGB1555), a);
    RenderTexture::ReleaseTemporary(a);
    // A different depth does not match, so `a` stays in the pool and is the one counted there.
    EXPECT_NE(RenderTexture::GetTemporary(320, 180, 24, RenderTextureFormat::ARGB1555), a);
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 1);
    RenderTexture::ReleaseUnusedTemporaries();
    EXPECT_EQ(RenderTexture::temporaryPooledCount(), 0);

    LogCapture log;
    auto own = RenderTexture::Create(8, 8, 0);
    RenderTexture::ReleaseTemporary(own.get());
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(TextureTest, CaptureThroughACameraReadsTheClearColour) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 1, 1));
    RenderTexture* tmp = RenderTexture::GetTemporary(4, 4);
    cam->SetTargetTexture(tmp);
    cam->Render();
    cam->SetTargetTexture(nullptr);
    auto kept = RenderTexture::Create(4, 4, 0);
    Graphics::Blit(tmp, kept.get());
    EXPECT_EQ(kept->contentColor(), Color(0, 0, 1, 1));

    RenderTexture::SetActive(kept.get());
    auto shot = Texture2D::Create(4, 4, TextureFormat::RGB24, false);
    // Fills (1, 1) to (2, 2), so (0, 0) keeps its starting black, read with alpha 1 because RGB24
    // stores none.
    shot->ReadPixels(Rect(0, 0, 2, 2), 1, 1);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(shot->GetPixel(1, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(shot->GetPixel(2, 2), Color(0, 0, 1, 1));
    EXPECT_EQ(shot->GetPixel(0, 0), Color(0, 0, 0, 1));
    shot->ReadPixels(Rect(0, 0, 1, 1), 0, 0);  // the screen reads black
    EXPECT_EQ(shot->GetPixel(0, 0), Color(0, 0, 0, 1));
}

TEST_F(TextureTest, SpritesCheckTheirRectangle) {
    auto tex = Texture2D::Create(64, 32);
    auto sprite = Sprite::Create(tex.get(), Rect(0, 0, 64, 32), {0.5f, 0.5f}, 32.0f);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), tex.get());
    // The pivot goes in as a fraction and comes out in pixels, 0.5 × 64 = 32. At 32 pixels a unit,
    // 64 × 32 pixels are 2 × 1 units.
    EXPECT_EQ(sprite->pivot(), Vector2(32, 16));
    EXPECT_EQ(sprite->bounds().size(), Vector3(2, 1, 0));
    EXPECT_EQ(sprite->bounds().center(), Vector3::zero());
    LogCapture log;
    // x 32 plus width 64 is 96, past the texture's 64. The next two fail on the null texture and
    // the zero scale, with one error for each call.
    EXPECT_EQ(Sprite::Create(tex.get(), Rect(32, 0, 64, 32), {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Sprite::Create(tex.get(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 0.0f), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 3u);
}

}  // namespace
}  // namespace engine

// The mirror effect's vertex and triangle tables on a simple image, the types it leaves alone,
// and the native size for the mirrored picture.
#include "ui/text/UIImageMirror.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "ui/text/testing/TestSupport.h"

namespace {

using engine::Vector2;
using Dir = UIImageMirror::MirrorDir;

// Each test starts with a 100 by 50 image centred on the canvas, so x runs from -50 to 50 and y
// from -25 to 25, with the effect on the same object.
class UIImageMirrorTest : public texttest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        image = Place<engine::Image>(100, 50, "Picture");
        mirror = image->gameObject()->AddComponent<UIImageMirror>();
    }
    std::vector<Vector2> Positions() {
        // Setting _direction is a plain field write that marks nothing, so the mesh is marked
        // dirty here to be built with the current settings.
        image->SetVerticesDirty();
        std::vector<Vector2> out;
        for (const auto& v : image->mesh().vertices()) out.push_back({v.position.x, v.position.y});
        return out;
    }
    engine::Image* image = nullptr;
    UIImageMirror* mirror = nullptr;
};

TEST_F(UIImageMirrorTest, EachModeAppendsItsMirroredVerticesAndTriangles) {
    struct Case {
        Dir dir;
        std::vector<Vector2> positions;
        std::vector<int> copiedUv;  // for each appended vertex, the vertex whose uv it carries
        std::vector<int> indices;
    };
    // The first four positions are the squeezed quad: bottom left, top left, top right, bottom
    // right. For Horizontal, x = 50 becomes (50 - 50) / 2 = 0, and the copies of vertices 0 and 1
    // land at 0 - (-50) = 50. The first six indices are the quad's own two triangles.
    const Case cases[] = {
        {Dir::Horizontal, {{-50, -25}, {-50, 25}, {0, 25}, {0, -25}, {50, -25}, {50, 25}}, {0, 1},
         {0, 1, 2, 2, 3, 0, 2, 4, 3, 2, 5, 4}},
        {Dir::Vertical, {{-50, -25}, {-50, 0}, {50, 0}, {50, -25}, {-50, 25}, {50, 25}}, {0, 3},
         {0, 1, 2, 2, 3, 0, 2, 1, 4, 2, 4, 5}},
        {Dir::Quater,
         {{-50, -25}, {-50, 0}, {0, 0}, {0, -25}, {50, -25}, {50, 0}, {-50, 25}, {0, 25}, {50, 25}},
         {0, 1, 0, 3, 0},
         {0, 1, 2, 2, 3, 0, 2, 4, 3, 2, 5, 4, 7, 1, 6, 7, 2, 1, 7, 5, 2, 7, 8, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        mirror->_direction = c.dir;
        EXPECT_EQ(Positions(), c.positions);
        const auto& mesh = image->mesh();
        EXPECT_EQ(mesh.indices(), c.indices);
        for (std::size_t k = 0; k < c.copiedUv.size(); ++k) {
            // Appended vertices begin at 4. The last Quater entry is 0 although vertex 8 is copied
            // from 4, because 4 is itself a copy of 0 and has its uv.
            EXPECT_EQ(mesh.vertices()[4 + k].uv0, mesh.vertices()[static_cast<std::size_t>(c.copiedUv[k])].uv0) << k;
        }
    }
}

TEST_F(UIImageMirrorTest, OtherImageTypesAndADisabledEffectPassUnchanged) {
    const auto plain = [&] {
        mirror->SetEnabled(false);
        auto p = Positions();
        mirror->SetEnabled(true);
        return p;
    }();
    EXPECT_EQ(plain.size(), 4u);
    for (auto t : {engine::Image::Type::Sliced, engine::Image::Type::Tiled, engine::Image::Type::Filled}) {
        image->SetType(t);
        // The reference is taken for each type with the effect off, so no vertex table is needed
        // for these types.
        mirror->SetEnabled(false);
        const auto before = Positions();
        mirror->SetEnabled(true);
        EXPECT_EQ(Positions(), before) << static_cast<int>(t);
    }
}

TEST_F(UIImageMirrorTest, NativeSizeFitsTheMirroredPicture) {
    mirror->_direction = Dir::Vertical;
    // Builds the mesh first, so that a dirty flag left from the set-up can't fail the check below.
    image->mesh();
    mirror->SetNativeSize();
    EXPECT_FALSE(image->verticesDirty()) << "no sprite: nothing changes";
    EXPECT_EQ(mirror->RectTrans()->sizeDelta(), (Vector2{100, 50}));

    auto texture = engine::Texture2D::Create(64, 32);
    auto sprite = engine::Sprite::Create(texture.get(), engine::Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100.0f);
    image->SetSprite(sprite.get());
    // Moves anchorMax away from anchorMin, so the check below shows that SetNativeSize brings them
    // together. Vertical then doubles only the height: 64 by 32 becomes 64 by 64.
    mirror->RectTrans()->SetAnchorMax({1, 1});
    mirror->SetNativeSize();
    EXPECT_EQ(mirror->RectTrans()->anchorMax(), mirror->RectTrans()->anchorMin());
    // 100 pixels per unit on the sprite and on the canvas's reference: one pixel per unit here.
    EXPECT_EQ(mirror->RectTrans()->sizeDelta(), (Vector2{64, 64}));
    EXPECT_TRUE(image->verticesDirty());
}

}  // namespace

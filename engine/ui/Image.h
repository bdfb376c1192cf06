#pragma once

#include "engine/math/Rect.h"
#include "engine/render/RenderAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A sprite drawn over the rectangle: whole (Simple), nine-sliced by the sprite's border (Sliced),
// repeated (Tiled) or partly, by fillAmount (Filled).
class Image : public MaskableGraphic, public ContentLayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* s);
    // Shown instead of sprite while set.
    Sprite* overrideSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }
    void SetOverrideSprite(Sprite* s);
    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    // Resets fillOrigin to 0 when the method changes.
    void SetFillMethod(FillMethod m);
    // Clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v);
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);
    bool hasBorder() const;
    // Sprite pixels per unit over the canvas's reference pixels per unit.
    float pixelsPerUnit() const;

    Texture* mainTexture() const override;
    // Sizes the rectangle to the sprite's pixel size (in canvas units); nothing without a sprite.
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect() const;
    void GenerateSimple(VertexHelper& vh) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;
    Rect SpriteUV() const;

    AssetHandle<Sprite> sprite_;
    AssetHandle<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

// A texture drawn over the rectangle with a uv rectangle.
class RawImage : public MaskableGraphic {
public:
    RawImage() = default;

    Texture* texture() const { return texture_.get(); }
    void SetTexture(Texture* t);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r);

    Texture* mainTexture() const override { return texture_.get(); }
    // Sizes the rectangle to the texture's pixels times the uv rectangle's size.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    AssetHandle<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine

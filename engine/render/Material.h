#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

// A shader and a map of property values. Reading a property the material never set gives the
// shader's declared default, else zero (identity for matrices, null for textures).
class Material : public Object, public PropertyAccess<Material> {
public:
    // Made by Create only; public for std::make_shared.
    explicit Material(Shader* shader);

    static std::shared_ptr<Material> Create(Shader* shader);
    // A copy of `source`: shader, properties, keywords, render queue and name.
    static std::shared_ptr<Material> Create(const Material& source);

    Shader* shader() const { return shader_.get(); }
    // Keeps the property values; the render queue follows the new shader unless set.
    void SetShader(Shader* shader) { shader_ = AssetHandle<Shader>(shader); }

    // Shortcuts for "_Color" and "_MainTex" ("_MainTex_ST" holds scale xy and offset zw).
    using PropertyAccess<Material>::SetColor;
    Color color() const { return GetColor(ColorId()); }
    void SetColor(const Color& c) { SetColor(ColorId(), c); }
    Texture* mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(Texture* t) { SetTexture(MainTexId(), t); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& v) { SetTextureOffset("_MainTex", v); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& v) { SetTextureScale("_MainTex", v); }
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);

    // Declared by the shader or set on this material.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Id(name)); }

    // -1 means "the shader's queue".
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    int rawRenderQueue() const { return renderQueue_; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(std::vector<std::string> keywords) { keywords_ = std::move(keywords); }

    // Takes the other material's property values and keywords; the shader stays.
    void CopyPropertiesFromMaterial(const Material& other);

    PropertyMap& properties() { return properties_; }
    const PropertyMap& properties() const { return properties_; }
    const PropertyValue* FallbackValue(int id) const;

private:
    static int ColorId();
    static int MainTexId();
    Vector4 TextureST(std::string_view name) const;

    AssetHandle<Shader> shader_;
    PropertyMap properties_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
};

// Per-renderer overrides applied on top of the renderer's materials, without instancing them.
class MaterialPropertyBlock : public PropertyAccess<MaterialPropertyBlock> {
public:
    bool isEmpty() const { return properties_.empty(); }
    void Clear() { properties_.Clear(); }
    bool HasProperty(std::string_view name) const { return properties_.Has(Id(name)); }

    PropertyMap& properties() { return properties_; }
    const PropertyMap& properties() const { return properties_; }
    const PropertyValue* FallbackValue(int) const { return nullptr; }

private:
    PropertyMap properties_;
};

}  // namespace engine

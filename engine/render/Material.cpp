/*
 * Resolves material values in layers, the material's own settings first and then what its shader
 * declares. Texture scale and offset share one vector stored under the texture's name plus "_ST",
 * so their setters read it, change one half and write it back. Keywords are a plain list searched
 * linearly.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

Material::Material(Shader* shader) : Object(shader != nullptr ? shader->name() : std::string()), shader_(shader) {}

std::shared_ptr<Material> Material::Create(Shader* shader) { return Object::Create<Material>(shader); }

std::shared_ptr<Material> Material::Create(const Material& source) {
    auto copy = Object::Create<Material>(source.shader());
    // Construction named the copy after its shader, so the source's name is set here.
    copy->SetName(source.name());
    copy->properties_ = source.properties_;
    copy->keywords_ = source.keywords_;
    // Copies the raw field, so a copy of an unset queue keeps following the shader.
    copy->renderQueue_ = source.renderQueue_;
    return copy;
}

int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

// The result points into the shader's property, so it must not be kept beyond the shader.
const PropertyValue* Material::FallbackValue(int id) const {
    const Shader* s = shader();
    if (s == nullptr) return nullptr;
    const ShaderProperty* p = s->FindProperty(id);
    return p != nullptr ? &p->defaultValue : nullptr;
}

bool Material::HasProperty(int id) const {
    if (properties_.Has(id)) return true;
    const Shader* s = shader();
    return s != nullptr && s->FindProperty(id) != nullptr;
}

int Material::renderQueue() const {
    // Zero is a valid queue of its own; only negative values defer to the shader.
    if (renderQueue_ >= 0) return renderQueue_;
    const Shader* s = shader();
    return s != nullptr ? s->renderQueue() : RenderQueue::Geometry;
}

Vector4 Material::TextureST(std::string_view name) const {
    const int id = Id(std::string(name) + "_ST");
    // Looks only at values set on this material; otherwise scale 1 and offset 0.
    if (const Vector4* v = properties_.Find<Vector4>(id)) return *v;
    return {1.0f, 1.0f, 0.0f, 0.0f};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.z, st.w};
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.x, st.y};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    // Starting from the current value keeps the scale: offset (0.5, 0) on an unset texture stores
    // (1, 1, 0.5, 0).
    Vector4 st = TextureST(name);
    st.z = offset.x;
    st.w = offset.y;
    SetVector(std::string(name) + "_ST", st);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    Vector4 st = TextureST(name);
    st.x = scale.x;
    st.y = scale.y;
    SetVector(std::string(name) + "_ST", st);
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check prevents duplicates.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(keywords_, std::string(keyword));
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    // Name and render queue stay as they were.
    properties_ = other.properties_;
    keywords_ = other.keywords_;
}

}  // namespace engine

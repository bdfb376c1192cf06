// Kind loaders for the render layer's assets: pictures (textures and sprites) and materials.
#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonValues.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The member as a reference (iterating items() of a temporary would dangle); an empty object when
// missing.
const nlohmann::json& Section(const nlohmann::json& doc, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = doc.find(key);
    return it != doc.end() && it->is_object() ? *it : empty;
}

std::shared_ptr<Texture2D> Decode(const AssetSource& s) {
    auto texture = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
    if (!texture->LoadImage(s.bytes)) {
        Debug::LogError(base::Format("Picture '{0}' cannot be decoded", s.path));
        return nullptr;
    }
    texture->SetName(s.name);
    return texture;
}

std::vector<std::shared_ptr<Object>> LoadTexture(const AssetSource& s) {
    auto texture = Decode(s);
    if (!texture) return {};
    return {texture};
}

// Gives the Sprite and its Texture2D. Options: "pivot" [x, y] (normalised, default centre), "pixelsPerUnit" (100), "border" [l, b, r, t],
// "rect" [x, y, w, h] (the whole picture by default).
std::vector<std::shared_ptr<Object>> LoadSprite(const AssetSource& s) {
    auto texture = Decode(s);
    if (!texture) return {};
    const auto& o = s.options;
    const Rect rect = o.contains("rect") ? o["rect"].get<Rect>()
                                         : Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    const Vector2 pivot = o.contains("pivot") ? o["pivot"].get<Vector2>() : Vector2(0.5f, 0.5f);
    const Vector4 border = o.contains("border") ? o["border"].get<Vector4>() : Vector4::zero();
    auto sprite = Sprite::Create(texture.get(), rect, pivot, o.value("pixelsPerUnit", 100.0f), border);
    if (!sprite) return {texture};
    sprite->SetName(s.name);
    // The sprite is what this kind is for, so it is the main asset (an untyped load gets it).
    return {sprite, texture};
}

// { "shader": "UI/Default", "renderQueue": 3000, "keywords": [...], "colors": {"_Color": [r,g,b,a]},
//   "floats": {...}, "vectors": {...}, "textures": {"_MainTex": "asset name"} }
std::vector<std::shared_ptr<Object>> LoadMaterial(const AssetSource& s) {
    const auto doc = nlohmann::json::parse(s.bytes.begin(), s.bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(base::Format("Material '{0}' is not a JSON object", s.path));
        return {};
    }
    Shader* shader = Shader::Find(doc.value("shader", std::string("Standard")));
    auto material = Material::Create(shader);
    material->SetName(s.name);
    try {
        if (doc.contains("renderQueue")) material->SetRenderQueue(doc["renderQueue"].get<int>());
        if (doc.contains("keywords")) material->SetShaderKeywords(doc["keywords"].get<std::vector<std::string>>());
        for (const auto& [name, value] : Section(doc, "colors").items()) {
            material->SetColor(name, value.get<Color>());
        }
        for (const auto& [name, value] : Section(doc, "floats").items()) {
            material->SetFloat(name, value.get<float>());
        }
        for (const auto& [name, value] : Section(doc, "vectors").items()) {
            material->SetVector(name, value.get<Vector4>());
        }
        for (const auto& [name, value] : Section(doc, "textures").items()) {
            auto found = s.resolve ? s.resolve(value.get<std::string>(), AssetType::Of<Texture>()) : nullptr;
            if (!found) Debug::LogWarning(base::Format("Material '{0}': texture '{1}' not found", s.name, value.dump()));
            material->SetTexture(name, dynamic_cast<Texture*>(found.get()));
        }
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(base::Format("Material '{0}': {1}", s.path, e.what()));
    }
    return {material};
}

}  // namespace

void RegisterRenderAssetKinds() {
    // Known by name from the start, for scripts and {"asset", "type"} references.
    AssetType::Of<Texture>();
    AssetType::Of<Texture2D>();
    AssetType::Of<Sprite>();
    AssetType::Of<Material>();
    AssetKinds::Register("texture", LoadTexture);
    AssetKinds::Register("sprite", LoadSprite, {".png", ".jpg", ".jpeg"});
    AssetKinds::Register("material", LoadMaterial, {".mat.json"});
}

}  // namespace engine

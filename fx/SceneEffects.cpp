/*
 * Implements the overlay material for UI graphics, the town's shader controller and the fog's
 * image pass. The overlay is applied once, in Start, through a replaceable loader. The controller
 * publishes itself between Awake and OnDestroy and keeps references to materials it does not own,
 * so its methods skip or drop the ones that are gone.
 */
#include "fx/SceneEffects.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "fx/CurrentInstance.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

// Returns the static loader by reference, so assigning to the result replaces it for every
// component that starts later.
std::function<std::shared_ptr<engine::Material>(std::string_view)>& AddGUIOverlayShader::MaterialLoader() {
    static std::function<std::shared_ptr<engine::Material>(std::string_view)> loader =
        [](std::string_view path) { return engine::Resources::Load<engine::Material>(path); };
    return loader;
}

void AddGUIOverlayShader::Start() {
    // Graphics get a raw pointer, so this member keeps shared ownership of the material while the
    // component exists. An empty loader is skipped, as calling it would throw.
    if (!material_ && MaterialLoader()) material_ = MaterialLoader()(kMaterialPath);
    if (!material_) return;  // without the material the graphics keep theirs
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->SetMaterial(material_.get());
}

void GameTownShaderControl::Awake() { CurrentInstance<GameTownShaderControl>::Set(this); }
void GameTownShaderControl::OnDestroy() { CurrentInstance<GameTownShaderControl>::Clear(this); }
GameTownShaderControl* GameTownShaderControl::GetInst() { return CurrentInstance<GameTownShaderControl>::Get(); }

void GameTownShaderControl::AddHologramMaterial(engine::Material* material) {
    if (material == nullptr) return;
    // Dead entries go first, so the list does not grow with materials destroyed without being
    // removed.
    std::erase_if(hologramMaterials_, [](const auto& m) { return !m; });
    for (const auto& m : hologramMaterials_) {
        if (m.get() == material) return;
    }
    hologramMaterials_.emplace_back(material);
}

void GameTownShaderControl::RemoveHologramMaterial(engine::Material* material) {
    std::erase_if(hologramMaterials_, [material](const auto& m) { return !m || m.get() == material; });
}

std::vector<engine::Material*> GameTownShaderControl::HologramMaterials() const {
    std::vector<engine::Material*> out;
    for (const auto& m : hologramMaterials_) {
        if (m) out.push_back(m.get());
    }
    return out;
}

void UnderWaterFog::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    ++drawCount_;
    // The picture must be copied on even though no fog is mixed in here, or the destination would
    // not receive it.
    engine::Graphics::Blit(source, destination);
}

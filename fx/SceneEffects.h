#pragma once
// Small scene effects: the under-water fog on a camera, the overlay material for world-space UI,
// and the town's shader controller.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"

namespace engine {
class Material;
}

// Fog below a water surface; its colour's alpha is the strength. An image effect of its camera,
// so it draws (one blit of the picture per render) only while enabled.
class UnderWaterFog : public engine::Behaviour, public engine::ImageEffect {
public:
    float height = 0.0f;
    engine::Color fogColor{0.0f, 0.3f, 0.5f, 1.0f};
    bool draws() const { return isActiveAndEnabled(); }
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    int drawCount() const { return drawCount_; }

private:
    int drawCount_ = 0;
};

// Gives the UI graphics of its object (and below) the overlay material "Material/MatOverlay", so
// that head bubbles draw over the world.
class AddGUIOverlayShader : public engine::Behaviour {
public:
    static constexpr std::string_view kMaterialPath = "Material/MatOverlay";
    // Loads a material by path; the engine's resource folder unless replaced.
    static std::function<std::shared_ptr<engine::Material>(std::string_view path)>& MaterialLoader();

    void Start() override;

private:
    std::shared_ptr<engine::Material> material_;
};

// The town's shader controller: one per town scene, reached through GetInst (and by scripts through
// LuaHelper.GetGameTownShaderControl); it keeps the list of hologram materials the town drives.
class GameTownShaderControl : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    static GameTownShaderControl* GetInst();

    // A material already listed, or none, is not added again.
    void AddHologramMaterial(engine::Material* material);
    void RemoveHologramMaterial(engine::Material* material);
    // The listed materials that still exist.
    std::vector<engine::Material*> HologramMaterials() const;

private:
    std::vector<engine::Ref<engine::Material>> hologramMaterials_;
};

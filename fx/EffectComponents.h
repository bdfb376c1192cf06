#pragma once
// Small components and helpers the scripts use on effect and model objects: materials set or
// added on every renderer below an object, a sorting layer applied to them, and particle
// effects replayed.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Material;
}

// Puts one material on every renderer of its object and below (each renderer's first material).
class MaterialHolder : public engine::Behaviour {
public:
    // None leaves the renderers as they are.
    void SetRenderMat(engine::Material* material);
};

// Material helpers on every renderer of an object and below.
class MaterialTool {
public:
    // A material of the engine's resource folder; none when there is none at the path.
    static engine::Material* LoadFromResource(const std::string& path);
    // Appends the material to each renderer's list, unless it is there already.
    static void AddMaterial(engine::GameObject* go, engine::Material* material);
    // Takes every occurrence of the material out of each renderer's list.
    static void RemoveMaterial(engine::GameObject* go, engine::Material* material);
};

// Gives every renderer of its object and below its sorting layer (by name; an unknown name is
// the default layer) and order.
class SortingLayerController : public engine::Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    void SetLayerSelf();
};

// Replays the particle systems of its object and below from their start.
class EffectPlayer : public engine::Behaviour {
public:
    void PlayEffect();
};

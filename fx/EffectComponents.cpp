/*
 * Applies materials, sorting and particle replays to a whole object tree. The material and sorting
 * code gets its targets from Renderers and then changes them one by one, so a renderer added later
 * is not affected until the call is made again.
 */
#include "fx/EffectComponents.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace {
std::vector<engine::Renderer*> Renderers(const engine::GameObject* go) {
    // A null object gives an empty list, so the loops of the callers simply do nothing.
    return go ? go->GetComponentsInChildren<engine::Renderer>(true) : std::vector<engine::Renderer*>{};
}
}  // namespace

void MaterialHolder::SetRenderMat(engine::Material* material) {
    if (material == nullptr) return;
    for (engine::Renderer* r : Renderers(gameObject())) r->SetSharedMaterial(material);
}

engine::Material* MaterialTool::LoadFromResource(const std::string& path) {
    // The resource cache keeps the loaded material alive.
    return engine::Resources::Load<engine::Material>(path).get();
}

void MaterialTool::AddMaterial(engine::GameObject* go, engine::Material* material) {
    if (material == nullptr) return;
    for (engine::Renderer* r : Renderers(go)) {
        std::vector<engine::Material*> list = r->sharedMaterials();
        // A renderer that has the material already is skipped, so adding twice leaves one entry
        // and one RemoveMaterial undoes both calls.
        if (std::find(list.begin(), list.end(), material) != list.end()) continue;
        list.push_back(material);
        r->SetSharedMaterials(list);
    }
}

void MaterialTool::RemoveMaterial(engine::GameObject* go, engine::Material* material) {
    if (material == nullptr) return;
    for (engine::Renderer* r : Renderers(go)) {
        std::vector<engine::Material*> list = r->sharedMaterials();
        // The list is a copy, so it has to be written back, which is done only when something was
        // erased.
        if (std::erase(list, material) > 0) r->SetSharedMaterials(list);
    }
}

void SortingLayerController::SetLayerSelf() {
    // Resolved once, as the name is the same for all the renderers.
    const int id = engine::SortingLayer::NameToID(sortingLayerName);
    for (engine::Renderer* r : Renderers(gameObject())) {
        r->SetSortingLayerID(id);
        r->SetSortingOrder(sortingOrder);
    }
}

void EffectPlayer::PlayEffect() {
    for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Clearing before Play makes a running effect begin again instead of carrying on.
        ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->Play(false);
    }
}

/*
 * Keeps the shadow casters and their light in one static state that the class's methods share,
 * apart from the current projector instance. Callers can therefore fill the list before a
 * projector wakes, and destroying one leaves list and light as they were.
 */
#include "fx/ShadowProjector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "fx/CurrentInstance.h"

namespace {
struct State {
    engine::Ref<engine::GameObject> light;
    std::vector<ShadowProjector::Caster> casters;
};
// Built on first use, so it does not depend on the order in which static objects are initialised.
State& S() {
    static State state;
    return state;
}
}  // namespace

void ShadowProjector::Awake() { CurrentInstance<ShadowProjector>::Set(this); }
void ShadowProjector::OnDestroy() { CurrentInstance<ShadowProjector>::Clear(this); }
ShadowProjector* ShadowProjector::GetInstance() { return CurrentInstance<ShadowProjector>::Get(); }

void ShadowProjector::SetLightObject(engine::GameObject* light) { S().light = light; }

engine::GameObject* ShadowProjector::lightObject() { return S().light.get(); }

bool ShadowProjector::AddShadowCasterList(engine::GameObject* model, bool castShadow, bool followModel) {
    if (model == nullptr) return false;
    auto& casters = S().casters;
    std::erase_if(casters, [](const Caster& c) { return !c.model; });
    // A model already listed keeps its first flags; adding it again with others changes nothing.
    if (std::any_of(casters.begin(), casters.end(), [&](const Caster& c) { return c.model.get() == model; })) return false;
    casters.push_back(Caster{model, castShadow, followModel});
    return true;
}

void ShadowProjector::RemoveAllShadowCasterList() { S().casters.clear(); }

void ShadowProjector::SetShadowCasterList(const std::vector<engine::GameObject*>& models) {
    RemoveAllShadowCasterList();
    // Null and repeated models are dropped by the add, so {a, null, a} leaves one caster.
    for (engine::GameObject* m : models) AddShadowCasterList(m, true, true);
}

std::vector<engine::GameObject*> ShadowProjector::Casters() {
    std::vector<engine::GameObject*> live;
    for (const Caster& c : S().casters) {
        if (c.model) live.push_back(c.model.get());
    }
    return live;
}

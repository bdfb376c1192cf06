#pragma once
// The projector shadow: one class-wide list of the models that cast it, and the light it is cast
// from. Scenes add their player and pet models and empty the list when they close.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class ShadowProjector : public engine::Behaviour {
public:
    struct Caster {
        engine::Ref<engine::GameObject> model;
        bool castShadow = true;
        bool followModel = true;
    };

    void Awake() override;
    void OnDestroy() override;

    // The projector of the scene, or none.
    static ShadowProjector* GetInstance();
    static void SetLightObject(engine::GameObject* light);
    static engine::GameObject* lightObject();
    // Adds the model once; false for no model or one already listed.
    static bool AddShadowCasterList(engine::GameObject* model, bool castShadow, bool followModel);
    static void RemoveAllShadowCasterList();
    // Replaces the list with the given models (both flags true).
    void SetShadowCasterList(const std::vector<engine::GameObject*>& models);
    // The listed models still alive.
    static std::vector<engine::GameObject*> Casters();
};

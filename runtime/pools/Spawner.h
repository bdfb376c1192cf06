#pragma once
// Scene tool: keeps copying a template at its own pose at a fixed rate and throws every copy that
// has a rigid body in a random direction.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Spawner : public engine::Behaviour {
public:
    void Start() override;

    engine::Ref<engine::GameObject> obj;
    float spawnRate = 2.0f;
    float forceMultiplier = 1.0f;

private:
    engine::Routine SpawnRoutine();
};

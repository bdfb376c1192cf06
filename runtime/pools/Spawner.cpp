/*
 * Runs an endless coroutine that copies the template, pushes the copy if it has a rigid body, then
 * waits. The first copy comes before the first wait.
 */
#include "runtime/pools/Spawner.h"

#include <limits>

#include "base/Random.h"
#include "engine/physics/Rigidbody.h"

void Spawner::Start() { StartCoroutine(SpawnRoutine()); }

engine::Routine Spawner::SpawnRoutine() {
    for (;;) {
        // Template and rate are read again on each pass, so changes apply from the next one;
        // without a template the loop just keeps waiting.
        if (engine::GameObject* tpl = obj.get()) {
            engine::GameObject* copy = engine::Object::Instantiate(tpl, transform()->position(), transform()->rotation());
            if (auto* body = copy ? copy->GetComponent<engine::Rigidbody>() : nullptr) {
                auto& rng = base::Random::Default();
                const auto dir = rng.OnUnitSphere();
                const float strength = rng.Range(forceMultiplier / 3.0f, forceMultiplier);
                body->AddForce(engine::Vector3{dir.x, dir.y, dir.z} * strength, engine::ForceMode::Impulse);
            }
        }
        // A rate of 0 waits for ever: one copy and no more.
        co_await engine::WaitForSeconds(spawnRate != 0.0f ? 1.0f / spawnRate : std::numeric_limits<float>::infinity());
    }
}

#pragma once
// A trail of pooled arrows on the ground from the own character to a target, along the path its
// navigation agent would walk, redrawn whenever the character moves.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {
class Transform;
}  // namespace engine
namespace GameBase {
class GameObjectPool;
}

class TutorialNav : public engine::Behaviour {
public:
    static constexpr int kMaxCorners = 32;

    engine::Ref<engine::Transform> _target;
    float Distance = 1.5f;
    float ArrowHeight = -1.0f;

    // The one instance, made with its host "__TutorialNav" when there is none.
    static TutorialNav* Instance();
    static TutorialNav* ExistingInstance() { return m_Instance.get(); }

    void SetTarget(const std::string& arrowName, const std::string& targetPath);
    void SetTarget(const std::string& arrowName, engine::Transform* target);
    void Hide();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One redraw along the current agent's path (the pool must be there).
    void Redraw();

    // None before the pool arrives, and again once its owner has dropped it.
    GameBase::GameObjectPool* arrowPool() const { return m_arrowPool.lock().get(); }
    engine::NavMeshAgent* agent() const { return m_agent.get(); }
    // For tests and the benchmark: use this agent and pool without the town scene or a load.
    void UseForTests(engine::NavMeshAgent* agent, const std::shared_ptr<GameBase::GameObjectPool>& pool) {
        m_agent = agent;
        m_arrowPool = pool;
    }

private:
    engine::Routine Draw(std::string arrowName);

    static inline engine::Ref<TutorialNav> m_Instance;
    // The pool module owns the pool and drops idle pools, so the trail only watches it.
    std::weak_ptr<GameBase::GameObjectPool> m_arrowPool;
    engine::Ref<engine::NavMeshAgent> m_agent;
    std::string m_arrowName;
    engine::NavMeshPath m_path;
    std::array<engine::Vector3, kMaxCorners> m_corners{};
};

namespace ui {
void RegisterTutorialNav();
}

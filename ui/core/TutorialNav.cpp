/*
 * Lays pooled arrows along the navigation path from the player's agent to a target. SetTarget
 * stores name, agent and target and starts the Draw routine, which waits for the arrow pool,
 * loading it when needed, and then calls Redraw. Update repeats SetTarget when the agent's
 * transform has changed. The pool is held weakly, so code that uses it locks it first and does
 * nothing once its owner has dropped it.
 */
#include "ui/core/TutorialNav.h"

#include <cmath>
#include <variant>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceManager.h"
#include "runtime/pools/GameObjectPool.h"
#include "runtime/pools/PoolModule.h"
#include "ui/core/UiHooks.h"

using engine::Vector3;

namespace {

// The pool module's own hold on a pool it handed out, or none.
std::weak_ptr<GameBase::GameObjectPool> HeldByModule(GameBase::GameObjectPool* pool) {
    auto* pools = dynamic_cast<GameBase::PoolModule*>(ResourceHooks::findGameModule("PoolModule"));
    if (pool == nullptr || pools == nullptr) return {};
    // The load hands out a raw pointer; the module's shared entry for the same address is what a
    // weak hold can be made from.
    for (const auto& entry : pools->GetPools()) {
        if (entry.second.get() == pool) return entry.second;
    }
    return {};
}

}  // namespace

TutorialNav* TutorialNav::Instance() {
    if (m_Instance.get() == nullptr) {
        m_Instance = engine::GameObject::Create("__TutorialNav")->AddComponent<TutorialNav>();
    }
    return m_Instance.get();
}

void TutorialNav::SetTarget(const std::string& arrowName, const std::string& targetPath) {
    engine::GameObject* found = engine::GameObject::Find(targetPath);
    if (found == nullptr) {
        engine::Debug::LogError("target is null.");
        return;
    }
    SetTarget(arrowName, found->transform());
}

void TutorialNav::SetTarget(const std::string& arrowName, engine::Transform* target) {
    if (target == nullptr) return;
    m_arrowName = arrowName;
    // Hide leaves the object inactive, so it is woken before the routine starts, and even when
    // there is no agent.
    gameObject()->SetActive(true);
    engine::NavMeshAgent* agent = UiHooks::ownPlayerAgent();
    if (agent == nullptr) return;
    m_agent = agent;
    _target = target;
    StartCoroutine(Draw(arrowName));
}

engine::Routine TutorialNav::Draw(std::string arrowName) {
    if (m_arrowPool.expired()) {
        // The load may end after this component is destroyed; the callback therefore goes through
        // a Ref and checks it.
        engine::Ref<TutorialNav> self(this);
        AppFramework::ResourceManager::LoadPrefabAsyncAndCreatePool(
            arrowName,
            [self](const AppFramework::LoadedObject& loaded) {
                TutorialNav* nav = self.get();
                if (nav == nullptr) return;
                auto* const* pool = std::get_if<GameBase::GameObjectPool*>(&loaded);
                nav->m_arrowPool = HeldByModule(pool != nullptr ? *pool : nullptr);
            },
            PoolRootType::OTHER);
    }
    while (m_arrowPool.expired()) co_await engine::NextFrame{};
    // Draws with the members as they are now, so after a wait the latest target counts.
    Redraw();
}

void TutorialNav::Redraw() {
    engine::NavMeshAgent* agent = m_agent.get();
    engine::Transform* target = _target.get();
    const std::shared_ptr<GameBase::GameObjectPool> pool = m_arrowPool.lock();
    if (pool == nullptr || agent == nullptr || target == nullptr) return;
    pool->UnSpawnAll();
    if (!agent->CalculatePath(target->position(), m_path)) engine::Debug::LogWarning("找不到寻路路径。");
    const int count = m_path.GetCornersNonAlloc(m_corners);
    // m_corners holds 32 points, so at most 31 pieces are drawn; a single corner gives none.
    for (int i = 0; i + 1 < count; ++i) {
        Vector3 a = m_corners[static_cast<std::size_t>(i)];
        Vector3 b = m_corners[static_cast<std::size_t>(i + 1)];
        if (ArrowHeight >= 0.0f) {
            a.y = ArrowHeight;
            b.y = ArrowHeight;
        }
        const Vector3 along = b - a;
        // A spacing of 0 or less has no count: the piece gets its one arrow.
        int n = 1;
        if (Distance > 0.0f) n = std::max(1, static_cast<int>(std::floor(along.magnitude() / Distance)));
        const engine::Quaternion facing = engine::Quaternion::LookRotation(along, Vector3::up());
        // The last arrow stops short of b, where the next piece begins: a piece 6 long at spacing
        // 1.5 gets 4 arrows, at 0, 1.5, 3 and 4.5.
        for (int j = 0; j < n; ++j) {
            pool->Spawn(a + along * (static_cast<float>(j) / static_cast<float>(n)), facing);
        }
    }
}

void TutorialNav::Hide() { gameObject()->SetActive(false); }

void TutorialNav::Update() {
    engine::NavMeshAgent* agent = m_agent.get();
    if (agent == nullptr || m_arrowName.empty() || !agent->transform()->hasChanged()) return;
    // Cleared before drawing, so one move causes one redraw.
    agent->transform()->SetHasChanged(false);
    SetTarget(m_arrowName, _target.get());
}

void TutorialNav::OnDisable() {
    const std::shared_ptr<GameBase::GameObjectPool> pool = m_arrowPool.lock();
    if (pool == nullptr) return;
    pool->UnSpawnAll();
    // Without an agent Update does nothing until SetTarget finds one again.
    m_agent = nullptr;
}

void TutorialNav::OnDestroy() {
    // Lets the next Instance() call make a new host.
    if (m_Instance.get() == this) m_Instance = nullptr;
    if (const std::shared_ptr<GameBase::GameObjectPool> pool = m_arrowPool.lock()) pool->ClearAll(true);
}

namespace ui {
void RegisterTutorialNav() {
    engine::ComponentRegistry::Register<TutorialNav>("TutorialNav")
        .Field("_target", &TutorialNav::_target)
        .Field("Distance", &TutorialNav::Distance)
        .Field("ArrowHeight", &TutorialNav::ArrowHeight);
}
}  // namespace ui

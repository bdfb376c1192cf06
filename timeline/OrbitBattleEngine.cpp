/*
 * Forwards root and effect requests to BattleRoots, starts timelines and broadcasts pause and
 * stop. PlayTimeLine takes an object from a pool, checks that it is a timeline, hands it its owner
 * and target and plays it. Once playing, the timeline listens to StopEvents by itself, so stopping
 * them all is one Invoke and no list is kept here. The pause flag and both events are shared by
 * the whole process.
 */
#include "timeline/OrbitBattleEngine.h"

#include "battle/BattleRoots.h"
#include "battle/OrbitActorCtrl.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "timeline/OrbitCmtTimeLineCtrl.h"

// The event is created on first use, so a listener may be added at any time, even during static
// initialisation. StopEvents works the same way.
GameBase::Multicast<void(bool)>& OrbitBattleEngine::PauseEvents() {
    static GameBase::Multicast<void(bool)> events;
    return events;
}

GameBase::Multicast<void()>& OrbitBattleEngine::StopEvents() {
    static GameBase::Multicast<void()> events;
    return events;
}

engine::GameObject* OrbitBattleEngine::GetActorRoot() { return BattleRoots::Actor(); }
engine::GameObject* OrbitBattleEngine::GetSkillRoot() { return BattleRoots::Skill(); }
engine::GameObject* OrbitBattleEngine::GetPSRoot() { return BattleRoots::ParticleRoot(); }
engine::GameObject* OrbitBattleEngine::GetBattleCameraRoot() { return BattleRoots::Camera(); }

void OrbitBattleEngine::ActiveBattleCamera(bool active) { GetBattleCameraRoot()->SetActive(active); }

void OrbitBattleEngine::ActiveTouchCamera(bool active) {
    engine::Transform* touch = GetBattleCameraRoot()->transform()->Find("TouchCamera");
    // A rig without that child is left as it is.
    if (touch != nullptr) touch->gameObject()->SetActive(active);
}

void OrbitBattleEngine::CameraLookAtPos(float x, float y, float z) {
    GetBattleCameraRoot()->transform()->LookAt(engine::Vector3(x, y, z));
}

void OrbitBattleEngine::CameraLookAtActor(OrbitActorCtrl* actor) {
    if (actor == nullptr || actor->IsDestroyed()) return;
    GetBattleCameraRoot()->transform()->LookAt(actor->transform()->position());
}

engine::GameObject* OrbitBattleEngine::CreateEffect(const std::string& name) {
    GameBase::PoolCtrl* effect = BattleRoots::SpawnPooled(name, GetPSRoot(), nullptr, engine::Vector3::zero(),
                                                          engine::Quaternion::identity());
    // Failure is logged and returned as null, so callers must check the result.
    if (effect == nullptr) {
        engine::Debug::LogError("[Battle]no effect:" + name);
        return nullptr;
    }
    effect->Initialize(false);
    return effect->gameObject();
}

GameBase::PoolCtrl* OrbitBattleEngine::PlayEffectOnPosition(const std::string& name, float x, float y, float z,
                                                            float lifetime) {
    return BattleRoots::PlayEffect(name, nullptr, engine::Vector3(x, y, z), lifetime);
}

OrbitCmtTimeLineCtrl* OrbitBattleEngine::PlayTimeLine(const std::string& name, engine::GameObject* owner,
                                                      engine::GameObject* target, PlayTimeLineMode mode, bool loop,
                                                      CameraAnimMode cameraMode) {
    // The owner's position is read once for the spawn; the object is not parented to the owner.
    // With no owner it starts at the world origin.
    const engine::Vector3 at = owner != nullptr ? owner->transform()->position() : engine::Vector3::zero();
    GameBase::PoolCtrl* pooled = BattleRoots::SpawnPooled(name, GetSkillRoot(), nullptr, at, engine::Quaternion::identity());
    if (pooled == nullptr) {
        engine::Debug::LogError("[PlayTimeLine]no timeline:" + name);
        return nullptr;
    }
    auto* timeline = dynamic_cast<OrbitCmtTimeLineCtrl*>(pooled);
    if (timeline == nullptr) {
        // The template carries a plain pool controller: it is not a timeline.
        engine::Debug::LogError("[PlayTimeLine]not a timeline:" + name);
        // The object has already left its pool, so it must be given back before returning.
        pooled->Initialize(false);
        pooled->Release();
        return nullptr;
    }
    // Must come before Play, which runs the commands of frame 0, and these may read the owner,
    // target and modes. Such a command may also stop the timeline, so the one returned is not sure
    // to be still playing.
    timeline->Initialize(owner, target, mode, loop, cameraMode);
    timeline->Play();
    return timeline;
}

void OrbitBattleEngine::Pause(bool pause) {
    // The flag changes before the event, so a listener that reads IsPause sees the new value.
    IsPause = pause;
    PauseEvents().Invoke(pause);
}

// Playing timelines remove their own listener while this Invoke runs, so the multicast has to
// allow removal during a call.
void OrbitBattleEngine::StopAllTimeLine() { StopEvents().Invoke(); }

void OrbitBattleEngine::Clear() {
    StopAllTimeLine();
    // Listeners hear of a resume only if a pause was in force.
    if (IsPause) Pause(false);
}

void OrbitBattleEngine::Release() {
    // Timelines are stopped first, while the roots they sit under still exist, so they can go back
    // to their pools.
    Clear();
    for (engine::GameObject* root : {GetActorRoot(), GetSkillRoot(), GetPSRoot(), GetBattleCameraRoot()})
        engine::Object::Destroy(root);
}

/*
 * Moves dolls along lists of points with one position tween per leg and, on longer legs, a
 * rotation tween. MovePlayer stops the doll's earlier walk, records the new one and starts its
 * coroutine on the game manager; WalkPathRoutine hands the same walk to the caller to run. The
 * coroutine and the record share one legs object, so stopping a walk reaches whichever tweens are
 * current. Arrival removes the walk's record before it calls onFinish.
 */
#include "world/scenes/MapWalkTool.h"

#include <string>

#include "core/Base.h"
#include "core/DebugLog.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "world/characters/DollControl.h"

using engine::Vector3;

void MapWalkLegs::Kill() {
    if (move) move->Kill();
    if (turn) turn->Kill();
    move = nullptr;
    turn = nullptr;
}

void MapWalk::Stop() {
    // Killing the tweens alone is not enough, as the routine waits for a flag set on completion.
    // If the host is gone, just the tweens are left to end.
    if (engine::Behaviour* h = host.get()) h->StopCoroutine(routine);
    if (legs) legs->Kill();
}

std::vector<Vector3> MapWalkPoints(const std::vector<float>& path) {
    std::vector<Vector3> points;
    points.reserve(path.size() / 3);
    // Adding to i rather than subtracting from the unsigned size keeps an empty path from wrapping
    // round. Seven values give two points: i = 0 and 3 pass, 6 does not.
    for (std::size_t i = 0; i + 2 < path.size(); i += 3) points.emplace_back(path[i], path[i + 1], path[i + 2]);
    return points;
}

engine::Routine MapWalkLegsRoutine(engine::Ref<DollControl> doll, std::vector<Vector3> points,
                                   MapWalkSettings settings, std::shared_ptr<MapWalkLegs> legs,
                                   std::function<void()> arrived) {
    // The doll is used unchecked here, so the caller must pass a live one.
    if (OrbitActorCtrl* actor = doll->ActorCtrl()) actor->PlayAnim(AnimType::WALK, settings.fade);
    doll->SetCustomCtrlModel(false, true);
    std::shared_ptr<bool> legDone;
    for (std::size_t index = 0; index < points.size(); ++index) {
        engine::Transform* t = doll->transform();
        const Vector3 d = points[index] - t->position();
        // At speed 8, a leg of 4 units takes 0.5 s and gets a 0.2 s turn; one of 1 unit takes
        // 0.125 s and gets none. A turn thus fits within its leg.
        const float time = d.magnitude() / settings.speed;
        // Each leg has its own flag, shared with the tween's callback, so the callback can still
        // write to it after the routine has ended.
        legDone = std::make_shared<bool>(false);
        legs->move = engine::Tweens::Position(t, points[index], time);
        legs->move->SetEase(engine::TweenEase::Linear);
        legs->move->OnComplete([flag = legDone] { *flag = true; });
        legs->move->Start();
        legs->turn = nullptr;
        if (time >= settings.turnTime) {
            // The library's default easing, which the game manager sets to linear.
            legs->turn = engine::Tweens::Rotation(t, engine::Quaternion::LookRotation(d), settings.turnTime);
            legs->turn->Start();
        }
        // A destroyed doll also ends the wait, since its leg may then not complete.
        co_await engine::WaitUntil([&legDone, &doll] { return *legDone || !doll; });
        if (!doll) co_return;
    }
    doll->IsCustomCtrlModel = true;
    if (OrbitActorCtrl* actor = doll->ActorCtrl()) actor->PlayAnim(AnimType::NONE, settings.fade);
    if (arrived) arrived();
}

MapWalkTool::~MapWalkTool() {
    // The arrival callbacks use this tool, so the recorded walks must end before it does.
    for (auto& [id, walk] : m_walkRoutines) walk->Stop();
}

void MapWalkTool::RegisterDoll(int dollId, DollControl* doll) { m_dolls[dollId] = doll; }

void MapWalkTool::UnregisterDoll(int dollId) {
    m_dolls.erase(dollId);
    if (auto it = m_walkRoutines.find(dollId); it != m_walkRoutines.end()) {
        it->second->Stop();
        m_walkRoutines.erase(it);
    }
}

engine::Behaviour* MapWalkTool::GameMgr() { return AppFacade::Instance().GetManager<::Manager>(ManagerName::Game); }

DollControl* MapWalkTool::GetDoll(int dollId) const {
    auto it = m_dolls.find(dollId);
    // An unknown id and a doll destroyed since its registration both give null and a warning.
    DollControl* doll = it != m_dolls.end() ? it->second.get() : nullptr;
    if (doll == nullptr) DebugLog::LogW("找不到DollControl ：" + std::to_string(dollId));
    return doll;
}

void MapWalkTool::MovePlayer(int dollId, std::vector<float> path, FinishFunc onFinish) {
    if (auto it = m_walkRoutines.find(dollId); it != m_walkRoutines.end()) {
        it->second->Stop();
        // The stopped walk does not reach its own arrival step, which would have set this back.
        if (DollControl* doll = GetDoll(dollId)) doll->IsCustomCtrlModel = true;
    }
    engine::Behaviour* host = GameMgr();
    if (host == nullptr) {
        DebugLog::LogE("[MapWalkTool]no game manager to run the walk of " + std::to_string(dollId));
        // The old walk has been stopped, so its entry goes too; onFinish is not called.
        m_walkRoutines.erase(dollId);
        return;
    }
    auto walk = std::make_shared<MapWalk>();
    walk->host = host;
    // Stored first: a walk without legs arrives inside the start and takes its entry out.
    m_walkRoutines[dollId] = walk;
    // The local pointer keeps the record alive for this assignment even if the walk arrives during
    // the start and erases its entry.
    walk->routine = host->StartCoroutine(Walk(dollId, std::move(path), std::move(onFinish), walk->legs));
}

engine::Routine MapWalkTool::WalkPathRoutine(int dollId, std::vector<float> path, FinishFunc onFinish) {
    // This walk is not recorded, so IsWalking does not report it and MovePlayer does not replace
    // it.
    return Walk(dollId, std::move(path), std::move(onFinish), std::make_shared<MapWalkLegs>());
}

engine::Routine MapWalkTool::Walk(int dollId, std::vector<float> path, FinishFunc onFinish,
                                  std::shared_ptr<MapWalkLegs> legs) {
    engine::Ref<DollControl> doll = GetDoll(dollId);
    if (!doll) {
        if (onFinish) onFinish();
        co_return;
    }
    // Read once per walk: a later change of speed applies to later walks.
    const MapWalkSettings settings{AniFadeTime, MinTurnaroundTime, WalkSpeed};
    // Named first: the arrival owns its captures (see engine::WaitUntil).
    engine::Routine legsWalk = MapWalkLegsRoutine(doll, MapWalkPoints(path), settings, legs, [this, dollId, legs, onFinish] {
        // Only this walk's own entry: a walk that replaced it keeps its place.
        if (auto it = m_walkRoutines.find(dollId); it != m_walkRoutines.end() && it->second->legs == legs) {
            m_walkRoutines.erase(it);
        }
        // Called after the erase, so onFinish may start the doll's next walk without losing the
        // new entry.
        if (onFinish) onFinish();
    });
    co_await std::move(legsWalk);
}

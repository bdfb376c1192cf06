#pragma once
// Walks dolls along script paths (flat x, y, z arrays) in straight legs at a constant speed,
// turning briefly towards each leg. One walk per doll id; the walks run on the game manager
// object, so no scene component has to stay enabled. The isle scene runs the same walk on itself.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TypedTweens.h"

namespace engine {
class Behaviour;
}
class DollControl;

// The tweens of a walk's current leg, so a replaced walk can stop them.
struct MapWalkLegs {
    std::shared_ptr<engine::Vector3Tween> move;
    std::shared_ptr<engine::RotationTween> turn;
    void Kill();
};

// A running walk: its routine on its host and its leg tweens.
struct MapWalk {
    engine::Coroutine routine;
    engine::Ref<engine::Behaviour> host;
    std::shared_ptr<MapWalkLegs> legs = std::make_shared<MapWalkLegs>();
    // Ends the routine (its arrival never runs) and its leg tweens.
    void Stop();
};

struct MapWalkSettings {
    float fade = 0.12f;
    float turnTime = 0.2f;
    float speed = 8.0f;
};

// The points of a flat x, y, z array; one or two trailing values are ignored.
std::vector<engine::Vector3> MapWalkPoints(const std::vector<float>& path);

// The walk of a found doll: the walk animation, the legs, then the arrival pose; `arrived` runs
// last. A doll destroyed on the way ends the walk without `arrived`.
engine::Routine MapWalkLegsRoutine(engine::Ref<DollControl> doll, std::vector<engine::Vector3> points,
                                   MapWalkSettings settings, std::shared_ptr<MapWalkLegs> legs,
                                   std::function<void()> arrived);

class MapWalkTool {
public:
    using FinishFunc = std::function<void()>;

    MapWalkTool() = default;
    // The walks end with their owner.
    ~MapWalkTool();
    MapWalkTool(const MapWalkTool&) = delete;
    MapWalkTool& operator=(const MapWalkTool&) = delete;

    // The dolls this tool may walk; a second registration of an id replaces the first.
    void RegisterDoll(int dollId, DollControl* doll);
    // Forgets the doll and ends its walk, without its onFinish.
    void UnregisterDoll(int dollId);

    void MovePlayer(int dollId, std::vector<float> path, FinishFunc onFinish);
    DollControl* GetDoll(int dollId) const;
    engine::Routine WalkPathRoutine(int dollId, std::vector<float> path, FinishFunc onFinish);
    // The game manager object, or none before it is registered.
    static engine::Behaviour* GameMgr();

    bool IsWalking(int dollId) const { return m_walkRoutines.contains(dollId); }

    float AniFadeTime = 0.12f;
    float MinTurnaroundTime = 0.2f;
    float WalkSpeed = 8.0f;

private:
    engine::Routine Walk(int dollId, std::vector<float> path, FinishFunc onFinish, std::shared_ptr<MapWalkLegs> legs);

    std::map<int, std::shared_ptr<MapWalk>> m_walkRoutines;
    std::map<int, engine::Ref<DollControl>> m_dolls;
};

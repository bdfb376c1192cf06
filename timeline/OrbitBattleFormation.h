#pragma once
// The battle formations, all static: a grid of slots per force (rows × columns, formation id =
// row × columns + column) with a world position each, by default the scene centre.
#include <vector>

#include "engine/math/Vector3.h"

class OrbitBattleFormation {
public:
    static constexpr float DefaultDis = 2.0f;

    static void SetSceneCenter(float x, float y, float z);
    // Sizes below 1 count as 1. Positions set before are kept where their ids still exist.
    static void SetFormationSize(int rows, int columns);
    static void SetPlayerForce(int force);
    static int PlayerForce();
    // Ids outside the grid are ignored.
    static void SetFormationPos(int force, int formationId, float x, float y, float z);
    static engine::Vector3 GetFormationPos(int force, int formationId);
    // The mean of the force's slots.
    static engine::Vector3 GetFormationCenterPos(int force);
    // The slot of row 0 in that column; the scene centre outside the grid.
    static engine::Vector3 GetColumnFrontPos(int force, int column);
    // The mean of the row's slots; the scene centre outside the grid.
    static engine::Vector3 GetRowCenter(int force, int row);
    // The ids that share the id's row (or column), the id included; none outside the grid.
    static std::vector<int> GetSameRowIds(int formationId);
    static std::vector<int> GetSameColIds(int formationId);
};

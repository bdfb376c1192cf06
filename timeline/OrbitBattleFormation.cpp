/*
 * Stores slot positions per force and answers queries about slots, rows and columns from one
 * shared state. Only positions that were set are stored; other slots are resolved to the scene
 * centre when asked for, so moving the centre moves them too. Set the grid size before the
 * positions, because ids are checked against the current size. The player force is merely
 * remembered and affects no position.
 */
#include "timeline/OrbitBattleFormation.h"

#include <algorithm>
#include <map>

namespace {
struct State {
    engine::Vector3 center = engine::Vector3::zero();
    int rows = 1;
    int columns = 1;
    int playerForce = 0;
    std::map<std::pair<int, int>, engine::Vector3> positions;  // (force, id)
};
State& S() {
    static State state;
    return state;
}
bool InGrid(int id) { return id >= 0 && id < S().rows * S().columns; }

// Unset slots count with the scene centre: with the centre at x 0, one slot at x 4 and one unset
// give x 2.
engine::Vector3 Mean(int force, const std::vector<int>& ids) {
    if (ids.empty()) return S().center;
    engine::Vector3 sum = engine::Vector3::zero();
    for (int id : ids) sum = sum + OrbitBattleFormation::GetFormationPos(force, id);
    return sum * (1.0f / static_cast<float>(ids.size()));
}
}  // namespace

void OrbitBattleFormation::SetSceneCenter(float x, float y, float z) { S().center = engine::Vector3(x, y, z); }

void OrbitBattleFormation::SetFormationSize(int rows, int columns) {
    S().rows = std::max(rows, 1);
    S().columns = std::max(columns, 1);
    // Runs after the new size is stored, since InGrid reads it. Ids are not remapped: going from 2
    // × 3 to 2 × 2 drops ids 4 and 5, while id 2 stays but now means row 1, column 0.
    std::erase_if(S().positions, [](const auto& p) { return !InGrid(p.first.second); });
}

void OrbitBattleFormation::SetPlayerForce(int force) { S().playerForce = force; }
int OrbitBattleFormation::PlayerForce() { return S().playerForce; }

void OrbitBattleFormation::SetFormationPos(int force, int formationId, float x, float y, float z) {
    if (InGrid(formationId)) S().positions[{force, formationId}] = engine::Vector3(x, y, z);
}

engine::Vector3 OrbitBattleFormation::GetFormationPos(int force, int formationId) {
    auto it = S().positions.find({force, formationId});
    return it == S().positions.end() ? S().center : it->second;
}

engine::Vector3 OrbitBattleFormation::GetFormationCenterPos(int force) {
    std::vector<int> all(static_cast<std::size_t>(S().rows * S().columns));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    return Mean(force, all);
}

engine::Vector3 OrbitBattleFormation::GetColumnFrontPos(int force, int column) {
    if (column < 0 || column >= S().columns) return S().center;
    // In row 0 the formation id equals the column.
    return GetFormationPos(force, column);
}

engine::Vector3 OrbitBattleFormation::GetRowCenter(int force, int row) {
    if (row < 0 || row >= S().rows) return S().center;
    // The row's first id stands for the row: with 3 columns, row 1 gives id 3 and so the slots 3,
    // 4 and 5.
    return Mean(force, GetSameRowIds(row * S().columns));
}

std::vector<int> OrbitBattleFormation::GetSameRowIds(int formationId) {
    std::vector<int> ids;
    if (!InGrid(formationId)) return ids;
    const int row = formationId / S().columns;
    for (int c = 0; c < S().columns; ++c) ids.push_back(row * S().columns + c);
    return ids;
}

std::vector<int> OrbitBattleFormation::GetSameColIds(int formationId) {
    std::vector<int> ids;
    if (!InGrid(formationId)) return ids;
    // In a 2 × 3 grid, id 4 is in column 1, so the result is 1 and 4.
    const int column = formationId % S().columns;
    for (int r = 0; r < S().rows; ++r) ids.push_back(r * S().columns + column);
    return ids;
}

/*
 * Keeps one static list of lines that is emptied on its first use in a new frame, whether that use
 * adds a line or reads them.
 */
#include "fx/DebugDraw.h"

#include "engine/core/Time.h"

namespace {
struct Record {
    int frame = -1;
    std::vector<DebugLine> lines;
};

Record& Current() {
    static Record record;
    if (record.frame != engine::Time::frameCount()) {
        record.frame = engine::Time::frameCount();
        record.lines.clear();
    }
    return record;
}
}  // namespace

void DebugDraw::DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color) {
    Current().lines.push_back(DebugLine{start, end, color});
}

// The reference is to the shared list, so its contents last only until the first call in a later
// frame.
const std::vector<DebugLine>& DebugDraw::Lines() { return Current().lines; }

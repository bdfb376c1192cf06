#pragma once
// The render folder's sorting layers, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "engine/render/SortingLayer.h"

namespace enginetest {
inline const bool k_engine_render_reset = OnEachTestEnd("engine/render", [] {
    engine::SortingLayer::ResetForTests();
});
}  // namespace enginetest

#pragma once
// The application record (paths, device, identity), put back after each test
// (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "engine/app/Application.h"

namespace enginetest {
inline const bool k_engine_app_reset = OnEachTestEnd("engine/app", [] { engine::Application::ResetForTests(); });
}  // namespace enginetest

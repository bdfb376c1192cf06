#pragma once
// The game manager's statics, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "host/GameManager.h"

namespace enginetest {
inline const bool k_host_reset = OnEachTestEnd("host", [] {
    AppFramework::GameManager::ResetStatics();
});
}  // namespace enginetest

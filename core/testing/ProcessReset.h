#pragma once
// The facade's managers and the core's services, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "core/CoreServices.h"
#include "core/Facade.h"

namespace enginetest {
inline const bool k_core_reset = OnEachTestEnd("core", [] {
    Facade::ResetForTests();
    AppFramework::CoreServices::Get().ResetToStandIns();
});
}  // namespace enginetest

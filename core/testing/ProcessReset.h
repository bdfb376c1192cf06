#pragma once
// The facade's managers and the core's services, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "core/CoreServices.h"
#include "core/testing/CoreStandIns.h"
#include "core/DelayLuaFun.h"
#include "core/Facade.h"

namespace enginetest {
inline const bool k_core_reset = OnEachTestEnd("core", [] {
    AppFacade::ResetForTests();
    AppFramework::ResetToStandIns();
    AppFramework::MessageManagerStandIn::Instance()->starts = 0;
    DelayLuaFun::ClearTime();
    DelayLuaFun::Interval = 0.2f;
});
}  // namespace enginetest

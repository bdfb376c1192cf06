#pragma once
// The server time's offsets, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "net/ServerTime.h"

namespace enginetest {
inline const bool k_net_reset = OnEachTestEnd("net", [] {
    ServerTime::ResetForTests();
});
}  // namespace enginetest

#pragma once
// The SDK front end's class state (instance, receiver, bridge, login flags), put back after each
// test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "sdk/device/SDKManager.h"

namespace enginetest {
inline const bool k_sdk_device_reset = OnEachTestEnd("sdk/device", [] { SDKManager::ResetClassState(); });
}  // namespace enginetest

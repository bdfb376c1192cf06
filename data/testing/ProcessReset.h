#pragma once
// The texts' singleton, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "data/LanguageService.h"

namespace enginetest {
inline const bool k_data_reset = OnEachTestEnd("data", [] {
    LanguageService::Clear();
});
}  // namespace enginetest

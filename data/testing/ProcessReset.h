#pragma once
// The texts' singleton and the installed configuration source, put back after each test
// (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "data/ConfigSource.h"
#include "data/LanguageService.h"

namespace enginetest {
inline const bool k_data_reset = OnEachTestEnd("data", [] {
    LanguageService::Clear();
    ConfigSource::Set(nullptr);
});
}  // namespace enginetest

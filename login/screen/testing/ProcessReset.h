#pragma once
// The login records read, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "login/screen/LoginRecord.h"

namespace enginetest {
inline const bool k_login_screen_reset = OnEachTestEnd("login/screen", [] {
    LoginRecord::ResetForTests();
});
}  // namespace enginetest

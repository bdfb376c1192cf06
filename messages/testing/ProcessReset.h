#pragma once
// The player, the guild and the role list, put back after each test (engine/core/testing/ProcessReset.h).
#include "engine/core/testing/ProcessReset.h"
#include "messages/Guild.h"
#include "messages/Player.h"
#include "messages/RoleController.h"

namespace enginetest {
inline const bool k_messages_reset = OnEachTestEnd("messages", [] {
    Player::ResetForTests();
    Guild::ResetForTests();
    RoleController::Instance()->ResetForTests();
});
}  // namespace enginetest

#pragma once
// Puts the login manager behind the core's login seam: the start-up command adds it as the
// "LoginManager" manager, and the core's ILoginSystem calls that reach the login flow go to it.
#include "core/CoreServices.h"

namespace login {

// The calls of the core's seam that belong to the login manager go to LoginManager::Instance()
// (none before it has started), and the login records to LoginRecord; the waiting overlay, the
// silent modes and the server names stay with the seam that was installed before.
void InstallLogin(AppFramework::CoreServices& services);

}  // namespace login

#pragma once
// Puts the login manager behind the core's login seam: the start-up command adds it as the
// "LoginManager" manager, and the core's ILoginSystem calls that reach the login flow go to it.
#include "core/CoreServices.h"

namespace login {

// The calls of the core's seam that belong to the login manager go to LoginManager::Instance()
// (none before it has started), the server names to the server list, the waiting overlay and its
// silent modes to the UI's overlay once installed (else the seam installed before), and the login
// records to LoginRecord.
void InstallLogin(AppFramework::CoreServices& services);

}  // namespace login

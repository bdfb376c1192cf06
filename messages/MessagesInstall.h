#pragma once
// Plugs the server messages into the transport and the game manager: the whole ordered handler
// table of MessageManager and the real "RoleController" game module. Called once by the
// composition root, after InstallNet and before the game manager starts.
namespace AppFramework {
struct CoreServices;
}

void InstallMessages(AppFramework::CoreServices& services);

#pragma once
// Plugs the transport into the application core: the network seam (sending through Net, server
// time from ServerTime) and the real "MessageManager" game module. Called once by the
// composition root before the game manager starts.
namespace AppFramework {
struct CoreServices;
}

void InstallNet(AppFramework::CoreServices& services);

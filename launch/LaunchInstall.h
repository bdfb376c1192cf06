#pragma once
// Plugs the launch flow into the application core: the real launch service behind
// CoreServices.launch (debug switches, review UI suffix, key number, probes, server-file paths),
// the build's language list for the text tables, the "ClientConfig" data-asset class and the
// "LogoManager" component. Called once by the composition root.
namespace AppFramework {
struct CoreServices;
}

void InstallLaunch(AppFramework::CoreServices& services);

#pragma once
// Plugs the push manager, the device tool's memory level and the analytics client's record into
// the framework: the composition root calls it once.
namespace AppFramework {
struct CoreServices;
}

void InstallDeviceServices(AppFramework::CoreServices& services);

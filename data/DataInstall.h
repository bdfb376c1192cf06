#pragma once
// Plugs the data utilities into the runner: the interface texts the core's utilities show, and
// the localised widgets in the engine's component registry, so object templates can carry them.
// Called once by the runner at start-up.
void InstallData();

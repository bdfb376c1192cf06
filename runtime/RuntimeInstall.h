#pragma once
// Plugs this subsystem into the application core: the game modules "PoolModule",
// "ScalableScriptTimer" and "NormalScriptTimer", the scripts' time-point callback, the
// script-host and server-clock hooks, and our components in the engine's component registry.
// Called once by the runner before the game manager starts.
namespace runtime {

void InstallRuntime();

// The pool, timer and tween components by the names the scripts see, with the fields templates
// set (idempotent). Part of InstallRuntime.
void RegisterRuntimeComponents();

}  // namespace runtime

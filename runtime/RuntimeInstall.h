#pragma once
// Plugs this subsystem into the application core: the game modules "PoolModule",
// "ScalableScriptTimer" and "NormalScriptTimer", the scripts' time-point callback, and the
// script-host and server-clock hooks. Called once by the runner before the game manager starts.
namespace runtime {

void InstallRuntime();

}  // namespace runtime

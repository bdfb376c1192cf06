/*
 * Wires the subsystem into the application core by wrapping the module factory, forwarding the
 * script time callback to ScriptTimer and pointing two runtime hooks at live services. Component
 * registration comes last.
 */
#include "runtime/RuntimeInstall.h"

#include <memory>
#include <string>

#include "core/CoreServices.h"
#include "core/ScriptHost.h"
#include "runtime/RuntimeHooks.h"
#include "runtime/pools/PoolModule.h"
#include "runtime/timers/ScriptTimer.h"

namespace runtime {

void InstallRuntime() {
    auto& services = AppFramework::CoreServices::Get();
    // Captured by value, so unknown names fall through to the earlier factory instead of calling
    // this one again.
    auto previous = services.gameModule;
    services.gameModule = [previous](const std::string& name) -> std::shared_ptr<GameModule> {
        if (name == "PoolModule") return std::make_shared<GameBase::PoolModule>();
        if (name == "ScalableScriptTimer") return std::make_shared<ScalableScriptTimer>();
        if (name == "NormalScriptTimer") return std::make_shared<NormalScriptTimer>();
        return previous ? previous(name) : nullptr;
    };
    services.setTimePointCallback = [](std::function<void(double, bool)> cb) {
        // An empty function becomes a null callback, not a wrapper around nothing.
        ScriptTimer::RegisterOnTimeCallback(cb ? ScriptTimer::TimeCallback::From(std::move(cb)) : nullptr);
    };
    RuntimeHooks::doLuaString = [](std::string_view chunk) {
        // Without a script host the chunk is dropped.
        if (auto* lua = AppFramework::IScriptHost::Find()) lua->DoString(std::string(chunk));
    };
    // The server clock, as the network subsystem keeps it.
    RuntimeHooks::serverTimeMs = [] { return AppFramework::CoreServices::Get().network->ServerTimeMs(); };
    RegisterRuntimeComponents();
}

}  // namespace runtime

/*
 * Wires audio, a by-name object lookup and the folder's components into the shared core services.
 */
#include "fx/FxInstall.h"

#include "core/CoreServices.h"
#include "fx/AudioServices.h"
#include "fx/FxComponents.h"
#include "fx/SceneEffects.h"

void InstallFx() {
    auto& services = AppFramework::CoreServices::Get();
    InstallAudioServices(services);
    // The scripts ask LuaHelper for the town's shader controller by name.
    auto previous = services.singleton;
    // Wraps the earlier lookup, copied into the closure, so other names still reach it; without
    // one they give null.
    services.singleton = [previous](std::string_view name) -> engine::Object* {
        if (name == "GameTownShaderControl") return GameTownShaderControl::GetInst();
        return previous ? previous(name) : nullptr;
    };
    RegisterFxComponents();
}

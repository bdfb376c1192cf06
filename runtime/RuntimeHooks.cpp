/*
 * Holds the replaceable functions through which this subsystem reaches its neighbours. Reset gives
 * each one a harmless default, and a static initialiser runs it at load, so the hooks can be
 * called before anything is installed.
 */
#include "runtime/RuntimeHooks.h"

#include "base/Clock.h"
#include "data/LanguageService.h"

namespace RuntimeHooks {

std::function<void(std::string_view)> doLuaString;
std::function<engine::GameObject*(const std::string&, const std::string&)> loadPrefabSync;
std::function<void(const std::string&, const std::string&, bool)> releaseResource;
std::function<bool()> battlePaused;
std::function<std::uint64_t()> serverTimeMs;
std::function<engine::Camera*()> uiCamera;
std::function<float()> screenWidthScale;
std::function<std::string(int)> interfaceText;

void Reset() {
    doLuaString = [](std::string_view) {};
    loadPrefabSync = [](const std::string&, const std::string&) -> engine::GameObject* { return nullptr; };
    releaseResource = [](const std::string&, const std::string&, bool) {};
    battlePaused = [] { return false; };
    // Default clock: device UTC with no synced offset. A millisecond is 10000 ticks, so 25000000
    // ticks past 1970 give 2500.
    serverTimeMs = [] {
        // Ticks are 100 ns since 0001-01-01; 621355968000000000 of them reach 1970-01-01.
        const std::int64_t ticks = base::Clock::Calendar().UtcNowTicks() - 621355968000000000LL;
        return static_cast<std::uint64_t>(ticks / 10000);
    };
    uiCamera = []() -> engine::Camera* { return nullptr; };
    screenWidthScale = [] { return 1.0f; };
    interfaceText = [](int id) { return LanguageService::Instance().GetFromFile(TextType::INTERFACE, id); };
}

namespace {
// Exists for its initialiser's side effect. It must stay below the hook definitions, which are
// constructed in file order.
const bool installed = (Reset(), true);
}

}  // namespace RuntimeHooks

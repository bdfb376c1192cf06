#pragma once
// The neighbours this subsystem calls but that live in folders built elsewhere (bundle loader, UI
// root, battle presentation, server clock, script host). Each is a replaceable function with the
// behaviour the callers here rely on until the owning folder installs the real one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Camera;
}

namespace RuntimeHooks {

// Runs a chunk in the script host when one is running (used to print the script stack).
extern std::function<void(std::string_view)> doLuaString;

// The bundle loader's synchronous template load by name under a referrer; null when not found.
extern std::function<engine::GameObject*(const std::string& name, const std::string& referrer)> loadPrefabSync;
// The bundle loader's release of one referrer key from a bundle.
extern std::function<void(const std::string& name, const std::string& referrer, bool byTemplateName)>
    releaseResource;

// The battle presentation's paused flag.
extern std::function<bool()> battlePaused;

// Server clock in milliseconds since 1970 (device UTC plus the synced offset).
extern std::function<std::uint64_t()> serverTimeMs;

// The UI root's camera and its screen-width scale (screen pixels over reference width).
extern std::function<engine::Camera*()> uiCamera;
extern std::function<float()> screenWidthScale;

// Interface text k of the current language (unit words of the countdowns).
extern std::function<std::string(int id)> interfaceText;

// Puts every stand-in back.
void Reset();

}  // namespace RuntimeHooks

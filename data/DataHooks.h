#pragma once
// The calls this folder makes into neighbour subsystems, each a replaceable function: the script
// host and the review flag go to the application core; the others are stand-ins with the
// behaviour the callers here need until their subsystem plugs in. Tests replace them freely.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataLog.h"
#include "data/UIConfigType.h"

namespace engine {
class Image;
}

namespace DataHooks {

// The build's language list (client configuration record, "Languages"); none when absent.
inline std::function<std::optional<std::vector<std::string>>()> buildLanguages = [] {
    return std::optional<std::vector<std::string>>();
};

// The update module's review flag, as the application core's launch service reports it.
bool CoreReviewMode();
inline std::function<bool()> reviewMode = CoreReviewMode;

// Runs a Lua chunk in the script host when it is running (no-op otherwise).
void HostDoString(std::string_view chunk);
inline std::function<void(std::string_view)> doLuaString = HostDoString;

// The UI tools' sprite setter used by LanguageImage (element, configuration kind, image id); the
// UI core installs UITools.SetImageSprite. Until then only the absent-image report is made.
inline std::function<void(engine::Image* image, UIConfigTypeEnum cfgType, int imageId)> setImageSprite =
    [](engine::Image* image, UIConfigTypeEnum, int) {
        if (image) return;
        DataLog::Error("ChangeImageSprite error: image is null");
        doLuaString("Debug.LogWarning(debug.traceback())");
    };

}  // namespace DataHooks

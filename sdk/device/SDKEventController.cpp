#include "sdk/device/SDKEventController.h"

#include <any>
#include <string>

#include "sdk/device/SDKManager.h"

void SDKEventController::Awake() {
    for (const auto& [name, kind] : kMessages) {
        RegisterMessage(std::string(name), [kind = kind](const std::any& arg) {
            const std::string* text = std::any_cast<std::string>(&arg);
            SDKManager::DeliverToBridge(kind, text != nullptr ? *text : std::string());
        });
    }
}

#pragma once
#include <string>

#include "core/Base.h"

// Shows the last update notification as text on the developer overlay.
class AppView : public View {
public:
    void Awake() override;
    void OnMessage(const IMessage& message) override;
    void OnGUI() override;

    void UpdateMessage(const std::string& text) { statusText = text; }
    void UpdateExtract(const std::string& text) { statusText = text; }
    void UpdateDownload(const std::string& text) { statusText = text; }
    void UpdateProgress(const std::string& text) { statusText = text; }

    std::string statusText;
};

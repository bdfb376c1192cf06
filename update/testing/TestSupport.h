#pragma once
// Test support of the update: an update screen that records what the update asks of it.
#include <string>
#include <vector>

#include "update/ResourceUpdateModule.h"

namespace updatetest {

// Each call as one line: "SetUIText a|b|c", "ChangeState 5", "SetProcessBarShow 1", ...
struct RecordingScreen : IUpdateScreen {
    void PausePlayLoadingImage() override { calls.push_back("PausePlayLoadingImage"); }
    void StartPlayLoadingImage(bool keepTime) override { calls.push_back("StartPlayLoadingImage " + std::to_string(keepTime)); }
    void SetUIText(const std::string& a, const std::string& b, const std::string& c) override {
        calls.push_back("SetUIText " + a + "|" + b + "|" + c);
    }
    void StartConnectServer() override { calls.push_back("StartConnectServer"); }
    void ChangeState(UIResUpdateStateEnum state) override {
        calls.push_back("ChangeState " + std::to_string(static_cast<int>(state)));
    }
    void SetProcessBarShow(bool show) override { calls.push_back("SetProcessBarShow " + std::to_string(show)); }

    // The texts set, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& c : calls)
            if (c.starts_with("SetUIText ")) texts.push_back(c.substr(10));
        return texts;
    }
    std::vector<std::string> calls;
};

}  // namespace updatetest

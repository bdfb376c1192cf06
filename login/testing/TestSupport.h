#pragma once
// Recording stand-ins of the login manager's session steps for the login tests: each call is
// one line in the given journal.
#include <string>
#include <vector>

#include "login/LoginManager.h"

namespace logintest {

// The login queue panel's template: the text, the button and its caption.
inline constexpr const char* kQueuePanelTemplate = R"({
    "name": "UI_LoginQueue_Panel", "transform": {"type": "RectTransform"},
    "components": [{"type": "UI_LoginQueue_Panel_Update", "m_TextContent": {"ref": 2}, "m_TextBtn": {"ref": 4},
                    "m_Btn": {"ref": 3}}],
    "children": [
        {"name": "Text_Content", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "id": 2}]},
        {"name": "Btn_Leave", "transform": {"type": "RectTransform"}, "components": [{"type": "Button", "id": 3}],
         "children": [{"name": "Text_Btn", "transform": {"type": "RectTransform"},
                       "components": [{"type": "Text", "id": 4, "text": "Leave"}]}]}]
})";


class RecordingGameEnter : public IGameEnterStep {
public:
    explicit RecordingGameEnter(std::vector<std::string>& journal, std::string prefix = "")
        : journal_(journal), prefix_(std::move(prefix)) {}
    void Wait() override { journal_.push_back(prefix_ + "Wait"); }
    void Ready() override { journal_.push_back(prefix_ + "Ready"); }
    void Queue(int place) override { journal_.push_back(prefix_ + "Queue " + std::to_string(place)); }
    void Close() override { journal_.push_back(prefix_ + "Close"); }
    engine::Routine Start() override {
        journal_.push_back(prefix_ + "Start");
        co_return;
    }
    bool TimedOut() const override { return false; }

private:
    std::vector<std::string>& journal_;
    std::string prefix_;
};

}  // namespace logintest

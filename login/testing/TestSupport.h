#pragma once
// Recording stand-ins of the login manager's session steps for the login tests: each call is
// one line in the given journal.
#include <string>
#include <vector>

#include "login/LoginManager.h"

namespace logintest {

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

private:
    std::vector<std::string>& journal_;
    std::string prefix_;
};

}  // namespace logintest

#pragma once
// The runner's --press and --type: each waits, in command-line order, for its object to be active
// (and interactable), then acts on it through the engine's event system as a pointer would. An
// action never acts twice on one object: a second press of a path waits for the screen to show
// the object anew (the login panel of a second start, say).
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/orbit-client/RunnerOptions.h"

namespace runner {

class ActionDriver {
public:
    explicit ActionDriver(std::vector<RunnerAction> actions) : actions_(std::move(actions)) {}

    // Once a frame: the next action acts when its object is ready. An object that is ready but
    // cannot take the action (no button, no input field) is an error on the engine log, and the
    // action is dropped so the run can report it.
    void Tick();
    bool done() const { return next_ >= actions_.size(); }
    // "--press PATH" / "--type PATH=..." of the action still waiting, "" when all have acted. The
    // typed text is left out: it may be a password.
    std::string Waiting() const;
    // What acted, one line each ("pressed PATH", "typed N characters into PATH").
    std::function<void(const std::string&)> report;

private:
    std::vector<RunnerAction> actions_;
    std::size_t next_ = 0;
    std::set<std::pair<RunnerAction::Kind, int>> acted_;  // (kind, instance id) acted on
};

}  // namespace runner

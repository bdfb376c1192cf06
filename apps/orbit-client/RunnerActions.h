#pragma once
// The runner's --press, --type, --tap and --drag: each waits, in command-line order, for its object
// to be active (and interactable), then acts on it: a press or typing through the engine's event
// system as a pointer would, a tap or a drag as a finger on the screen (injected touches, which
// take a few frames, begun a frame after the object is found ready). A press or a text never acts
// twice on one object: a second press of a path waits for the screen to show the object anew (the
// login panel of a second start, say).
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/orbit-client/RunnerOptions.h"
#include "engine/math/Vector2.h"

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
    // Every action not yet performed, in order and described as Waiting describes the first:
    // the runner names them at the end of a run and fails it.
    std::vector<std::string> Pending() const;
    // What acted, one line each ("pressed PATH", "typed N characters into PATH").
    std::function<void(const std::string&)> report;

private:
    // One frame of the touch under way; false once the finger is lifted.
    bool StepTouch();
    // A drag's moves on the screen, from where the finger went down to `to` away by the distance.
    void AddDragMoves(engine::Vector2 from, engine::Vector2 to);

    std::vector<RunnerAction> actions_;
    std::size_t next_ = 0;
    std::set<std::pair<RunnerAction::Kind, int>> acted_;  // (kind, instance id) pressed or typed into
    // The touch under way: where the finger goes down, then each frame's move; it lifts where the
    // last move left it. A tap has no moves. Empty when no finger is down.
    std::vector<engine::Vector2> touchPath_;
    std::size_t touchFrames_ = 0;
    int shown_ = 0;  // instance id of the object the next touch found ready at the last frame's start
};

}  // namespace runner

#pragma once
// The runner's progress on the launch road: a sink on the engine log that picks the system's own
// lines marking each stage and prints one line per stage reached, the download percentage, and,
// when the run fails, the stage it stopped in, what the game has not done there, the first error
// and the last log lines.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace runner {

struct RoadStage {
    std::string name;    // what the progress line shows
    std::string marker;  // a log line holding this text means the stage was reached
    // Reached by the system's call of a script function rather than a log line: `marker` is the
    // call as `Progress::Called` is told it ("EnterGame.Enter(true)").
    bool byCall = false;
    // The other road at a fork: reached only when the stage before it was not, in this round.
    bool otherRoad = false;
};

// The errors on the engine log from its making to its end. Scripts that raise in a beat, a routine
// or a behaviour's call are logged, not thrown, so this is how a run learns of them: it counts them
// and keeps the first, and the first a script raised, for the failure's report on either road.
class LoggedErrors {
public:
    LoggedErrors();
    ~LoggedErrors();
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    int count() const;
    // The report's lines: "the first error logged: ..." and, when a script raised one, "script
    // error: FILE:LINE: MESSAGE" (the traceback is on the log); none before an error.
    std::vector<std::string> Report() const;

private:
    void Take(const engine::LogEntry& entry);

    mutable std::mutex mutex_;
    int count_ = 0;
    std::string first_;
    std::string firstScript_;  // "FILE:LINE: MESSAGE" of the first script error
    bool firstIsScript_ = false;
    engine::Debug::SinkHandle sink_;
};

// "FILE:LINE: MESSAGE" of a script error's log text (the first line, from the script's file on),
// or empty when the text is not a script error.
std::string ScriptErrorAt(const std::string& logged);

// The launch road's stages in order, each with the system's log line or call that shows it was
// reached.
const std::vector<RoadStage>& LaunchRoadStages();

// What the report asks of the system's state when the road stopped.
struct RoadState {
    std::function<bool()> privacyOk;  // AppFramework.GameManager.IsPrivacyOk
};

class Progress {
public:
    // `print` takes each progress line; `keep` log lines are kept for a failure report.
    Progress(std::vector<RoadStage> stages, std::function<void(const std::string&)> print, std::size_t keep = 20,
             RoadState state = {});
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // The last stage reached ("start" before any), with its round from the second on.
    std::string stage() const;
    // The download's share done (0..1): a line at each tenth passed and at the end. The bar's
    // share is sampled once a second, so a download that ends between two samples is completed
    // from the log: a patch list with bundles, then the bundle system's "finish" line, is 100%.
    void Download(float fraction);
    // The system called the script function `name` with `firstArgument` ("true", or empty for
    // none); `found` says whether the scripts define it.
    void Called(const std::string& name, const std::string& firstArgument, bool found);
    // `what` ("the table") `name` was asked for and not found, for a load that logs no line of
    // its own: named by Missing as the system's not-found lines are.
    void NotFound(std::string_view what, const std::string& name);
    // What the game has not done for the stage the road stopped in, one line each: what the
    // stage waits for from the scripts, the script functions the road called and the scripts
    // lack, the templates and tables asked for and not found since the stage began.
    std::vector<std::string> Missing() const;
    // The stage, what was `missing`, the first error logged (and the first script error) of the
    // run's `errors` and the kept log lines, for a run that failed.
    void ReportFailure(const std::string& why, const std::vector<std::string>& missing, const LoggedErrors& errors);

private:
    void Take(const engine::LogEntry& entry);
    // Moves on to the first stage at or after the current one whose marker `text` holds; the
    // caller holds the lock. Returns the progress line, when a stage was reached.
    std::string Reach(const std::string& text, bool byCall);
    // The line for `tenths`, when it is new; the caller holds the lock.
    std::string DownloadLine(int tenths);
    // Adds a "... was asked for and not found" line once; the caller holds the lock.
    void AddNotFound(std::string missing);

    std::vector<RoadStage> stages_;
    std::function<void(const std::string&)> print_;
    std::size_t keep_;
    RoadState state_;
    mutable std::mutex mutex_;
    std::size_t reached_ = 0;  // stages_[reached_ - 1] is the last one reached
    std::set<std::size_t> reachedThisRound_;
    int round_ = 1;            // the road walked again after a return to the launcher
    std::deque<std::string> lines_;
    int shownTenths_ = -1;
    int patchBundles_ = 0;  // of the last patch list logged
    std::vector<std::string> absentCalls_;  // asked by the system this round, not defined
    bool noRole_ = false;                   // this round's role list was empty, no role made yet
    std::vector<std::string> notFound_;     // since the last stage reached
    engine::Debug::SinkHandle sink_;
};

}  // namespace runner

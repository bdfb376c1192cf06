#pragma once
// The runner's progress on the launch road: a sink on the engine log that picks the system's own
// lines marking each stage and prints one line per stage reached, the download percentage, and,
// when the run fails, the stage it stopped in with the last log lines.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace runner {

struct RoadStage {
    std::string name;    // what the progress line shows
    std::string marker;  // a log line holding this text means the stage was reached
};

// The launch road's stages in order, each with the system's log line that shows it was reached.
const std::vector<RoadStage>& LaunchRoadStages();

class Progress {
public:
    // `print` takes each progress line; `keep` log lines are kept for a failure report.
    Progress(std::vector<RoadStage> stages, std::function<void(const std::string&)> print, std::size_t keep = 20);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // The last stage reached ("start" before any), with its round from the second on.
    std::string stage() const;
    // The download's share done (0..1): a line at each tenth passed and at the end.
    void Download(float fraction);
    // The stage and the kept log lines, for a run that failed.
    void ReportFailure(const std::string& why);

private:
    void Take(const std::string& line);

    std::vector<RoadStage> stages_;
    std::function<void(const std::string&)> print_;
    std::size_t keep_;
    mutable std::mutex mutex_;
    std::size_t reached_ = 0;  // stages_[reached_ - 1] is the last one reached
    int round_ = 1;            // the road walked again after a return to the launcher
    std::deque<std::string> lines_;
    int shownTenths_ = -1;
    engine::Debug::SinkHandle sink_;
};

}  // namespace runner

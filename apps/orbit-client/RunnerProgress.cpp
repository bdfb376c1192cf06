#include "apps/orbit-client/RunnerProgress.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace runner {

const std::vector<RoadStage>& LaunchRoadStages() {
    // The launch flow's, the update's, the login steps' and the role controller's own lines; from
    // the game entry on they are the demo scripts', which say how the game took the entry and
    // walk the tour after it.
    static const std::vector<RoadStage> stages = {
        {"logo", "===> LogoManager start"},
        {"launch files", "FindGroup:Url["},
        {"group and server list", ",ServerMinVer["},
        {"version check", "[ResUpdate] DownloadClientVersionFile OK"},
        {"hot update", "CheckPatchABFileDiff List:"},
        {"update verified and promoted", "[BundleLoad]Initialize finish."},
        {"scripts", "Register lua type cost time"},
        {"login screen", "SDKManager.hasReceiveRelogin:"},
        {"device SDK login", "OnWrenSDKEvent--->eventType:Login"},
        {"login", "登录开始"},
        {"game server", "游戏服务器验证中..."},
        {"queue", "游戏排队开始"},
        {"roles", "列举角色列表..."},
        {"role entry", "登陆角色"},
        {"game entry", "[Demo] EnterGame.Enter with the"},
        {"script call answered", "[Demo] Rpc.OnCallScript"},
        {"town", "[Demo] tour: town"},
        {"list row 500", "[Demo] tour: list row 500"},
        {"link clicked", "[Demo] tour: link clicked"},
        {"dialogue", "[Demo] tour: dialogue"},
        {"timeline", "[Demo] tour: timeline"},
    };
    return stages;
}

namespace {

// The number after `key` in `line` ("addNum[" gives the added count of the patch list line); 0
// when it is not there.
int CountAfter(const std::string& line, std::string_view key) {
    const auto at = line.find(key);
    if (at == std::string::npos) return 0;
    int n = 0;
    const char* begin = line.data() + at + key.size();
    std::from_chars(begin, line.data() + line.size(), n);
    return n;
}

}  // namespace

Progress::Progress(std::vector<RoadStage> stages, std::function<void(const std::string&)> print, std::size_t keep)
    : stages_(std::move(stages)), print_(std::move(print)), keep_(keep),
      sink_(engine::Debug::AddSink([this](const engine::LogEntry& e) { Take(e); })) {}

Progress::~Progress() { engine::Debug::RemoveSink(sink_); }

void Progress::Take(const engine::LogEntry& entry) {
    const std::string& line = entry.message;
    std::string shown, download;
    {
        std::lock_guard lock(mutex_);
        if (firstError_.empty() && (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception ||
                                    entry.type == engine::LogType::Assert)) {
            firstError_ = line;
        }
        if (line.find("CheckPatchABFileDiff List:") != std::string::npos) {
            patchBundles_ = CountAfter(line, "addNum[") + CountAfter(line, "updateNum[");
            shownTenths_ = -1;  // a new download
        } else if (patchBundles_ > 0 && line.find("[BundleLoad]Initialize finish.") != std::string::npos) {
            download = DownloadLine(10);
            patchBundles_ = 0;
        }
        lines_.push_back(line);
        while (lines_.size() > keep_) lines_.pop_front();
        // Stages only move on: a later stage's line passes the ones between (a road that skips
        // the download, say), an earlier one's is not a step back. The first stage's line once
        // the road is past it is the road begun again (a return to the launcher): a new round.
        if (reached_ > 1 && line.find(stages_[0].marker) != std::string::npos) {
            reached_ = 0;
            ++round_;
        }
        for (std::size_t i = reached_; i < stages_.size(); ++i) {
            if (line.find(stages_[i].marker) == std::string::npos) continue;
            reached_ = i + 1;
            shown = "stage: " + stages_[i].name + (round_ > 1 ? " (round " + std::to_string(round_) + ")" : "");
            break;
        }
    }
    if (!shown.empty()) print_(shown);
    if (!download.empty()) print_(download);
}

std::string Progress::DownloadLine(int tenths) {
    if (tenths <= shownTenths_) return {};
    shownTenths_ = tenths;
    return "download " + std::to_string(tenths * 10) + "%";
}

std::string Progress::stage() const {
    std::lock_guard lock(mutex_);
    const std::string name = reached_ == 0 ? "start" : stages_[reached_ - 1].name;
    return round_ > 1 ? name + " (round " + std::to_string(round_) + ")" : name;
}

void Progress::Download(float fraction) {
    if (!(fraction > 0.0f)) return;
    const int tenths = static_cast<int>(std::floor(std::min(fraction, 1.0f) * 10.0f));
    std::string line;
    {
        std::lock_guard lock(mutex_);
        line = DownloadLine(tenths);
    }
    if (!line.empty()) print_(line);
}

void Progress::ReportFailure(const std::string& why) {
    std::vector<std::string> lines;
    std::string first;
    {
        std::lock_guard lock(mutex_);
        lines.assign(lines_.begin(), lines_.end());
        first = firstError_;
    }
    print_("failed at stage " + stage() + ": " + why);
    if (!first.empty()) print_("the first error logged: " + first);
    print_("the last " + std::to_string(lines.size()) + " log lines:");
    for (const auto& line : lines) print_("  " + line);
}

}  // namespace runner

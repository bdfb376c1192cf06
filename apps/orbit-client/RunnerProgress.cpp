#include "apps/orbit-client/RunnerProgress.h"

#include <algorithm>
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

Progress::Progress(std::vector<RoadStage> stages, std::function<void(const std::string&)> print, std::size_t keep)
    : stages_(std::move(stages)), print_(std::move(print)), keep_(keep),
      sink_(engine::Debug::AddSink([this](const engine::LogEntry& e) { Take(e.message); })) {}

Progress::~Progress() { engine::Debug::RemoveSink(sink_); }

void Progress::Take(const std::string& line) {
    std::string shown;
    {
        std::lock_guard lock(mutex_);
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
}

std::string Progress::stage() const {
    std::lock_guard lock(mutex_);
    const std::string name = reached_ == 0 ? "start" : stages_[reached_ - 1].name;
    return round_ > 1 ? name + " (round " + std::to_string(round_) + ")" : name;
}

void Progress::Download(float fraction) {
    if (!(fraction > 0.0f)) return;
    const int tenths = static_cast<int>(std::floor(std::min(fraction, 1.0f) * 10.0f));
    if (tenths <= shownTenths_) return;
    shownTenths_ = tenths;
    print_("download " + std::to_string(tenths * 10) + "%");
}

void Progress::ReportFailure(const std::string& why) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.assign(lines_.begin(), lines_.end());
    }
    print_("failed at stage " + stage() + ": " + why);
    print_("the last " + std::to_string(lines.size()) + " log lines:");
    for (const auto& line : lines) print_("  " + line);
}

}  // namespace runner

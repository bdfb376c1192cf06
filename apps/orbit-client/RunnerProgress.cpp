#include "apps/orbit-client/RunnerProgress.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace runner {

LoggedErrors::LoggedErrors() : sink_(engine::Debug::AddSink([this](const engine::LogEntry& e) { Take(e); })) {}

LoggedErrors::~LoggedErrors() { engine::Debug::RemoveSink(sink_); }

void LoggedErrors::Take(const engine::LogEntry& entry) {
    if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception &&
        entry.type != engine::LogType::Assert) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (firstScript_.empty()) firstScript_ = ScriptErrorAt(entry.message);
    if (count_++ == 0) {
        first_ = entry.message;
        firstIsScript_ = !firstScript_.empty();
    }
}

int LoggedErrors::count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

std::vector<std::string> LoggedErrors::Report() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    if (count_ == 0) return lines;
    // A first error that is the script error is named once, without its traceback.
    if (!firstIsScript_) lines.push_back("the first error logged: " + first_);
    if (!firstScript_.empty()) lines.push_back("script error: " + firstScript_);
    return lines;
}

std::string ScriptErrorAt(const std::string& logged) {
    // Lua names the place as "FILE.lua:LINE: " (the chunk of a script file); the file runs back to
    // the word's start. One pass over the first line.
    const std::string_view line = std::string_view(logged).substr(0, logged.find('\n'));
    constexpr std::string_view kLua = ".lua:";
    for (std::size_t at = line.find(kLua); at != std::string_view::npos; at = line.find(kLua, at + 1)) {
        std::size_t digits = at + kLua.size();
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        if (digits == at + kLua.size() || digits >= line.size() || line[digits] != ':') continue;
        std::size_t start = at;
        while (start > 0 && std::string_view(" \t\"'([").find(line[start - 1]) == std::string_view::npos) --start;
        if (start == at) continue;
        return std::string(line.substr(start));
    }
    return {};
}

const std::vector<RoadStage>& LaunchRoadStages() {
    // The launch flow's, the update's, the login steps' and the role controller's own lines, and
    // the system's call of the game's entry; after the entry they are the demo scripts', which
    // walk the demo's tour.
    static const std::vector<RoadStage> stages = {
        {"logo", "===> LogoManager start"},
        {"launch files", "FindGroup:Url["},
        {"group and server list", ",ServerMinVer["},
        {"version check", "[ResUpdate] DownloadClientVersionFile OK"},
        {"hot update", "CheckPatchABFileDiff List:"},
        {"update verified and promoted", "[BundleLoad]Initialize finish."},
        {"scripts", "Register lua type cost time"},
        {"login screen", "SDKManager.hasReceiveRelogin:"},
        // The login screen hands the SDK's login to the login manager as the account "undefined";
        // the account form goes to the login manager's start without a line of its own.
        {"device SDK login", "Account:undefined"},
        {"account form login", "登录开始", false, true},
        {"game server", "游戏服务器验证中..."},
        {"queue", "游戏排队开始"},
        {"roles", "列举角色列表..."},
        {"role entry", "登陆角色"},
        {"game entry", "EnterGame.Enter(true)", true},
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

// The system's own lines for a template or table asked for and not found: the text before the
// name, the text after it (empty: to the line's end) and what the name is.
struct NotFoundLine {
    std::string_view before, after, what;
};
constexpr NotFoundLine kNotFoundLines[] = {
    {"PanelManager::LoadPrefab::NoTemplate, path=", "", "the template"},
    {"PanelManager::LoadPrefab::InvalidPrefab, path=", ", local=", "the template"},
    {"[LoadPrefabAsync]no this prefab:", "", "the template"},
    {"LoadMultiVersionConfigBytes找不到配置：", "", "the table"},
    {"LoadUIConfigByName error,[", "] Can't find", "the table"},
    {"Localization Files Not Found :", "", "the table"},
    {"the configuration table ", " was not found", "the table"},
    {"Scene '", "' cannot be read from", "the scene"},
    {"Scene '", "' couldn't be loaded because", "the scene"},
};

std::string AskedFor(std::string_view what, std::string_view name) {
    return std::string(what) + " " + std::string(name) + " was asked for and not found";
}

// "the template NAME was asked for and not found", when the line says so.
std::string NotFoundIn(const std::string& line) {
    for (const NotFoundLine& l : kNotFoundLines) {
        const auto at = line.find(l.before);
        if (at == std::string::npos) continue;
        const auto from = at + l.before.size();
        const auto to = l.after.empty() ? line.size() : line.find(l.after, from);
        if (to == std::string::npos || to == from) continue;
        return AskedFor(l.what, std::string_view(line).substr(from, to - from));
    }
    return {};
}

// What the road asks of the scripts by calling them, and what it waits for there.
struct NeededCall {
    std::string_view name, missing;
};
constexpr NeededCall kNeededCalls[] = {
    {"EnterGame.Enter", "no EnterGame.Enter (the game entry calls EnterGame.Enter(hasRole): the scripts define no "
                        "global table EnterGame with a function Enter)"},
};

}  // namespace

Progress::Progress(std::vector<RoadStage> stages, std::function<void(const std::string&)> print, std::size_t keep,
                   RoadState state)
    : stages_(std::move(stages)), print_(std::move(print)), keep_(keep), state_(std::move(state)),
      sink_(engine::Debug::AddSink([this](const engine::LogEntry& e) { Take(e); })) {}

Progress::~Progress() { engine::Debug::RemoveSink(sink_); }

void Progress::Take(const engine::LogEntry& entry) {
    const std::string& line = entry.message;
    std::string shown, download;
    {
        std::lock_guard lock(mutex_);
        if (line.find("CheckPatchABFileDiff List:") != std::string::npos) {
            patchBundles_ = CountAfter(line, "addNum[") + CountAfter(line, "updateNum[");
            shownTenths_ = -1;  // a new download
        } else if (patchBundles_ > 0 && line.find("[BundleLoad]Initialize finish.") != std::string::npos) {
            download = DownloadLine(10);
            patchBundles_ = 0;
        }
        // The role controller's line of a role being created ends the wait for one.
        if (line.find("创建角色") != std::string::npos) noRole_ = false;
        if (std::string missing = NotFoundIn(line); !missing.empty()) AddNotFound(std::move(missing));
        lines_.push_back(line);
        while (lines_.size() > keep_) lines_.pop_front();
        shown = Reach(line, false);
    }
    if (!shown.empty()) print_(shown);
    if (!download.empty()) print_(download);
}

void Progress::NotFound(std::string_view what, const std::string& name) {
    std::lock_guard lock(mutex_);
    AddNotFound(AskedFor(what, name));
}

void Progress::AddNotFound(std::string missing) {
    if (std::find(notFound_.begin(), notFound_.end(), missing) == notFound_.end()) notFound_.push_back(std::move(missing));
}

void Progress::Called(const std::string& name, const std::string& firstArgument, bool found) {
    std::string shown;
    {
        std::lock_guard lock(mutex_);
        if (!found && std::find(absentCalls_.begin(), absentCalls_.end(), name) == absentCalls_.end()) {
            absentCalls_.push_back(name);
        }
        if (name == "EnterGame.Enter") noRole_ = found && firstArgument == "false";
        if (found) shown = Reach(name + "(" + firstArgument + ")", true);
    }
    if (!shown.empty()) print_(shown);
}

std::string Progress::Reach(const std::string& text, bool byCall) {
    // Stages only move on: a later stage's line passes the ones between (a road that skips the
    // download, say), an earlier one's is not a step back. The first stage's line once the road
    // is past it is the road begun again (a return to the launcher): a new round.
    if (!byCall && reached_ > 1 && text.find(stages_[0].marker) != std::string::npos) {
        reached_ = 0;
        ++round_;
        reachedThisRound_.clear();
        absentCalls_.clear();
        noRole_ = false;
    }
    for (std::size_t i = reached_; i < stages_.size(); ++i) {
        const RoadStage& stage = stages_[i];
        if (stage.byCall != byCall || text.find(stage.marker) == std::string::npos) continue;
        if (stage.otherRoad && i > 0 && reachedThisRound_.count(i - 1) != 0) continue;
        reached_ = i + 1;
        reachedThisRound_.insert(i);
        notFound_.clear();
        return "stage: " + stage.name + (round_ > 1 ? " (round " + std::to_string(round_) + ")" : "");
    }
    return {};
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

std::vector<std::string> Progress::Missing() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> missing;
    // The update screen opens the login screen only once the privacy terms are accepted.
    if (reached_ > 0 && stages_[reached_ - 1].name == "scripts" && state_.privacyOk && !state_.privacyOk()) {
        missing.push_back("IsPrivacyOk is still false (the login screen waits for AppFramework.GameManager.IsPrivacyOk "
                          "to be true)");
    }
    for (const NeededCall& call : kNeededCalls) {
        if (std::find(absentCalls_.begin(), absentCalls_.end(), call.name) != absentCalls_.end()) {
            missing.emplace_back(call.missing);
        }
    }
    if (noRole_) {
        missing.push_back("no role created (EnterGame.Enter(false) said the account has none: the road waits for "
                          "RoleController.Instance:CreateRole(name, job))");
    }
    missing.insert(missing.end(), notFound_.begin(), notFound_.end());
    return missing;
}

void Progress::ReportFailure(const std::string& why, const std::vector<std::string>& missing, const LoggedErrors& errors) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.assign(lines_.begin(), lines_.end());
    }
    print_("failed at stage " + stage() + ": " + why);
    for (const auto& m : missing) print_("what the game has not done: " + m);
    for (const auto& e : errors.Report()) print_(e);
    print_("the last " + std::to_string(lines.size()) + " log lines:");
    for (const auto& line : lines) print_("  " + line);
}

}  // namespace runner

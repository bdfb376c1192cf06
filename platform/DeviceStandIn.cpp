/*
 * Plays the device side of the Java bridge. Install registers classes whose methods are lambdas on
 * this object; an SDK call is recorded, takes the next scripted answer for its name, and either
 * throws, returns a value or produces a JSON message for the receiver. Messages due in one frame
 * go straight to the engine's queue, and later ones wait in pending_ until the frame hook has
 * counted them down. Scripts and profile come from code or from a JSON description, and outlive
 * Uninstall but not Reset.
 */
#include "platform/DeviceStandIn.h"

#include <any>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/app/AndroidJava.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/DeviceMessages.h"
#include "engine/core/Runtime.h"

namespace {

using engine::JavaArgs;
using engine::JavaInstance;
using engine::JavaValue;

constexpr std::string_view kPackageManagerClass = "android/content/pm/PackageManager";
constexpr std::string_view kBuildVersionClass = "android/os/Build$VERSION";
constexpr int kGetActivities = 1;

// Device-to-engine delivery, the one place answers leave the device: the engine's device message
// queue, drained at the start of the next frame.
void SendToEngine(std::string object, std::string message, std::string text) {
    engine::DeviceMessages::Send(std::move(object), std::move(message), std::move(text));
}

// Turns an argument into the text kept in the call record. A value that is not a string, boolean
// or integer, such as a Java object, is recorded as "null".
std::string ArgText(const JavaValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const auto* l = std::get_if<std::int64_t>(&v)) return std::to_string(*l);
    return "null";
}

// A missing argument and one of the wrong type both surface as a Java exception, so the caller
// meets them the way it meets other failures of a Java call.
std::string TextArg(const JavaArgs& args, std::size_t index, std::string_view method) {
    if (index >= args.size() || !std::holds_alternative<std::string>(args[index]))
        throw engine::JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " expects a String argument");
    return std::get<std::string>(args[index]);
}

// The methods of the account and payment SDK on the player activity; the value says which
// receiver message answers it and whether the answer carries the account.
struct SdkMethod {
    std::string_view name;
    std::string_view answer;  // empty: synchronous, no answer
    bool withAccount;
};
// Both Install and AnswerMessage read this table, so a new row becomes callable and, if it has an
// answer, configurable. GetVipInfo has no row because it is reached through CallAnyFunction.
constexpr SdkMethod kSdkMethods[] = {
    {"InitSDK", "NotifyInitFinish", false},  {"Login", "NotifyLogin", true},
    {"Logout", "NotifyLogout", false},       {"SwitchAccount", "NotifyRelogin", true},
    {"PayItem", "NotifyPayResult", false},   {"SubmitGameData", "", false},
    {"ShowToolBar", "", false},              {"ExitGame", "NotifyExitGame", false},
    {"QuitGame", "", false},                 {"OnExitGame", "", false},
    {"GetChannel", "", false},               {"GetVersion", "", false},
    {"CallAnyFunction", "", false},
};

// Members left out keep the defaults of DeviceAnswer: {"result_code": 200} still has the default
// account and arrives after one frame. The where text is the path to the answer, so an error reads
// like "answers.Login[1].error: must be a string".
DeviceAnswer ReadAnswer(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + ": an answer must be an object");
    DeviceAnswer a;
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (key == "result_code" || key == "after_frames") {
            if (!value.is_number_integer()) throw std::runtime_error(at + ": must be an integer");
            (key == "result_code" ? a.resultCode : a.afterFrames) = value.get<int>();
        } else if (key == "user_id" || key == "session_id" || key == "error") {
            if (!value.is_string()) throw std::runtime_error(at + ": must be a string");
            (key == "user_id" ? a.userId : key == "session_id" ? a.sessionId : a.error) = value.get<std::string>();
        } else {
            throw std::runtime_error(at + ": unknown member");
        }
    }
    // Zero is refused because an answer travels through the queue and cannot arrive within the
    // call itself.
    if (a.afterFrames < 1) throw std::runtime_error(where + ".after_frames: must be 1 or more");
    return a;
}

}  // namespace

DeviceStandIn& DeviceStandIn::Instance() {
    static DeviceStandIn device;
    return device;
}

// Gives nothing for unknown names and for methods that answer synchronously; Configure uses this
// to refuse scripts for them.
std::optional<std::string> DeviceStandIn::AnswerMessage(std::string_view method) {
    for (const SdkMethod& m : kSdkMethods)
        if (m.name == method && !m.answer.empty()) return std::string(m.answer);
    if (method == "GetVipInfo") return std::string("NotifyVipInfo");
    return std::nullopt;
}

void DeviceStandIn::Record(std::string method, std::vector<std::string> args) {
    calls_.push_back({std::move(method), std::move(args)});
}

DeviceAnswer DeviceStandIn::NextAnswer(const std::string& method) {
    const auto it = answers_.find(method);
    if (it == answers_.end() || it->second.empty()) return DeviceAnswer{};
    // Copied, not moved, because the last answer has to stay in the queue. With A and B scripted,
    // three calls get A, B and B.
    DeviceAnswer answer = it->second.front();
    if (it->second.size() > 1) it->second.pop_front();
    return answer;
}

void DeviceStandIn::Answer(const std::string& method, const std::string& message, bool withAccount) {
    const DeviceAnswer answer = NextAnswer(method);
    // The answer has already been taken from the script at this point, so a scripted error
    // followed by a success fails once and then succeeds.
    if (!answer.error.empty()) throw engine::JavaException(answer.error);
    // The ordered type keeps the members in insertion order, so the text starts with result_code;
    // the plain json type would sort them by name.
    nlohmann::ordered_json body;
    body["result_code"] = answer.resultCode;
    if (withAccount) {
        body["user_id"] = answer.userId;
        body["session_id"] = answer.sessionId;
    }
    // One frame later goes straight to the queue, which is drained at the next frame's start.
    if (answer.afterFrames <= 1)
        SendToEngine(std::string(kReceiver), message, body.dump());
    else
        pending_.push_back({answer.afterFrames - 1, message, body.dump()});
}

// Counts every waiting answer down by one and sends those that reach zero. An answer scripted for
// 3 frames is stored with 2, so it leaves at the second call and the queue accounts for the
// remaining frame.
void DeviceStandIn::OnFrame() {
    // Due answers are collected first and sent after the loop, in the order they were stored, so
    // pending_ is not being walked while messages go out.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) SendToEngine(std::string(kReceiver), std::move(p.message), std::move(p.text));
}

void DeviceStandIn::Install() {
    // A second Install does nothing, so there is one frame hook and answers are not counted down
    // twice per frame.
    if (installed_) return;
    installed_ = true;
    frameHook_ = engine::Runtime::Instance().AddHook(engine::Phase::FrameStart, [this] { OnFrame(); });

    // Knows only the running application: any other package name throws, as the package manager
    // does for one that is not installed. The record is made anew at each call and so carries the
    // current version.
    auto packageInfo = [](const std::string& name) {
        if (name != engine::Application::identifier())
            throw engine::JavaException("android.content.pm.PackageManager$NameNotFoundException: " + name);
        auto info = std::make_shared<JavaInstance>();
        info->className = "android/content/pm/PackageInfo";
        info->fields["versionCode"] = engine::Application::versionCode();
        info->fields["versionName"] = engine::Application::version();
        info->fields["packageName"] = name;
        return info;
    };
    auto packageManager = std::make_shared<JavaInstance>();
    packageManager->className = std::string(kPackageManagerClass);
    // Only the name is read; further arguments, such as flags, are accepted and ignored.
    packageManager->methods["getPackageInfo"] = [packageInfo](const JavaArgs& args) -> JavaValue {
        return packageInfo(TextArg(args, 0, "getPackageInfo"));
    };
    auto context = std::make_shared<JavaInstance>();
    context->className = "android/app/Application";
    // Each object is captured by the one that hands it out: the activity holds the context and the
    // context the package manager. The chain has no cycle, so it is released with the activity.
    context->methods["getPackageManager"] = [packageManager](const JavaArgs&) -> JavaValue { return packageManager; };
    context->methods["getPackageName"] = [](const JavaArgs&) -> JavaValue { return engine::Application::identifier(); };

    auto activity = std::make_shared<JavaInstance>();
    activity->className = std::string(engine::kPlayerActivityClass);
    activity->methods["getApplicationContext"] = [context](const JavaArgs&) -> JavaValue { return context; };
    for (const SdkMethod& m : kSdkMethods) {
        const std::string name(m.name);
        // The row is captured by value, and its string views point at literals, so the lambda can
        // outlive the loop.
        activity->methods[name] = [this, name, m](const JavaArgs& args) -> JavaValue {
            std::vector<std::string> texts;
            for (const JavaValue& a : args) texts.push_back(ArgText(a));
            // Recorded before anything can throw, so a call that fails by script still appears in
            // calls().
            Record(name, texts);
            // Read from the profile at call time, so a profile set after Install shows at once.
            // These two getters return before the script is consulted.
            if (name == "GetChannel") return profile_.channel;
            if (name == "GetVersion") return profile_.sdkVersion;
            // The first argument names the real function, and its script is looked up under that
            // name, not under CallAnyFunction. Functions other than GetVipInfo are recorded and
            // return an empty value.
            if (name == "CallAnyFunction") {
                const std::string function = TextArg(args, 0, name);
                if (function == "GetVipInfo") Answer(function, "NotifyVipInfo", false);
                return {};
            }
            if (!m.answer.empty()) {
                Answer(name, std::string(m.answer), m.withAccount);
            } else {
                // A synchronous method still uses up one scripted answer, but only its error
                // matters; the result code and the delay are ignored.
                const DeviceAnswer answer = NextAnswer(name);
                if (!answer.error.empty()) throw engine::JavaException(answer.error);
            }
            return {};
        };
    }

    auto activityClass = std::make_shared<engine::JavaClassDef>();
    activityClass->staticFields["currentActivity"] = activity;
    engine::JavaRegistry::RegisterClass(engine::kPlayerActivityClass, activityClass);

    auto packageManagerClass = std::make_shared<engine::JavaClassDef>();
    packageManagerClass->staticFields["GET_ACTIVITIES"] = kGetActivities;
    engine::JavaRegistry::RegisterClass(kPackageManagerClass, packageManagerClass);

    auto buildVersion = std::make_shared<engine::JavaClassDef>();
    // A copy of the level at this moment. A profile changed later reaches the class only through
    // ApplyProfile or a new Install.
    buildVersion->staticFields["SDK_INT"] = profile_.sdkLevel;
    engine::JavaRegistry::RegisterClass(kBuildVersionClass, buildVersion);
}

// Calls, scripts and profile stay, so a later Install carries on with them. Messages already
// handed to the engine's queue are not withdrawn here.
void DeviceStandIn::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    engine::Runtime::Instance().RemoveHook(frameHook_);
    engine::JavaRegistry::UnregisterClass(engine::kPlayerActivityClass);
    engine::JavaRegistry::UnregisterClass(kPackageManagerClass);
    engine::JavaRegistry::UnregisterClass(kBuildVersionClass);
    pending_.clear();
}

void DeviceStandIn::Reset() {
    // Remembered because Uninstall clears the flag. Installing again comes last, after the profile
    // is back to its defaults, so the registered SDK level is the default one too.
    const bool wasInstalled = installed_;
    Uninstall();
    calls_.clear();
    answers_.clear();
    profile_ = DeviceProfile{};
    if (wasInstalled) Install();
}

void DeviceStandIn::ApplyProfile() const {
    engine::SystemInfo::SetSystemMemorySize(profile_.memoryMb);
    engine::SystemInfo::SetDeviceModel(profile_.model);
    engine::SystemInfo::SetGraphicsDeviceName(profile_.gpu);
    engine::Screen::SetResolution(profile_.nativeWidth, profile_.nativeHeight, true);
    // Before Install the class is not registered and this is skipped; Install then takes the level
    // from the profile itself. The channel and SDK version need no writing, since the activity's
    // methods read them from the profile.
    if (auto build = engine::JavaRegistry::FindClass(kBuildVersionClass)) build->staticFields["SDK_INT"] = profile_.sdkLevel;
}

// Adds to the end of the queue, behind an answer that has stayed from earlier calls. After A has
// been used, adding B gives A once more and then B; call ClearScript first to have B at once.
void DeviceStandIn::Script(std::string_view method, DeviceAnswer answer) {
    answers_[std::string(method)].push_back(std::move(answer));
}

void DeviceStandIn::ClearScript(std::string_view method) {
    // The map's transparent comparator lets find take the view without building a string; the
    // erase goes through the iterator. Without a queue the method falls back to the default
    // answer.
    if (const auto it = answers_.find(method); it != answers_.end()) answers_.erase(it);
}

std::vector<std::string> DeviceStandIn::CalledMethods() const {
    std::vector<std::string> names;
    for (const DeviceCall& c : calls_) names.push_back(c.method);
    return names;
}

// Parses and checks everything into local copies and stores them only at the end, so a description
// with an error changes nothing. The engine's own records are not touched; ApplyProfile has to
// follow for that.
void DeviceStandIn::Configure(std::string_view text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("device description is not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("device description: must be a JSON object");
    // Starts from the current profile, so fields the description leaves out keep their values.
    DeviceProfile profile = profile_;
    std::map<std::string, std::deque<DeviceAnswer>, std::less<>> answers;
    for (const auto& [key, value] : j.items()) {
        if (key == "profile") {
            if (!value.is_object()) throw std::runtime_error("profile: must be an object");
            for (const auto& item : value.items()) {
                // Named references, not a structured binding: lambdas below capture them.
                const std::string& field = item.key();
                const nlohmann::json& v = item.value();
                const std::string at = "profile." + field;
                auto number = [&](int& out) {
                    // The type is tested first, then the range as long long, before narrowing to
                    // int. A value such as 3000000000 is therefore refused instead of wrapping.
                    if (!v.is_number_integer() || v.get<long long>() <= 0 ||
                        v.get<long long>() > std::numeric_limits<int>::max()) {
                        throw std::runtime_error(at + ": must be a positive integer");
                    }
                    out = v.get<int>();
                };
                auto text = [&](std::string& out) {
                    if (!v.is_string()) throw std::runtime_error(at + ": must be a string");
                    out = v.get<std::string>();
                };
                if (field == "memory_mb") number(profile.memoryMb);
                else if (field == "model") text(profile.model);
                else if (field == "gpu") text(profile.gpu);
                else if (field == "native_width") number(profile.nativeWidth);
                else if (field == "native_height") number(profile.nativeHeight);
                else if (field == "sdk_level") number(profile.sdkLevel);
                else if (field == "channel") text(profile.channel);
                else if (field == "sdk_version") text(profile.sdkVersion);
                else throw std::runtime_error(at + ": unknown member");
            }
        } else if (key == "answers") {
            if (!value.is_object()) throw std::runtime_error("answers: must be an object");
            for (const auto& [method, list] : value.items()) {
                // PayItem passes and GetChannel does not, since its result comes from the profile.
                // Script has no such check.
                if (!AnswerMessage(method)) throw std::runtime_error("answers." + method + ": not a method that answers");
                auto& queue = answers[method];
                // A single object means the same as a list of one. An empty list leaves an empty
                // queue, which NextAnswer treats as no script.
                if (list.is_array()) {
                    for (std::size_t i = 0; i < list.size(); ++i)
                        queue.push_back(ReadAnswer(list[i], "answers." + method + "[" + std::to_string(i) + "]"));
                } else {
                    queue.push_back(ReadAnswer(list, "answers." + method));
                }
            }
        } else {
            throw std::runtime_error(key + ": unknown member");
        }
    }
    profile_ = std::move(profile);
    // Replaces the whole queue of each method named in the description, leftovers of an earlier
    // script included. Methods not named keep theirs.
    for (auto& [method, queue] : answers) answers_[method] = std::move(queue);
}

// Reads the whole file, in binary so that the parser gets its bytes unchanged. A file that cannot
// be opened throws before anything is configured.
void DeviceStandIn::ConfigureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read device description " + path);
    std::ostringstream text;
    text << in.rdbuf();
    Configure(text.str());
}

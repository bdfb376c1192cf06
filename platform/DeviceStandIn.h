#pragma once
// The phone the client runs on, headless: the Java classes the device SDK bridge and the
// package queries reach (the engine's player activity with the account and payment SDK's
// methods, the package manager, the OS build), the device's profile, and the SDK's answers.
// Answers are scripted per method and travel back as engine messages to the receiver object,
// some frames after the call, never as direct calls. Every call is recorded.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the hardware and the OS report. The engine's device records read it through Apply.
struct DeviceProfile {
    int memoryMb = 4096;
    std::string model = "Orbit Phone 1";
    std::string gpu = "Orbit GPU 600";
    int nativeWidth = 1920;
    int nativeHeight = 1080;
    int sdkLevel = 30;  // android.os.Build.VERSION.SDK_INT
    std::string channel = "orbit";  // what the SDK's "GetChannel" returns
    std::string sdkVersion = "1.0.0";  // what its "GetVersion" returns
};

// The SDK's answer to one call: a result code, the account of a login or switch, after how many
// frames it arrives; a non-empty `error` makes the Java method throw it instead.
struct DeviceAnswer {
    int resultCode = 100;
    std::string userId = "10001";
    std::string sessionId = "session-stand-in";
    int afterFrames = 1;
    std::string error;
};

struct DeviceCall {
    std::string method;
    std::vector<std::string> args;  // texts as passed, booleans "true"/"false", ints and longs in decimal
};

class DeviceStandIn {
public:
    static DeviceStandIn& Instance();

    // Registers the Java classes; Uninstall removes them and drops pending answers.
    void Install();
    void Uninstall();
    bool installed() const { return installed_; }

    // Clears the calls, the scripted answers and pending deliveries, and restores the profile.
    void Reset();

    const DeviceProfile& profile() const { return profile_; }
    void SetProfile(DeviceProfile profile) { profile_ = std::move(profile); }
    // Writes the profile into the engine's device records (memory, model, GPU, screen).
    void ApplyProfile() const;

    // Answers for a method, used in order; the last one stays for later calls. A method without
    // scripted answers succeeds one frame later.
    void Script(std::string_view method, DeviceAnswer answer);
    void ClearScript(std::string_view method);

    const std::vector<DeviceCall>& calls() const { return calls_; }
    std::vector<std::string> CalledMethods() const;
    void ClearCalls() { calls_.clear(); }
    std::size_t pendingAnswers() const { return pending_.size(); }

    // Reads a device description: {"profile": {...}, "answers": {"Login": [{...}] or {...}}}.
    // Unknown members and values of the wrong type are errors (std::runtime_error) naming them.
    void Configure(std::string_view json);
    void ConfigureFile(const std::string& path);

    // Where answers go, and under which message name each method answers.
    static constexpr std::string_view kReceiver = "sdk_receiver";
    static std::optional<std::string> AnswerMessage(std::string_view method);

private:
    DeviceAnswer NextAnswer(const std::string& method);
    void Record(std::string method, std::vector<std::string> args);
    void Answer(const std::string& method, const std::string& message, bool withAccount);
    void OnFrame();

    struct Pending {
        int framesLeft;
        std::string message;
        std::string text;
    };

    bool installed_ = false;
    std::uint64_t frameHook_ = 0;
    DeviceProfile profile_;
    std::map<std::string, std::deque<DeviceAnswer>, std::less<>> answers_;
    std::vector<DeviceCall> calls_;
    std::vector<Pending> pending_;
};

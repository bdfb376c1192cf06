#include "sdk/store/BASDK.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>

#include "base/Crypto.h"
#include "base/Number.h"
#include "base/Xml.h"
#include "core/DebugLog.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/GameObject.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/CreateSign.h"
#include "sdk/store/PublisherPrefs.h"
#include "sdk/store/PublisherWeb.h"

namespace BrightArcade {

namespace {

// Made on first use and kept for the process (never destroyed, so no engine state is touched
// at exit).
BASDK* DefaultInstance() {
    static BASDK* sdk = new BASDK();
    return sdk;
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

int EnvSeconds(const char* name, int fallback) {
    const auto parsed = base::TryParseInt32(EnvOr(name, ""));
    return parsed && *parsed >= 0 ? *parsed : fallback;
}

struct Settings {
    std::mutex mutex;
    std::string address, moduleId;
    BASDKConfiguration configuration;
    int connectTimeout = 10, timeout = 30;
    Settings() { Reset(); }
    void Reset() {
        address = EnvOr("ORBIT_PUBLISHER_SERVICE_URL", "https://account.publisher.invalid");
        moduleId = EnvOr("ORBIT_PUBLISHER_MODULE_ID", "00000000000000000000000000000000");
        configuration = {EnvOr("ORBIT_PUBLISHER_APP_KEY", ""), EnvOr("ORBIT_PUBLISHER_OS_VERSION", ""),
                         EnvOr("ORBIT_PUBLISHER_APP_VERSION", ""), EnvOr("ORBIT_PUBLISHER_APP_URL", ""),
                         EnvOr("ORBIT_PUBLISHER_LANGUAGE", "")};
        connectTimeout = EnvSeconds("ORBIT_PUBLISHER_CONNECT_TIMEOUT", 10);
        timeout = EnvSeconds("ORBIT_PUBLISHER_TIMEOUT", 30);
    }
};
Settings& TheSettings() {
    static Settings settings;
    return settings;
}

std::string DeviceClassName() {
    switch (engine::SystemInfo::deviceType()) {
        case engine::DeviceType::Handheld: return "Handheld";
        case engine::DeviceType::Console: return "Console";
        case engine::DeviceType::Desktop: return "Desktop";
        default: return "Unknown";
    }
}

void ApplyConfiguration(BASDK& sdk, const BASDKConfiguration& c) {
    sdk.appKey = c.appKey;
    sdk.osVersion = c.osVersion;
    sdk.appVersion = c.appVersion;
    sdk.appUrl = c.appUrl;
    sdk.language = c.language;
}

}  // namespace

BASDK* BASDKInstanceSlot::get() const { return current_ != nullptr ? current_ : DefaultInstance(); }

BASDK::BASDK() { ApplyConfiguration(*this, Configuration()); }

void BASDK::Awake() {
    _Instance.Set(this);
    if (gameObject() != nullptr) engine::Object::DontDestroyOnLoad(gameObject());
}

void BASDK::OnDestroy() {
    if (_Instance.get() == this) _Instance.Set(nullptr);
}

std::string BASDK::InitQuery() const {
    return "viewwidth=" + viewWidth + "&viewheight=" + viewHeight + "&scalefactor=" + scaleFactor + "&key=" + appKey +
           "&deviceid=" + deviceId + "&sdkversion=1.0.0.0&osname=" + osName + "&osversion=" + osVersion +
           "&appversion=" + appVersion + "&appurl=" + appUrl + "&appplatformversion=" + appPlatformVersion +
           "&devicename=" + deviceName + "&devicefirmwareversion=" + deviceFirmwareVersion +
           "&devicehardwareversion=" + deviceHardwareVersion + "&devicemanufacturer=" + deviceManufacturer +
           "&advertisingid=&tickcount=&isdebug=False&region=" + region + "&language=" + language;
}

std::string BASDK::InitSignedText(const std::string& ticks) const { return InitQuery() + "&_" + ticks; }

void BASDK::InitGame() {
    try {
        osName = DeviceClassName();
    } catch (const std::exception&) {
        // The device class could not be read: the earlier name stays.
    }
    // Whole texts moved in (GCC 12 warns falsely on assigning short literals here).
    viewWidth = std::string("800");
    viewHeight = std::string("480");
    scaleFactor = std::string("1");
    deviceId = engine::SystemInfo::deviceUniqueIdentifier();
    appPlatformVersion = std::string("10");
    deviceName = DeviceClassName();
    const std::string endpoint = ServiceAddress() + "/init";
    sign = CreateSign::Sign(InitSignedText(ClockText()), appKey + endpoint);
    initUrl = endpoint + "?" + InitQuery() + "&_=" + ClockText() + "&sign=" + sign;
    iAppKey = appKey;
    StartCoroutine(RunInitRequest());
    IsSignInSuccess = engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess, 0);
}

engine::Routine BASDK::RunInitRequest() {
    Fetched reply;
    engine::Routine fetch = Fetch(initUrl, &reply);
    co_await std::move(fetch);
    if (reply.failed) co_return;
    InitReplyArrived(reply.body);
}

void BASDK::InitReplyArrived(const std::string& reply) {
    initReply = reply;
    try {
        ParseInitialize(reply);
    } catch (const std::exception& e) {
        // The reply itself stays out of the log: it carries the service token.
        DebugLog::LogE("BASDK init reply not read: {0}", e.what());
        return;
    }
    if (!BASDKConector::basdkInitSuccessEvent.Empty()) BASDKConector::basdkInitSuccessEvent.Raise();
}

void BASDK::ParseInitialize(std::string_view reply) {
    const base::XmlDocument doc = base::XmlDocument::Parse(reply);
    const base::XmlElement root = doc.Root();
    if (!root) throw std::runtime_error("init reply: no root element");
    const auto url = root.Child("Payment").Attribute("Url");
    if (!url) throw std::runtime_error("init reply: no Payment Url");
    storeUri = AbsoluteUri::Parse(*url);
    const auto token = root.Child("Token").Attribute("Id");
    if (!token) throw std::runtime_error("init reply: no Token Id");
    Token = *token;
    DebugLog::Log("StoreUri:{0}", storeUri->OriginalString());
}

std::string BASDK::byteToHexStr(std::optional<std::span<const std::uint8_t>> bytes) {
    return bytes ? base::ToHex(*bytes, false) : std::string();
}

std::string BASDK::Base64Encode(std::string_view text) { return base::Base64Encode(text); }

std::string BASDK::ServiceAddress() {
    std::lock_guard lock(TheSettings().mutex);
    return TheSettings().address;
}

void BASDK::SetServiceAddress(std::string address) {
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().address = std::move(address);
}

std::string BASDK::ModuleId() {
    std::lock_guard lock(TheSettings().mutex);
    return TheSettings().moduleId;
}

void BASDK::SetModuleId(std::string id) {
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().moduleId = std::move(id);
}

BASDKConfiguration BASDK::Configuration() {
    std::lock_guard lock(TheSettings().mutex);
    return TheSettings().configuration;
}

void BASDK::SetConfiguration(BASDKConfiguration configuration) {
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().configuration = std::move(configuration);
}

int BASDK::PageConnectTimeout() {
    std::lock_guard lock(TheSettings().mutex);
    return TheSettings().connectTimeout;
}

int BASDK::PageTimeout() {
    std::lock_guard lock(TheSettings().mutex);
    return TheSettings().timeout;
}

void BASDK::SetPageTimeouts(int connectSeconds, int totalSeconds) {
    std::lock_guard lock(TheSettings().mutex);
    TheSettings().connectTimeout = connectSeconds < 0 ? 0 : connectSeconds;
    TheSettings().timeout = totalSeconds < 0 ? 0 : totalSeconds;
}

void BASDK::ResetClassState() {
    _Instance.Set(nullptr);
    {
        std::lock_guard lock(TheSettings().mutex);
        TheSettings().Reset();
    }
    BASDK& d = *DefaultInstance();
    for (std::string* field : {&d.initReply, &d.deviceName, &d.deviceFirmwareVersion, &d.deviceHardwareVersion,
                               &d.deviceManufacturer, &d.region, &d.viewWidth, &d.viewHeight, &d.scaleFactor, &d.deviceId,
                               &d.osName, &d.appPlatformVersion, &d.initUrl, &d.sign})
        field->clear();
    ApplyConfiguration(d, Configuration());
    d.IsSignInSuccess = 0;
    storeUri.reset();
    Token.clear();
    iAppKey.clear();
    _user.clear();
    _password.clear();
}

}  // namespace BrightArcade

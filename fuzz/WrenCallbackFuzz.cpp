// The device SDK's callback texts: the bridge's decoding (WrenSDKMgr::OnWrenSDKEvent, with the
// device stand-in answering its queries) and the maker SDK's converter (wrensdk::WrenDataParser).
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzSupport.h"
#include "platform/DeviceStandIn.h"
#include "sdk/device/WrenSDK.h"
#include "sdk/device/WrenSDKMgr.h"

namespace {

struct CountingFrontEnd : WrenFrontEnd {
    int changes = 0;
    bool retry = false, silent = false;
    void SetInitSucc(bool) override { ++changes; }
    bool IsInitRetry() override { return retry; }
    void SetInitRetry(bool) override { ++changes; }
    void Login() override { ++changes; }
    void InvokeLoginFailCallback() override { ++changes; }
    void InvokeLoginCallback() override { ++changes; }
    void SetLoginSDKCBInfo(std::optional<std::string>) override { ++changes; }
    bool LogoutDoNotNeedRep() override { return silent; }
    void Initialize() override { ++changes; }
    void SetLogoutResult(bool) override { ++changes; }
    void SetRelogin(bool) override { ++changes; }
    void InvokePayCallback(int) override { ++changes; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        DeviceStandIn::Instance().Install();
        return true;
    }();
    (void)installed;
    FuzzedDataProvider in(data, size);
    const auto kind = static_cast<WrenSDKMgr::WrenEventType>(in.ConsumeIntegralInRange<int>(0, 9));
    CountingFrontEnd front;
    front.retry = in.ConsumeBool();
    front.silent = in.ConsumeBool();
    const std::string text = in.ConsumeRemainingBytesAsString();

    // A bad text ends with the bridge's own error and changes nothing.
    WrenSDKMgr::SetFrontEnd(&front);
    try {
        WrenSDKMgr::Inst().OnWrenSDKEvent(kind, text);
    } catch (const WrenFormatError&) {
        FUZZ_CHECK(front.changes == 0);
    }
    WrenSDKMgr::SetFrontEnd(nullptr);

    // The logged form of a parsable object has no session id member left.
    const std::string logged = WrenSDKMgr::RedactForLog(text);
    JsonValue parsed = JsonValue::parse(logged, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) FUZZ_CHECK(!parsed.contains("session_id"));

    // The maker SDK's converter: a map, none, or its format error; a map round-trips.
    try {
        const auto map = wrensdk::WrenDataParser::Deserialize(text);
        if (map) {
            const std::string again = wrensdk::WrenDataParser::Serialize(map.get());
            FUZZ_CHECK(*wrensdk::WrenDataParser::Deserialize(again) == *map);
        }
    } catch (const wrensdk::FormatError&) {
    }
    return 0;
}

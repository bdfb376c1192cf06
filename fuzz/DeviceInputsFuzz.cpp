// The scripts' analytics events (`AnalyticsMgr::SetEvent`: event id, NUL, JSON text) and the push
// channel table ("normal/PushChannel", the bytes after a second NUL): an event gives at most one
// report, of the kind its id names; the push table answers the same row on every read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/ConfigSource.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AnalyticsSink.h"
#include "sdk/analytics/AnalyticsMgr.h"
#include "sdk/push/SDKPushMgr.h"

namespace {
class BytesSource : public ConfigSource {
public:
    std::string table;
    ConfigBytes LoadConfigBytes(std::string_view path) override {
        if (path != "normal/PushChannel") return std::nullopt;
        return std::vector<uint8_t>(table.begin(), table.end());
    }
    ConfigBytes LoadMultiVersionConfigBytes(std::string_view name) override { return LoadConfigBytes(name); }
    ConfigBytes LoadMultiLngConfigBytes(std::string_view) override { return std::nullopt; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto source = [] {
        auto s = std::make_shared<BytesSource>();
        ConfigSource::Set(s);
        return s;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string id = input.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    const std::size_t cut2 = rest.find('\0');
    const std::string json = rest.substr(0, cut2);
    source->table = cut2 == std::string::npos ? std::string() : rest.substr(cut2 + 1);

    AnalyticsSink::Instance().Clear();
    AnalyticsMgr::SetEvent(id, json);
    const auto& calls = AnalyticsSink::Instance().calls();
    FUZZ_CHECK(calls.size() <= 1);
    if (!calls.empty()) {
        const std::string call = calls[0]["call"].get<std::string>();
        const char* expected = id == "10001" ? "ItemUse" : id == "10002" ? "ItemPurchase" : id == "10003" ? "Reward"
                             : id == "10004" ? "ChargeSuccess" : "CustomEvent";
        FUZZ_CHECK(call == expected);
        if (call == "CustomEvent") FUZZ_CHECK(calls[0]["args"][0] == id);
    }

    // The package name is the event id. Any table answers without an escaping exception, and the
    // same table answers the same row again (the lazy row reader shares its rows between reads).
    const auto row = SDKPushMgr::FindPushChannelRow(id);
    const auto again = SDKPushMgr::FindPushChannelRow(id);
    FUZZ_CHECK(row.has_value() == again.has_value());
    if (row) FUZZ_CHECK(row->appId == again->appId && row->appKey == again->appKey && row->channelKey == again->channelKey);
    return 0;
}

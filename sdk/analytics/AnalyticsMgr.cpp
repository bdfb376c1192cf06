/*
 * Turns game events into named calls with an argument list and hands each one to the shared
 * AnalyticsSink. Typed methods build their arguments directly, while SetEvent takes an event id
 * with a JSON object and routes the ids it knows to those same methods. The account is kept in one
 * file-wide optional, so SetLevel records nothing until SetAccount has run. In event data, an
 * unreadable number becomes 1 and is logged, whereas a missing name, source or order id drops the
 * call.
 */
#include "sdk/analytics/AnalyticsMgr.h"

#include <charconv>
#include <map>

#include "core/DebugLog.h"
#include "data/JsonManager.h"
#include "platform/AnalyticsSink.h"


// Both hooks must be set before Init runs for their values to reach the session record.
std::function<std::string()> AnalyticsMgr::analyticsAppId;
std::function<std::string()> AnalyticsMgr::channelName;

namespace {
std::optional<std::string> g_account;

void Client(const char* call, JsonValue args) { AnalyticsSink::Instance().Record(call, std::move(args)); }

// A value's text form: strings as they are, anything else as its JSON text.
std::optional<std::string> Text(const std::map<std::string, JsonValue>& fields, const char* key) {
    // A missing key and a JSON null give the same empty result. Because other values become their
    // JSON text, the number 3 and the string "3" parse alike further on.
    auto it = fields.find(key);
    if (it == fields.end() || it->second.is_null()) return std::nullopt;
    return it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
}

std::int32_t IntOr1(const std::map<std::string, JsonValue>& fields, const char* key, std::string_view failure) {
    const auto text = Text(fields, key);
    std::int32_t value = 0;
    if (text) {
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text must be consumed: "12" gives 12, but "12x" stops after two characters and
        // "3.5" after one, so both fall through to 1. An overflowing number sets ec and ends there
        // too.
        if (ec == std::errc() && end == text->data() + text->size()) return value;
    }
    DebugLog::Log(failure, text ? "\"" + *text + "\" is not an integer" : std::string("no \"") + key + "\"");
    return 1;
}

double DoubleOr1(const std::map<std::string, JsonValue>& fields, const char* key, std::string_view failure) {
    const auto text = Text(fields, key);
    if (text) {
        try {
            std::size_t used = 0;
            const double value = std::stod(*text, &used);
            // The same whole-text rule as for integers, though stod skips leading spaces and
            // accepts exponents. It throws on text with no number or one out of range, hence the
            // catch, which leads to the fallback.
            if (used == text->size()) return value;
        } catch (const std::exception&) {
        }
    }
    DebugLog::Log(failure, text ? "\"" + *text + "\" is not a number" : std::string("no \"") + key + "\"");
    return 1.0;
}
}  // namespace

const std::optional<std::string>& AnalyticsMgr::currentAccount() { return g_account; }

void AnalyticsMgr::Init() {
    // Calling an empty std::function would throw, so an unset hook is sent as an empty string.
    Client("StartSession", {analyticsAppId ? analyticsAppId() : std::string(), channelName ? channelName() : std::string()});
}

void AnalyticsMgr::SetAccount(const std::string& accountId, const std::string& accountName, const std::string& gameServer) {
    Client("SetAccount", {accountId});
    g_account = accountId;
    Client("SetAccountName", {accountId, accountName});
    Client("SetGameServer", {accountId, gameServer});
}

void AnalyticsMgr::SetLevel(std::int32_t level) {
    if (!g_account) return;  // no account yet: the client has nothing to attach the level to
    Client("SetLevel", {*g_account, level});
}

// The cause is used only for state 2, and a state outside 0 to 2 records nothing.
void AnalyticsMgr::SetMission(const std::string& missionId, std::int32_t state, const std::string& cause) {
    switch (state) {
        case 0: Client("MissionBegin", {missionId}); break;
        case 1: Client("MissionCompleted", {missionId}); break;
        case 2: Client("MissionFailed", {missionId, cause}); break;
        default: break;
    }
}

void AnalyticsMgr::Purchase(const std::string& item, std::int32_t count, double price) { Client("ItemPurchase", {item, count, price}); }

void AnalyticsMgr::UseItem(const std::string& item, std::int32_t count) { Client("ItemUse", {item, count}); }

void AnalyticsMgr::OnGetReward(double amount, const std::string& source) { Client("Reward", {amount, source}); }

void AnalyticsMgr::RequestCharge(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                 const std::string& currencyType, double virtualCurrencyAmount, const std::string& paymentType) {
    Client("ChargeRequest", {orderId, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType});
}

void AnalyticsMgr::ChargeSuccess(const std::string& orderId) { Client("ChargeSuccess", {orderId}); }

void AnalyticsMgr::SetEvent(const std::string& eventId, const std::string& json) {
    std::optional<std::map<std::string, JsonValue>> parsed;
    try {
        parsed = JsonManager::Deserialize<std::map<std::string, JsonValue>>(std::string_view(json));
    } catch (const std::exception&) {
        parsed.reset();
    }
    if (!parsed) {
        DebugLog::LogE("自定义打点事件{0}数据源异常", eventId);
        return;
    }
    const auto& fields = *parsed;
    // Ids arrive as text, so they are compared with the decimal form of each constant.
    if (eventId == std::to_string(EventItemUse)) {
        const std::int32_t count = IntOr1(fields, "item_number", "获取物品使用数量失败,Exception:{0}");
        // With item_name "potion" and item_number "x", this records a use of 1 potion. Without a
        // name nothing is recorded, though a bad count has already been logged.
        if (auto name = Text(fields, "item_name")) UseItem(*name, count);
    } else if (eventId == std::to_string(EventItemPurchase)) {
        const std::int32_t count = IntOr1(fields, "item_number", "获取购买物品数量失败,Exception:{0}");
        const double price = DoubleOr1(fields, "price", "获取购买物品价格失败,Exception:{0}");
        if (auto name = Text(fields, "item_name")) Purchase(*name, count, price);
    } else if (eventId == std::to_string(EventReward)) {
        const double amount = DoubleOr1(fields, "diamond_number", "获取奖励数量失败,Exception:{0}");
        if (auto source = Text(fields, "source")) OnGetReward(amount, *source);
    } else if (eventId == std::to_string(EventChargeSuccess)) {
        if (auto order = Text(fields, "game_order_id")) ChargeSuccess(*order);
    } else {
        // An unrecognised id is still recorded, with all its fields passed on unconverted.
        Client("CustomEvent", {eventId, JsonValue(fields)});
    }
}

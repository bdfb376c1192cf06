// The role reports and the pay orders of the SDK front end.
#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "base/Format.h"
#include "core/DebugLog.h"
#include "data/JsonManager.h"
#include "sdk/analytics/AnalyticsMgr.h"
#include "sdk/device/SDKManager.h"

namespace {

// The functions through which the game supplies its data. They may be unset, which is why the
// reads here go through Ask.
SDKManager::GameContext& G() { return SDKManager::Game(); }

// R is deduced from the fallback, so the fallback's type fixes the result's type. That is why
// callers write std::int64_t{0}: a plain 0 would narrow a 64-bit value to int.
template <class R, class F, class... A>
R Ask(const F& f, R fallback, A&&... args) {
    return f ? f(std::forward<A>(args)...) : fallback;
}

std::string Zone() { return std::to_string(Ask(G().zone, 0)); }
std::string ZoneName() { return Ask(G().zoneName, std::string()); }
// The same lookup as ValueOf, but as decimal text for the records; it gives "0" when no source is
// set.
std::string Value(std::uint32_t key) { return std::to_string(Ask(G().playerValue, std::int64_t{0}, key)); }
std::int64_t ValueOf(std::uint32_t key) { return Ask(G().playerValue, std::int64_t{0}, key); }

// Returns null for ChangeLanguage, which has no code. The switch has no default label, so
// compilers can warn when a new UploadType is not handled.
const char* DataType(SDKManager::UploadType type) {
    switch (type) {
        case SDKManager::UploadType::CreateRole: return "2";
        case SDKManager::UploadType::EnterGame: return "1";
        case SDKManager::UploadType::RoleLevelUp: return "3";
        case SDKManager::UploadType::ExitGame: return "4";
        case SDKManager::UploadType::CompleteTutorial: return "6";
        case SDKManager::UploadType::PaySuccess: return "7";
        case SDKManager::UploadType::RoleVipLevelUp: return "8";
        case SDKManager::UploadType::ChangeLanguage: break;
    }
    return nullptr;
}

// The text form of a pay-request member: a string's content, a number's decimal text. Missing or
// null is an error for the caller.
std::string TextOf(const JsonValue& request, const char* key) {
    const auto it = request.find(key);
    if (it == request.end() || it->is_null()) throw std::runtime_error(base::Format("pay request without \"{0}\"", key));
    // A string goes out without its quotes; anything else is its JSON text. Both "amount":6 and
    // "amount":"6" therefore give 6.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

float ParseFloat(const std::string& text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: from_chars stops at the first character it can't use, so
    // "6x" leaves a rest and is refused, as is a value out of float's range.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(base::Format("\"{0}\" is not a number", text));
    return value;
}

// Applies the same whole-text rule as ParseFloat but returns the fallback instead of throwing. As
// int, "1" gives 1 while "x" and "1.5" give the fallback.
template <class T>
T ParseOr(const std::string& text, T fallback) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

}  // namespace

SDKManager::GameContext& SDKManager::Game() { return game_; }

std::string SDKManager::RoleAttribute::ToString() const {
    return base::Format("roleId:{0}roleLevel:{1}roleName:{2}roleCT:{3}roleLUT:{4}", roleId, roleLevel, roleName.value_or(""),
                        roleCT.value_or(""), roleLUT.value_or(""));
}

std::string SDKManager::PriceText(float price) {
    char buf[32];
    // Seven significant digits hide the float's rounding error and drop trailing zeros: 0.99 stays
    // 0.99, 12.50 becomes 12.5 and 1234567.8 becomes 1234568.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(price));
    return buf;
}

// Needs roleAttribute_ to be set, as it is dereferenced unchecked: callers either assign it just
// before or test it first. Fields are sent in the order they are added. An absent role text goes
// out as nullopt, while a missing account gives empty texts.
void SDKManager::Upload(UploadType type, const std::string& billNumber) {
    const RoleAttribute& role = *roleAttribute_;
    SDKRecordFields r;
    if (type == UploadType::PaySuccess) r.emplace_back("bill_number", billNumber);
    const char* code = DataType(type);
    // The null code is turned into nullopt explicitly, because constructing a std::string from a
    // null pointer is undefined.
    r.emplace_back("data_type", code ? std::optional<std::string>(code) : std::nullopt);
    r.emplace_back("user_id", userAttribute_ ? userAttribute_->userId : "");
    r.emplace_back("user_name", userAttribute_ ? userAttribute_->userName : "");
    r.emplace_back("session_id", userAttribute_ ? userAttribute_->userToken : "");
    r.emplace_back("server_id", Zone());
    r.emplace_back("server_name", ZoneName());
    r.emplace_back("role_id", std::to_string(role.roleId));
    r.emplace_back("role_name", role.roleName);
    r.emplace_back("role_level", std::to_string(role.roleLevel));
    r.emplace_back("role_levelup_time", role.roleLUT);
    r.emplace_back("role_create_time", role.roleCT);
    r.emplace_back("role_power", Value(PLAYER_VALUE_FIGHTPOWER));
    r.emplace_back("vip_level", Value(PLAYER_VALUE_VIP_LEVEL));
    r.emplace_back("party_name", Ask(G().guildName, std::optional<std::string>()).value_or(""));
    r.emplace_back("saved_balance", Value(PLAYER_VALUE_DIAMOND));
    if (auto* device = Device()) device->UploadGameInfo(r);
}

void SDKManager::OnPlyerLogin(std::uint64_t createTime) {
    // An existing role keeps its other fields. A new one has only the creation time, and without a
    // name PayItem still refuses it.
    if (!roleAttribute_) roleAttribute_.emplace();
    roleAttribute_->roleCT = std::to_string(createTime);
    DebugLog::Log("OnPlyerLogin-->{0}", roleAttribute_->ToString());
}

void SDKManager::OnRoleCreate(std::uint64_t roleId, const std::string& name, std::uint64_t createTime) {
    // A new role starts at level 1 with an empty level-up time, which is sent as empty text and
    // not as nullopt.
    roleAttribute_ = RoleAttribute(roleId, 1, name, std::to_string(createTime), std::string());
    Upload(UploadType::CreateRole, "");
    DebugLog::Log("OnRoleCreate-->{0}", roleAttribute_->ToString());
}

namespace {
// Returns a copy, so the creation time outlives the role object that the caller is about to
// replace.
std::string PreviousCT(const std::optional<SDKManager::RoleAttribute>& role) {
    return role && role->roleCT ? *role->roleCT : std::string();
}
}  // namespace

void SDKManager::OnRoleLogin() {
    const std::int64_t level = ValueOf(PLAYER_VALUE_LEVEL);
    const std::uint64_t id = Ask(G().playerId, std::uint64_t{0});
    const std::optional<std::string> nick = Ask(G().nickname, std::optional<std::string>());
    // The role is rebuilt from the game's current values. The creation time is not among them, so
    // it is carried over from OnPlyerLogin or OnRoleCreate.
    roleAttribute_ = RoleAttribute(id, level, nick, PreviousCT(roleAttribute_), std::string());
    Upload(UploadType::EnterGame, "");
    DebugLog::Log("OnRoleLogin-->{0}", roleAttribute_->ToString());
    // The account is set before the level because the level is reported against it.
    AnalyticsMgr::SetAccount(std::to_string(id), nick.value_or(""), ZoneName());
    AnalyticsMgr::SetLevel(static_cast<std::int32_t>(level));
}

// Only rises are reported, so a delta of 0 or less ends here. The game's value is already the new
// one when this runs, and delta is the step that led to it.
void SDKManager::OnValueChanged(std::uint32_t index, std::int64_t delta, std::int32_t) {
    if (delta < 1) return;
    const std::uint64_t id = Ask(G().playerId, std::uint64_t{0});
    const std::optional<std::string> nick = Ask(G().nickname, std::optional<std::string>());
    const std::string now = std::to_string(Ask(G().serverTimeSeconds, std::uint64_t{0}));
    if (index == PLAYER_VALUE_LEVEL) {
        const std::int64_t level = ValueOf(PLAYER_VALUE_LEVEL);
        // level - delta is the old level. A sync from 0 to 35 gives 35 - 35 = 0 and is skipped; 35
        // to 36 gives 36 - 1 = 35 and is reported. The VIP branch has no such check, as a rise
        // from 0 to 1 counts there.
        if (level - delta < 1) return;  // the first sync after login
        roleAttribute_ = RoleAttribute(id, level, nick, PreviousCT(roleAttribute_), now);
        Upload(UploadType::RoleLevelUp, "");
        AnalyticsMgr::SetLevel(static_cast<std::int32_t>(level));
    } else if (index == PLAYER_VALUE_VIP_LEVEL) {
        DebugLog::LogFormat("OnValueChanged PLAYER_VALUE_VIP_LEVEL,   curVipLevel:{0},value:{1}", ValueOf(PLAYER_VALUE_VIP_LEVEL), delta);
        roleAttribute_ = RoleAttribute(id, ValueOf(PLAYER_VALUE_LEVEL), nick, PreviousCT(roleAttribute_), now);
        Upload(UploadType::RoleVipLevelUp, "");
    }
}

void SDKManager::OnTutorialComplete() {
    // Upload can't run without a role, so the report is dropped until one exists.
    if (roleAttribute_) Upload(UploadType::CompleteTutorial, "");
}

void SDKManager::OnPaySuccess(const std::string& billNumber) {
    if (roleAttribute_) Upload(UploadType::PaySuccess, billNumber);
}

void SDKManager::PayItem(const std::string& json, const lua::LuaFunction& onResult) {
    // Stored before anything can return or throw, so even a refused request replaces the previous
    // function. The device's later pay result is handed to it.
    payCallback = onResult;
    const std::optional<JsonValue> parsed = JsonManager::Deserialize<JsonValue>(json);
    // Text that yields no value, such as an empty one or null, ends quietly, while a value that
    // isn't an object throws.
    if (!parsed) return;
    const JsonValue& request = *parsed;
    if (!request.is_object()) throw std::runtime_error("the pay request is not a JSON object");
    const std::string payType = TextOf(request, "pay_type");
    if (!roleAttribute_ || !roleAttribute_->roleName) throw std::runtime_error("pay request before the role is known");
    const RoleAttribute& role = *roleAttribute_;
    SDKRecordFields r;
    r.emplace_back("pay_type", payType);
    r.emplace_back("server_id", Zone());
    r.emplace_back("server_name", ZoneName());
    r.emplace_back("user_id", userAttribute_ ? userAttribute_->userId : "");
    r.emplace_back("session_id", userAttribute_ ? userAttribute_->userToken : "");
    r.emplace_back("role_id", std::to_string(role.roleId));
    r.emplace_back("role_name", role.roleName);
    r.emplace_back("role_level", std::to_string(role.roleLevel));
    r.emplace_back("saved_balance", Value(PLAYER_VALUE_DIAMOND));
    // These two types need nothing but pay_type from the request: the record ends with the nine
    // fields above and no charge is reported to analytics.
    if (payType == "3" || payType == "4") {
        if (auto* device = Device()) device->PayItem(r);
        return;
    }
    const std::string localId = TextOf(request, "item_local_id");
    const std::optional<std::string> mapped = Ask(G().productId, std::optional<std::string>(), localId);
    // The request's "id" is read only when the game has no product id for the local one, so it may
    // be missing when a mapping exists.
    r.emplace_back("item_id", mapped ? *mapped : TextOf(request, "id"));
    r.emplace_back("item_local_id", localId);
    float price = 0;
    try {
        // With the debug flag on, the amount isn't read at all. The try also covers a missing
        // amount, so that too is logged and ends the order instead of throwing to the caller.
        price = ParseFloat(Ask(G().payDebugFlag, false) ? Ask(G().payDebugValue, std::string()) : TextOf(request, "amount"));
    } catch (const std::exception& e) {
        DebugLog::LogE("商品价格获取失败，无法支付：{0}", e.what());
        return;
    }
    r.emplace_back("real_price", PriceText(price));
    r.emplace_back("item_desc", TextOf(request, "desc"));
    r.emplace_back("ratio", TextOf(request, "ratio"));
    const int kind = ParseOr(TextOf(request, "type"), 0);
    const std::string countText = TextOf(request, "count");
    // For type 1 with count 60 and name Gems the record says item_count 60 and item_name 60Gems;
    // for other types, 1 and Gems. coin_num is 60 either way.
    const std::string count = kind == 1 ? countText : "1";
    r.emplace_back("item_count", count);
    r.emplace_back("coin_num", countText);
    const std::string name = kind == 1 ? count + TextOf(request, "name") : TextOf(request, "name");
    r.emplace_back("item_name", name);
    r.emplace_back("vip_level", Value(PLAYER_VALUE_VIP_LEVEL));
    const std::string bill = TextOf(request, "cp_order");
    r.emplace_back("bill_number", bill);
    r.emplace_back("cp_callback_url", Ask(G().payCallbackUrl, std::string()));
    r.emplace_back("gift_id", "");
    if (auto* device = Device()) device->PayItem(r);
    // Read after the order has gone to the device: a missing real_count throws here with the order
    // already sent and no charge reported. Text that isn't a number counts as 0.
    const double realCount = ParseOr(TextOf(request, "real_count"), 0.0);
    AnalyticsMgr::RequestCharge(bill, name, static_cast<double>(price), "CNY", realCount, ChannelName());
}

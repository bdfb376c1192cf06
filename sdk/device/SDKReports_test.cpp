/*
 * Checks the records that the role reports and pay orders hand to the device, along with the
 * analytics calls that go with them. The fixture fills SDKManager's game context with lambdas, so
 * a test sets plain fields, triggers an event and reads the last record the bridge kept. Most role
 * tests first need an event that creates a role, since reports without one are dropped. The pay
 * fixture builds on this by logging in an account and a role and adding a Lua function for the
 * result. Manager and analytics sink are shared between tests, so both are cleared during setup.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "engine/core/LogCapture.h"
#include "engine/core/testing/TestSupport.h"
#include "lua/LuaState.h"
#include "platform/AnalyticsSink.h"
#include "sdk/device/SDKManager.h"
#include "sdk/device/testing/TestSupport.h"

namespace {

// Keeps the order of the record, so a comparison with a list checks the sequence of the keys as
// well as their presence.
std::vector<std::string> Keys(const SDKRecordFields& r) {
    std::vector<std::string> out;
    for (const auto& [k, v] : r) out.push_back(k);
    return out;
}
// A key with a null value and a missing key both return nullopt; the added failure is what tells
// them apart.
std::optional<std::string> At(const SDKRecordFields& r, const std::string& key) {
    for (const auto& [k, v] : r)
        if (k == key) return v;
    ADD_FAILURE() << "no key " << key;
    return std::nullopt;
}

class SDKReportsTest : public engine::EngineTest {
protected:
    void SetUp() override {
        SDKManager::ResetClassState();
        DebugLog::SetEnableState(true);
        device = sdktest::InstallRecordingBridge();
        auto& g = SDKManager::Game();
        g.zone = [] { return 12; };
        g.zoneName = [] { return std::string("S12"); };
        // The lambdas that capture this read the fixture's fields at the moment of the call, so a
        // test can change values, guild, payDebug or products after SetUp and the next report sees
        // it.
        g.playerValue = [this](std::uint32_t key) { return values[key]; };
        g.playerId = [] { return std::uint64_t{9001}; };
        g.nickname = [] { return std::optional<std::string>("Ann"); };
        g.guildName = [this] { return guild; };
        g.serverTimeSeconds = [] { return std::uint64_t{1700000000}; };
        g.payDebugFlag = [this] { return payDebug; };
        g.payDebugValue = [] { return std::string("1"); };
        g.payCallbackUrl = [] { return std::string("http://pay.example/cb"); };
        g.productId = [this](const std::string& id) -> std::optional<std::string> {
            // Without products there is no mapping and the request's own id is used. With it, "7"
            // becomes com.game.gem7 and other ids map to themselves.
            if (!products) return std::nullopt;
            return id == "7" ? std::optional<std::string>("com.game.gem7") : id;
        };
        // The sink is one shared object; calls left by an earlier test would otherwise show up in
        // this one's lists.
        AnalyticsSink::Instance().Clear();
        SDKManager::Instance();
    }
    void TearDown() override {
        SDKManager::ResetClassState();
        engine::EngineTest::TearDown();
    }
    // Gives an empty record when nothing was sent, so a missing report shows up as a failed key
    // lookup and not as a read past an empty list.
    SDKRecordFields Last() { return device->records.empty() ? SDKRecordFields{} : device->records.back(); }
    // The analytics client's calls of one kind, each one's arguments as JSON text.
    static std::vector<std::string> Analytics(const char* call) {
        std::vector<std::string> out;
        for (const JsonValue& c : AnalyticsSink::Instance().calls())
            if (c["call"] == call) out.push_back(c["args"].dump());
        return out;
    }

    engine::LogCapture log;
    std::shared_ptr<sdktest::RecordingBridge> device;
    // The keys as the reports use them: 1 is the balance, 5 the level, 6 the role's power and 17
    // the VIP level.
    std::map<std::uint32_t, std::int64_t> values{{1, 300}, {5, 35}, {6, 4200}, {17, 0}};
    std::optional<std::string> guild;
    bool payDebug = false, products = false;
};

TEST_F(SDKReportsTest, ReportKeysInOrderWithDecimalTextsAndNullForAbsentTexts) {
    SDKManager& sdk = SDKManager::Instance();
    // Creates a role that knows nothing but its creation time. The tutorial report doesn't alter
    // the role, so the unset fields reach the record as they are.
    sdk.OnPlyerLogin(1600000000);
    sdk.OnTutorialComplete();
    ASSERT_EQ(device->records.size(), 1u);
    const SDKRecordFields r = Last();
    EXPECT_EQ(Keys(r), (std::vector<std::string>{"data_type", "user_id", "user_name", "session_id", "server_id", "server_name",
                                                 "role_id", "role_name", "role_level", "role_levelup_time", "role_create_time",
                                                 "role_power", "vip_level", "party_name", "saved_balance"}));
    EXPECT_EQ(At(r, "data_type"), "6");
    EXPECT_EQ(At(r, "user_id"), "") << "no account yet";
    EXPECT_EQ(At(r, "role_id"), "0");
    EXPECT_EQ(At(r, "role_level"), "0");
    // A role without a name sends null, unlike the missing account above, which sends empty text.
    EXPECT_EQ(At(r, "role_name"), std::nullopt);
    EXPECT_EQ(At(r, "role_levelup_time"), std::nullopt);
    EXPECT_EQ(At(r, "role_create_time"), "1600000000");
    EXPECT_EQ(At(r, "server_id"), "12");
    EXPECT_EQ(At(r, "role_power"), "4200");
    EXPECT_EQ(At(r, "party_name"), "");
    EXPECT_EQ(At(r, "saved_balance"), "300");

    // Changed after setup to show that the guild is asked for anew with each report.
    guild = "Owls";
    sdk.OnPaySuccess("B-1");
    // A payment report is the usual record with the bill number put in front of data_type.
    EXPECT_EQ(Keys(Last()).front(), "bill_number");
    EXPECT_EQ(At(Last(), "bill_number"), "B-1");
    EXPECT_EQ(At(Last(), "data_type"), "7");
    EXPECT_EQ(At(Last(), "party_name"), "Owls");
}

TEST_F(SDKReportsTest, NoRoleNoTutorialOrPaySuccessReport) {
    // Setup creates the manager but no role, so both events have nothing to report on.
    SDKManager::Instance().OnTutorialComplete();
    SDKManager::Instance().OnPaySuccess("B");
    EXPECT_TRUE(device->records.empty());
}

TEST_F(SDKReportsTest, RoleCreateAndEntryCarryTheCreationTime) {
    SDKManager& sdk = SDKManager::Instance();
    sdk.OnSDKLoginGame("u7", "acct", "tok");
    sdk.OnRoleCreate(55, "Bo", 1650000000);
    EXPECT_EQ(At(Last(), "data_type"), "2");
    EXPECT_EQ(At(Last(), "role_level"), "1");
    // Empty text and not null: creating a role sets the level-up time to an empty string.
    EXPECT_EQ(At(Last(), "role_levelup_time"), "");
    EXPECT_EQ(At(Last(), "user_name"), "acct");
    sdk.OnRoleLogin();
    EXPECT_EQ(At(Last(), "data_type"), "1");
    // The entry report takes id, name and level from the game, so 9001, Ann and 35 replace the 55,
    // Bo and 1 of the creation. Only the creation time is kept from before.
    EXPECT_EQ(At(Last(), "role_id"), "9001");
    EXPECT_EQ(At(Last(), "role_name"), "Ann");
    EXPECT_EQ(At(Last(), "role_level"), "35");
    EXPECT_EQ(At(Last(), "role_create_time"), "1650000000") << "carried forward";
    // The analytics account: the player's id, nickname and zone name, then the level.
    EXPECT_EQ(Analytics("SetAccount"), std::vector<std::string>{R"(["9001"])"});
    EXPECT_EQ(Analytics("SetAccountName"), std::vector<std::string>{R"(["9001","Ann"])"});
    EXPECT_EQ(Analytics("SetGameServer"), std::vector<std::string>{R"(["9001","S12"])"});
    EXPECT_EQ(Analytics("SetLevel"), std::vector<std::string>{R"(["9001",35])"});
}

// Each row gives the value after the change and the step that led to it, so the old value is
// newValue - delta. No data type means that no report is expected.
TEST_F(SDKReportsTest, LevelAndVipRiseRows) {
    struct Case {
        const char* what;
        std::uint32_t index;
        std::int64_t newValue, delta;
        std::optional<std::string> dataType, level;
    };
    const Case cases[] = {
        {"first level sync 0 to 35", 5, 35, 35, std::nullopt, std::nullopt},
        {"level 35 to 36", 5, 36, 1, "3", "36"},
        {"level 35 to 37 in one sync", 5, 37, 2, "3", "37"},
        {"level drop", 5, 34, -1, std::nullopt, std::nullopt},
        {"vip 0 to 1", 17, 1, 1, "8", "35"},
        {"vip drop", 17, 0, -1, std::nullopt, std::nullopt},
        {"other value", 6, 5000, 800, std::nullopt, std::nullopt},
    };
    SDKManager& sdk = SDKManager::Instance();
    sdk.OnPlyerLogin(42);
    sdk.OnRoleLogin();  // the analytics account the level reports attach to
    // Drops the level sent on entry, so the final check counts only what the rows caused.
    AnalyticsSink::Instance().Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each row, as the previous one may have left another level or VIP value
        // behind.
        values = {{1, 300}, {5, 35}, {6, 4200}, {17, 0}};
        values[c.index] = c.newValue;
        device->records.clear();
        sdk.OnValueChanged(c.index, c.delta, 0);
        if (!c.dataType) {
            EXPECT_TRUE(device->records.empty());
            continue;
        }
        ASSERT_EQ(device->records.size(), 1u);
        EXPECT_EQ(At(Last(), "data_type"), c.dataType);
        EXPECT_EQ(At(Last(), "role_level"), c.level);
        EXPECT_EQ(At(Last(), "role_levelup_time"), "1700000000");
        EXPECT_EQ(At(Last(), "role_create_time"), "42");
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "OnValueChanged PLAYER_VALUE_VIP_LEVEL,   curVipLevel:1,value:1"));
    // Two calls from seven rows: a jump of two levels is one report with the level reached, and a
    // VIP rise sends no level to analytics.
    EXPECT_EQ(Analytics("SetLevel"), (std::vector<std::string>{R"(["9001",36])", R"(["9001",37])"}));
}

// Starts each pay test with an account and a named role, which PayItem demands before it builds an
// order.
class SDKPayTest : public SDKReportsTest {
protected:
    void SetUp() override {
        SDKReportsTest::SetUp();
        SDKManager::Instance().OnSDKLoginGame("u7", "acct", "tok-pay");
        SDKManager::Instance().OnRoleLogin();
        // The role login has just sent an entry report and analytics calls; both are dropped so
        // that the tests see only what their payments cause.
        device->records.clear();
        AnalyticsSink::Instance().Clear();
        lua.DoString("paid = {} function onPay(r) paid[#paid + 1] = r end");
        fn = sdktest::GlobalFunction(lua, "onPay");
    }
    void Pay(const std::string& json) { SDKManager::Instance().Pay(json, fn); }

    // Declared before fn, so fn is destroyed first, while the state it refers to still exists.
    lua::LuaState lua;
    lua::LuaFunction fn;
};

// amount is a JSON number while count and ratio are strings, so one request covers both forms a
// member may take.
const char* kGoods =
    R"({"pay_type":"1","item_local_id":"7","id":"p7","amount":6,"desc":"gems","ratio":"10","type":%TYPE%,)"
    R"("count":"60","name":"Gems","cp_order":"CP-1","real_count":"60.5"})";

std::string Goods(const std::string& type, const std::string& amount = "6") {
    std::string s = kGoods;
    // 6 is the length of %TYPE%, and the 10 below that of "amount":6. The replacement is pasted in
    // as raw JSON, so a string value must bring its own quotes, as in "\"x\"".
    s.replace(s.find("%TYPE%"), 6, type);
    s.replace(s.find("\"amount\":6"), 10, "\"amount\":" + amount);
    return s;
}

TEST_F(SDKPayTest, GoodsOrderKeysAndTheQuantityRows) {
    struct Case {
        const char* type;
        const char* itemName;
        const char* itemCount;
    };
    // Type 1 sells by quantity, so the count goes into the name and the item count. Type 0 is one
    // item, and a type that isn't a number is treated as 0.
    for (const Case& c : {Case{"1", "60Gems", "60"}, Case{"0", "Gems", "1"}, Case{"\"x\"", "Gems", "1"}}) {
        SCOPED_TRACE(c.type);
        Pay(Goods(c.type));
        const SDKRecordFields r = Last();
        EXPECT_EQ(Keys(r), (std::vector<std::string>{"pay_type", "server_id", "server_name", "user_id", "session_id", "role_id",
                                                     "role_name", "role_level", "saved_balance", "item_id", "item_local_id",
                                                     "real_price", "item_desc", "ratio", "item_count", "coin_num", "item_name",
                                                     "vip_level", "bill_number", "cp_callback_url", "gift_id"}));
        EXPECT_EQ(At(r, "item_name"), c.itemName);
        EXPECT_EQ(At(r, "item_count"), c.itemCount);
        EXPECT_EQ(At(r, "coin_num"), "60");
        EXPECT_EQ(At(r, "item_id"), "p7");
        EXPECT_EQ(At(r, "real_price"), "6");
        EXPECT_EQ(At(r, "session_id"), "tok-pay");
        EXPECT_EQ(At(r, "cp_callback_url"), "http://pay.example/cb");
        EXPECT_EQ(At(r, "gift_id"), "");
    }
    const std::vector<std::string> charges = Analytics("ChargeRequest");
    ASSERT_EQ(charges.size(), 3u);
    // Price and real count are passed as doubles, hence 6.0 for an amount of 6; the last argument
    // is the channel name.
    EXPECT_EQ(charges[0], R"(["CP-1","60Gems",6.0,"CNY",60.5,"official"])");
}

TEST_F(SDKPayTest, ExtraPayTypesSendOnlyTheAccountKeysAndNoCharge) {
    for (const char* type : {"3", "4"}) {
        // The request holds nothing but the type. For these two types the other members are never
        // looked up, so leaving them out must not throw.
        Pay(std::string(R"({"pay_type":")") + type + "\"}");
        EXPECT_EQ(Keys(Last()), (std::vector<std::string>{"pay_type", "server_id", "server_name", "user_id", "session_id",
                                                          "role_id", "role_name", "role_level", "saved_balance"}));
    }
    EXPECT_TRUE(Analytics("ChargeRequest").empty());
}

TEST_F(SDKPayTest, PriceTextsDebugPriceAndProductMapping) {
    // Amounts may be numbers or strings. They pass through a float and come out with seven
    // significant digits, so 12.50 loses its zero and 1234567.8 is rounded to 1234568.
    for (const auto& [amount, text] : std::vector<std::pair<std::string, std::string>>{
             {"6", "6"}, {"0.99", "0.99"}, {"\"12.50\"", "12.5"}, {"648", "648"}, {"1234567.8", "1234568"}}) {
        Pay(Goods("0", amount));
        EXPECT_EQ(At(Last(), "real_price"), text) << amount;
    }
    payDebug = true;
    Pay(Goods("0", "30"));
    EXPECT_EQ(At(Last(), "real_price"), "1") << "the debug price whatever the amount";
    payDebug = false;
    products = true;
    Pay(Goods("0"));
    EXPECT_EQ(At(Last(), "item_id"), "com.game.gem7") << "the configured product id; \"id\" is not read";
}

TEST_F(SDKPayTest, BadRequests) {
    struct Case {
        const char* what;
        std::string json;
        bool throws, priceLine, sent, charged;
    };
    std::string noRealCount = Goods("0");
    // Cuts out exactly the 20 characters of the member with its leading comma, and the one below
    // the 14 of the name with its trailing comma, so that the rest stays valid JSON.
    noRealCount.replace(noRealCount.find(R"(,"real_count":"60.5")"), 20, "");
    std::string noName = Goods("0");
    noName.replace(noName.find(R"("name":"Gems",)"), 14, "");
    // The last two rows show the order of the steps: the name is read before the device is called,
    // so nothing goes out, while the real count is read after it, so the order is sent but no
    // charge follows. A bad amount is logged and does not throw.
    const Case cases[] = {
        {"empty", "", false, false, false, false},
        {"null", "null", false, false, false, false},
        {"array", "[1]", true, false, false, false},
        {"no pay type", R"({"amount":1})", true, false, false, false},
        {"amount not a number", Goods("0", "\"abc\""), false, true, false, false},
        {"no name", noName, true, false, false, false},
        {"no real count", noRealCount, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->records.clear();
        AnalyticsSink::Instance().Clear();
        log.Clear();
        // Emptied first, so the equality below can only come from this row's Pay storing its
        // function, even when it throws.
        SDKManager::payCallback = lua::LuaFunction();
        if (c.throws) EXPECT_ANY_THROW(Pay(c.json));
        else EXPECT_NO_THROW(Pay(c.json));
        EXPECT_EQ(SDKManager::payCallback, fn) << "the new function is stored first";
        EXPECT_EQ(log.Contains(engine::LogType::Error, "商品价格获取失败，无法支付："), c.priceLine);
        EXPECT_EQ(!device->records.empty(), c.sent);
        EXPECT_EQ(!Analytics("ChargeRequest").empty(), c.charged);
    }
}

TEST_F(SDKPayTest, APayWithNoRoleNameIsRefused) {
    // Undoes the role login of the fixture's setup. The new bridge starts with no records, and
    // OnPlyerLogin then creates a role with a creation time but no name, which is the state under
    // test.
    SDKManager::ResetClassState();
    device = sdktest::InstallRecordingBridge();
    SDKManager::Instance().OnPlyerLogin(1);
    EXPECT_ANY_THROW(Pay(Goods("0")));
    EXPECT_TRUE(device->records.empty());
}

}  // namespace

// The publisher SDK's initialisation against the loopback service: the exact signed text and
// address, the reply's two values, the init event, and what a failed or partial reply leaves.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "sdk/store/CreateSign.h"
#include "sdk/store/PublisherPrefs.h"
#include "sdk/store/testing/StoreFixture.h"

namespace {

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::CreateSign;
using storetest::kAppKey;
using storetest::kClock;
using storetest::kServiceToken;

class StoreInitTest : public storetest::StoreFixture {};

TEST_F(StoreInitTest, TheInitRequestSignsItsQueryWithUnderscoreAndSendsItWithUnderscoreEquals) {
    MakeConnector(/*start=*/false);
    int raised = 0;
    BASDKConector::basdkInitSuccessEvent.Subscribe([&] { ++raised; });
    Frames(1);  // Start: the connector initialises the SDK
    const std::string query =
        std::string("viewwidth=800&viewheight=480&scalefactor=1&key=") + kAppKey +
        "&deviceid=0123456789abcdef0123456789abcdef&sdkversion=1.0.0.0&osname=Desktop&osversion=10.0&appversion=1.2.3"
        "&appurl=https://game.example.test&appplatformversion=10&devicename=Desktop&devicefirmwareversion="
        "&devicehardwareversion=&devicemanufacturer=&advertisingid=&tickcount=&isdebug=False&region=&language=zh-CN";
    const std::string sign = CreateSign::Sign(query + "&_" + kClock, std::string(kAppKey) + service.BaseUrl() + "/init");
    EXPECT_EQ(sdk->sign, sign);
    EXPECT_EQ(sdk->initUrl, service.BaseUrl() + "/init?" + query + "&_=" + kClock + "&sign=" + sign);
    EXPECT_EQ(BASDK::iAppKey, kAppKey);

    ASSERT_TRUE(RunUntil([] { return BASDKConector::sdkInitSuccess; }));
    EXPECT_TRUE(service.Refusals().empty());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(BASDK::Token, kServiceToken);
    ASSERT_TRUE(BASDK::storeUri.has_value());
    EXPECT_EQ(BASDK::storeUri->OriginalString(), service.BaseUrl() + "/store/pay");
    EXPECT_NE(sdk->initReply.find("<Init>"), std::string::npos);
    EXPECT_TRUE(Logged("BASDK init Sucessed"));
    // The key and the token stay out of the log.
    for (const auto& m : Messages()) {
        EXPECT_EQ(m.find(kAppKey), std::string::npos) << m;
        EXPECT_EQ(m.find(kServiceToken), std::string::npos) << m;
    }
}

// A clock that moves one tick each time the wall time is read.
class SteppingClock final : public base::Clock {
public:
    explicit SteppingClock(int64_t utcTicks) : ticks_(utcTicks) {}
    int64_t UtcNowTicks() const override { return ticks_++; }
    double MonotonicSeconds() const override { return 0.0; }
    base::TimeSpan LocalOffset(int64_t) const override { return base::TimeSpan(); }

private:
    mutable std::atomic<int64_t> ticks_;
};

TEST_F(StoreInitTest, TheSignedClockAndTheSentClockAreTwoReadings) {
    MakeConnector(/*start=*/false);
    base::ScopedClock stepping{std::make_shared<SteppingClock>(base::DateTime(2026, 12, 30, 12, 0, 0).Ticks())};
    sdk->InitGame();
    const std::size_t at = sdk->initUrl.find("&_=");
    const std::size_t end = sdk->initUrl.find("&sign=");
    ASSERT_NE(at, std::string::npos);
    const long long sent = std::stoll(sdk->initUrl.substr(at + 3, end - at - 3));
    const std::string query = sdk->initUrl.substr(sdk->initUrl.find('?') + 1, at - sdk->initUrl.find('?') - 1);
    const std::string key = std::string(kAppKey) + service.BaseUrl() + "/init";
    EXPECT_EQ(sdk->sign, CreateSign::Sign(query + "&_" + std::to_string(sent - 1), key));
    EXPECT_NE(sdk->sign, CreateSign::Sign(query + "&_" + std::to_string(sent), key));
}

TEST_F(StoreInitTest, UnconfiguredValuesLeaveTheirNamesEmptyAndNoHandlerIsNoError) {
    BASDK::SetConfiguration({kAppKey, "", "", "", ""});
    MakeConnector(/*start=*/false);
    BASDKConector::basdkInitSuccessEvent.Clear();
    Frames(1);
    EXPECT_NE(sdk->initUrl.find("&osversion=&appversion=&appurl=&appplatformversion=10&"), std::string::npos);
    EXPECT_NE(sdk->initUrl.find("&region=&language=&_="), std::string::npos);
    ASSERT_TRUE(RunUntil([] { return BASDK::storeUri.has_value(); }));
    EXPECT_FALSE(BASDKConector::sdkInitSuccess);  // no handler: nothing raised
}

TEST_F(StoreInitTest, ATransportErrorKeepsTheEarlierValuesAndRaisesNothing) {
    MakeConnector();
    ASSERT_TRUE(BASDKConector::sdkInitSuccess);
    int raised = 0;
    BASDKConector::basdkInitSuccessEvent.Subscribe([&] { ++raised; });
    service.Answer("/init", "<Init><Payment Url=\"https://elsewhere.test/\"/><Token Id=\"other\"/></Init>", 500);
    sdk->InitGame();
    ASSERT_TRUE(RunUntil([] { return BrightArcade::PendingRequests() == 0; }));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(BASDK::Token, kServiceToken);
    EXPECT_EQ(BASDK::storeUri->OriginalString(), service.BaseUrl() + "/store/pay");
}

TEST_F(StoreInitTest, TheSignInFlagIsRestoredFromThePreference) {
    MakeConnector(/*start=*/false);
    for (std::optional<int> stored : {std::optional<int>(), std::optional<int>(1), std::optional<int>(0)}) {
        if (stored)
            engine::PlayerPrefs::SetInt(BrightArcade::PublisherPrefs::kIsSignInSuccess, *stored);
        else
            engine::PlayerPrefs::DeleteKey(BrightArcade::PublisherPrefs::kIsSignInSuccess);
        sdk->IsSignInSuccess = 7;
        sdk->InitGame();
        EXPECT_EQ(sdk->IsSignInSuccess, stored.value_or(0));
    }
}

TEST(ParseInitializeTest, ReadsTheTwoValuesAndStopsAtTheFirstMissingPiece) {
    struct Case {
        const char* name;
        const char* reply;
        bool throws;
        const char* storeUri;  // after the call
        const char* token;
    } cases[] = {
        {"both", "<Init><Payment Url=\"https://pay.test/store?x=1\"/><Token Id=\"T1\"/></Init>", false, "https://pay.test/store?x=1", "T1"},
        {"any root name", "<Whatever><Token Id=\"T2\"/><Payment Url=\"https://pay.test/b\"/></Whatever>", false, "https://pay.test/b", "T2"},
        {"first child of each name", "<R><Payment Url=\"https://a.test/\"/><Payment Url=\"https://b.test/\"/><Token Id=\"A\"/><Token Id=\"B\"/></R>", false, "https://a.test/", "A"},
        {"payment but no token", "<R><Payment Url=\"https://new.test/\"/></R>", true, "https://new.test/", "old"},
        {"token without id", "<R><Payment Url=\"https://new.test/\"/><Token/></R>", true, "https://new.test/", "old"},
        {"no payment", "<R><Token Id=\"T3\"/></R>", true, "https://old.test/", "old"},
        {"url not absolute", "<R><Payment Url=\"/store/pay\"/><Token Id=\"T4\"/></R>", true, "https://old.test/", "old"},
        {"not XML", "<R><Payment", true, "https://old.test/", "old"},
        {"payment in a grandchild", "<R><X><Payment Url=\"https://deep.test/\"/></X><Token Id=\"T5\"/></R>", true, "https://old.test/", "old"},
    };
    for (const auto& c : cases) {
        BASDK::storeUri = BrightArcade::AbsoluteUri::Parse("https://old.test/");
        BASDK::Token = "old";
        BASDK sdk;
        if (c.throws)
            EXPECT_ANY_THROW(sdk.ParseInitialize(c.reply)) << c.name;
        else
            EXPECT_NO_THROW(sdk.ParseInitialize(c.reply)) << c.name;
        EXPECT_EQ(BASDK::storeUri->OriginalString(), c.storeUri) << c.name;
        EXPECT_EQ(BASDK::Token, c.token) << c.name;
    }
    BASDK::ResetClassState();
}

}  // namespace

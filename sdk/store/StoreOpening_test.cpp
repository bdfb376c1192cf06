// The purchase address of the store page, the two ways a store opens, and the rating requests.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/store/PayChannel.h"
#include "sdk/store/StoreRecords.h"
#include "sdk/store/testing/StoreFixture.h"

namespace {

using BrightArcade::AbsoluteUri;
using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::PayMethodMode;
using BrightArcade::StoreNavigationCommand;
using BrightArcade::StorePayments;
using storetest::kClock;

StoreNavigationCommand Command(std::optional<std::string> comment, std::optional<std::string> callback,
                               std::optional<std::string> goodsKey, int count, bool openStorePay = false) {
    StoreNavigationCommand command;
    command.Comment = std::move(comment);
    command.CallbackId = std::move(callback);
    command.DigitalGoodsKey = std::move(goodsKey);
    command._DigitalGoodsCount = count;  // the public field holds what the setter refuses
    command.OpenStorePay = openStorePay;
    return command;
}

const PayMethodMode kMethod{"Card", "", "W", "CN", "card"};

TEST(AppendCommandTest, BuildsThePurchaseAddressByTheSeparatorRules) {
    base::ScopedClock frozen{std::make_shared<base::FakeClock>(base::DateTime(2026, 12, 30, 12, 0, 0), base::TimeSpan(8, 0, 0))};
    BASDK::Token = "TK";
    const std::string tail = std::string("Sign=") + kClock + "&paymenttype=W&paymentcode=card&paymentcountry=CN";
    struct Case {
        const char* name;
        const char* store;
        StoreNavigationCommand command;
        std::string address;
    } cases[] = {
        {"everything", "https://s.test/pay", Command("c1", "cb1", "gk", 2),
         "https://s.test/pay?comment=c1&callback=cb1&token=TK&" + tail + "&goodskey=gk&goodsnum=2"},
        {"empty callback", "https://s.test/pay", Command("c1", "", "gk", 2),
         "https://s.test/pay?comment=c1&token=TK&" + tail + "&goodskey=gk&goodsnum=2"},
        {"no comment, no callback", "https://s.test/pay", Command(std::nullopt, std::nullopt, "gk", 1),
         "https://s.test/pay?token=TK&" + tail + "&goodskey=gk&goodsnum=1"},
        {"no comment, a callback", "https://s.test/pay", Command(std::nullopt, "cb", "gk", 1),
         "https://s.test/pay?&callback=cb&token=TK&" + tail + "&goodskey=gk&goodsnum=1"},
        {"empty comment counts", "https://s.test/pay", Command("", std::nullopt, std::nullopt, 1),
         "https://s.test/pay?comment=&token=TK&" + tail},
        {"store with a query", "https://s.test/pay?shop=3", Command("c", std::nullopt, std::nullopt, 1),
         "https://s.test/pay?shop=3&comment=c&token=TK&" + tail},
        {"store query only \"?\"", "https://s.test/pay?", Command(std::nullopt, std::nullopt, std::nullopt, 1),
         "https://s.test/pay?token=TK&" + tail},
        {"empty goods key", "https://s.test/pay", Command(std::nullopt, std::nullopt, "", 5), "https://s.test/pay?token=TK&" + tail},
        {"count 0", "https://s.test/pay", Command(std::nullopt, std::nullopt, "gk", 0), "https://s.test/pay?token=TK&" + tail},
        {"count below 0", "https://s.test/pay", Command(std::nullopt, std::nullopt, "gk", -3), "https://s.test/pay?token=TK&" + tail},
        {"escaping: space, percent, UTF-8; & and = kept", "https://s.test/pay", Command("a b%&c=d", "x y", "金币 60", 1),
         "https://s.test/pay?comment=a%20b%25&c=d&callback=x%20y&token=TK&" + tail + "&goodskey=%E9%87%91%E5%B8%81%2060&goodsnum=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BASDK::AppendCommand(AbsoluteUri::Parse(c.store), c.command, kMethod).OriginalString(), c.address) << c.name;
    BASDK::ResetClassState();
}

class StoreOpeningTest : public storetest::StoreFixture {};

TEST_F(StoreOpeningTest, OpenStoreGoesToTheBrowserOrToThePlatformStoreByCommandAndType) {
    MakeConnector();
    service.ClearTargets();
    struct Case {
        bool openStorePay;
        const char* type;
        bool browser;
    } cases[] = {{false, "W", true}, {false, "S", false}, {true, "W", false}, {true, "S", false}};
    for (const auto& c : cases) {
        engine::Application::ClearOpenedURLs();
        service.ClearTargets();
        const StoreNavigationCommand command = Command("c", std::nullopt, "gk", 1, c.openStorePay);
        PayMethodMode method = kMethod;
        method.PaymentType = c.type;
        sdk->OpenStore(&command, method);
        EXPECT_EQ(engine::Application::openedURLs().size(), c.browser ? 1u : 0u) << c.openStorePay << c.type;
        // The platform store path fetches the publisher's order at once (blocking).
        EXPECT_EQ(service.Targets().size(), c.browser ? 0u : 1u) << c.openStorePay << c.type;
        if (!c.browser) {
            EXPECT_EQ(service.Targets()[0].rfind("/store/pay?comment=c&token=st-store-77&Sign=", 0), 0u);
        }
    }
    EXPECT_THROW(sdk->OpenStore(nullptr, kMethod), std::invalid_argument);
}

TEST_F(StoreOpeningTest, NothingOpensWithoutAStoreAddressOrWhileAStorePurchaseRuns) {
    MakeConnector(/*start=*/false);
    const StoreNavigationCommand web = Command("c", std::nullopt, "gk", 1);
    sdk->OpenStore(&web, kMethod);
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    BASDK::storeUri = AbsoluteUri::Parse(service.BaseUrl() + "/store/pay");
    StorePayments::isBuyEnd = false;
    const StoreNavigationCommand store = Command("c", std::nullopt, "gk", 1, true);
    sdk->OpenStore(&store, kMethod);
    EXPECT_TRUE(service.Targets().empty());
}

TEST_F(StoreOpeningTest, RatingRequestsAreSignedAndOnlyASuccessfulReviewIsReported) {
    MakeConnector(/*start=*/false);
    EXPECT_FALSE(sdk->IsRatingReview());  // no service token yet
    sdk->ShowRatingReview();
    EXPECT_EQ(library.Calls("ShowRatingReview"), 0);
    Frames(1);
    ASSERT_TRUE(RunUntil([] { return BrightArcade::PendingRequests() == 0 && BASDK::storeUri.has_value(); }));
    service.ClearTargets();

    // Signed in nobody: empty token and customer key values, still signed and accepted.
    EXPECT_TRUE(sdk->IsRatingReview());
    ASSERT_TRUE(RunUntil([] { return BrightArcade::PendingRequests() == 0; }));
    ASSERT_EQ(service.Targets().size(), 1u);
    EXPECT_EQ(service.Targets()[0].rfind("/user/isRatingReview?token=&appkey=ak-store-5d1&customerkey=&sign=", 0), 0u);
    EXPECT_TRUE(Logged("RequestRating!!!<?xml"));

    BASDKConector::UserId = "u7";
    BASDKConector::Token = "ut7";
    struct Case {
        const char* result;  // null: the library answers a null pointer
        std::size_t sent;
        const char* logged;
    } cases[] = {{"success", 1, "评价成功"}, {"cancelled by user", 0, "评价失败:cancelled by user"}, {"", 0, nullptr}, {nullptr, 0, nullptr}};
    for (const auto& c : cases) {
        service.ClearTargets();
        log.Clear();
        library.RatingResult(c.result);
        sdk->ShowRatingReview();
        ASSERT_TRUE(RunUntil([] { return BrightArcade::PendingRequests() == 0; }));
        EXPECT_EQ(service.Targets().size(), c.sent) << (c.result ? c.result : "null");
        if (c.sent) {
            EXPECT_EQ(service.Targets()[0].rfind("/user/ratingReview?token=ut7&appkey=ak-store-5d1&customerkey=u7&sign=", 0), 0u);
        }
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        EXPECT_TRUE(Logged("RatingResult:>>"));
    }
    EXPECT_TRUE(service.Refusals().empty());
}

}  // namespace

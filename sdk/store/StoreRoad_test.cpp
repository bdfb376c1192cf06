// The store edition's purchase road end to end over both stand-ins: the SDK's initialisation, a
// direct payment, the publisher's order, the store purchase, the polls, the fulfilment and a
// paid-order report the publisher accepts; nothing secret on the log.
#include <gtest/gtest.h>

#include <string>

#include "base/Crypto.h"
#include "engine/core/Time.h"
#include "sdk/store/testing/StoreFixture.h"

namespace {

using BrightArcade::BASDKConector;
using BrightArcade::StorePayments;

class StoreRoadTest : public storetest::StoreFixture {};

TEST_F(StoreRoadTest, InitDirectPaymentOrderPurchasePollsFulfilmentReport) {
    engine::Time::SetMaximumDeltaTime(2.0f);
    service.SetOrderValues("6.00", "CNY", "60 金币");
    MakeConnector();
    ASSERT_TRUE(BASDKConector::sdkInitSuccess);
    library.PurchaseOutcome("Succeeded", 1);  // the first poll finds nothing yet
    library.ReportOutcome("Succeeded", 1);  // nor the first read after the fulfilment starts

    connector->Payment("gems60", "PROD60", /*direct=*/true, 1, "road", "5e0c7a7e-3d1b-4a55-9d0f-8f1e2c3b4a59");
    ASSERT_EQ(service.Orders().size(), 1u);  // fetched at once, blocking
    EXPECT_FALSE(StorePayments::isBuyEnd);
    EXPECT_EQ(library.LastPurchase(), "PROD60|60 金币|");

    int frames = 0;
    while (!StorePayments::isBuyEnd && frames < 30) {
        Frames(1, 1.0f);
        library.Drain();
        ++frames;
    }
    // Polls at 3 s (nothing yet), 6 s (paid; the fulfilment starts, no outcome in the same poll)
    // and 9 s (fulfilled, reported).
    EXPECT_EQ(frames, 9);
    const auto order = service.Orders()[0];
    EXPECT_TRUE(order.reported);
    EXPECT_FALSE(order.cancelled);
    EXPECT_EQ(order.goodsKey, "gems60");
    EXPECT_EQ(order.transactionId, "PROD60");
    EXPECT_TRUE(service.Refusals().empty());
    EXPECT_EQ(library.LastFulfillment().rfind("PROD60|1|", 0), 0u);
    EXPECT_TRUE(Logged("PayResultSuccess"));
    EXPECT_TRUE(Logged("<notify Result=\"success\""));

    // The app key, the service token, the order's secret and the report's signature stay out of
    // the log.
    const std::string secretDigest = base::ToHex(base::Md5(order.secret));
    for (const auto& m : Messages())
        for (const std::string& secret : {std::string(storetest::kAppKey), std::string(storetest::kServiceToken), order.secret, secretDigest})
            EXPECT_EQ(m.find(secret), std::string::npos) << m;
    for (const auto& target : service.Targets()) {
        const std::size_t at = target.find("&sign=");
        if (at == std::string::npos) continue;
        const std::string sign = target.substr(at + 6);
        for (const auto& m : Messages()) EXPECT_EQ(m.find(sign), std::string::npos) << m;
    }
}

}  // namespace

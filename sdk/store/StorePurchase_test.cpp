// The store bridge over the native store stand-in and the connector's purchase polling: the
// refusal while busy, a missing library, the poll schedule and what every outcome leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/core/Time.h"
#include "sdk/store/StoreRecords.h"
#include "sdk/store/testing/StoreFixture.h"

namespace {

using BrightArcade::BASDKConector;
using BrightArcade::StoreNotSupported;
using BrightArcade::StorePayments;
using BrightArcade::StorePurchaseOrderInfo;

StorePurchaseOrderInfo Order(const std::string& product) {
    StorePurchaseOrderInfo order;
    order.productId = product;
    order.description = "gems";
    order.returnUrl = "";
    return order;
}

// Adds a frame-by-frame record of polls to the shared fixture. The tests read the bridge's static
// state directly, so they see each change as soon as a call returns.
class StorePurchaseTest : public storetest::StoreFixture {
protected:
    // Polls at the frames where `GetPurchaseResult` was called, over `frames` frames of `seconds`.
    std::vector<int> PollFrames(int frames, float seconds) {
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            // The count is taken before each step, so a poll is credited to the frame that made
            // it. Frames are numbered from 1, and a frame with several polls would still be listed
            // once.
            const int before = library.Calls("GetPurchaseResult");
            Frames(1, seconds);
            if (library.Calls("GetPurchaseResult") != before) at.push_back(i);
        }
        return at;
    }
};

TEST_F(StorePurchaseTest, PurchaseRefusesWhileBusyAndTheThirdTextIsEmpty) {
    ASSERT_EQ(StorePayments::Purchase(Order("P1")), "");
    EXPECT_TRUE(StorePayments::timeBegin && StorePayments::purchasePending);
    EXPECT_FALSE(StorePayments::isBuyEnd);
    EXPECT_EQ(library.LastPurchase(), "P1|gems|");
    // An accepted order answers with an empty text, a refused one with no value at all. The
    // refusal must come before anything is stored or called: the library count stays 1 and P1
    // remains the current order.
    EXPECT_EQ(StorePayments::Purchase(Order("P2")), std::nullopt);
    EXPECT_EQ(library.Calls("PurchaseConsumable"), 1);
    EXPECT_EQ(StorePayments::msOrderInfo->productId, "P1");
}

TEST_F(StorePurchaseTest, WithoutTheLibraryNothingChangesAndTheNextCallLooksAgain) {
    base::testing::TempDir empty;
    StorePayments::SetNativeLibraryFolder(empty.path().string());
    // The flags checked next still have their idle values, so the library has to be found before
    // the order is kept or the purchase marked as begun. Otherwise a failed call would leave the
    // bridge busy and later orders refused.
    EXPECT_THROW(StorePayments::Purchase(Order("P1")), StoreNotSupported);
    EXPECT_TRUE(StorePayments::isBuyEnd);
    EXPECT_FALSE(StorePayments::timeBegin || StorePayments::purchasePending);
    EXPECT_FALSE(StorePayments::msOrderInfo.has_value());
    // The connector's purchase logs the failure and stays idle.
    BASDKConector::msGoodsKeys = {{{"gk", "P1"}}};
    StorePurchaseOrderInfo order = Order("gk");
    EXPECT_NO_THROW(BASDKConector::StorePurchase(order));
    EXPECT_TRUE(StorePayments::isBuyEnd);
    // The library arrives: the same call finds it.
    StorePayments::SetNativeLibraryFolder(ORBIT_CL_DIR);
    EXPECT_EQ(StorePayments::Purchase(Order("P1")), "");
    EXPECT_FALSE(StorePayments::isBuyEnd);
}

TEST_F(StorePurchaseTest, NullReturnsReadAsAbsent) {
    library.NullReturns(true);
    library.PurchaseOutcome("Succeeded", 5);
    ASSERT_EQ(StorePayments::Purchase(Order("P1")), "");
    library.Drain();
    // With null returns on, the bridge must turn a null pointer into an absent value and not build
    // a string from it.
    EXPECT_EQ(StorePayments::GetPurchaseResult(), std::nullopt);
    library.RatingResult(nullptr);
    EXPECT_EQ(StorePayments::GetRatingResult(), std::nullopt);
}

TEST_F(StorePurchaseTest, PollsComeEveryTimeColdWithTheTimerRestartedAndNeverWhileIdle) {
    engine::Time::SetMaximumDeltaTime(2.0f);  // frames of whole seconds
    MakeConnector(/*start=*/false);
    Frames(20, 1.0f);
    EXPECT_EQ(library.AllCalls(), 0);  // idle: not one library call
    library.PurchaseOutcome(nullptr);  // the result never arrives
    ASSERT_EQ(StorePayments::Purchase(Order("P1")), "");
    EXPECT_EQ(PollFrames(9, 1.0f), (std::vector<int>{3, 6, 9}));
    // The interval is 3 s. With frames of 2 s the timer reads 2, then 4, polls and goes back to 0,
    // which gives every second frame. Carrying the extra second over would poll at frames 2, 3, 5,
    // 6 and 8 instead.
    EXPECT_EQ(PollFrames(8, 2.0f), (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(connector->pollTimer(), 0.0f);
    // Still waiting: a second order does not start a purchase.
    BASDKConector::msGoodsKeys = {{{"gk2", "P2"}}};
    BASDKConector::StorePurchase(Order("gk2"));
    EXPECT_EQ(library.Calls("PurchaseConsumable"), 1);
    EXPECT_EQ(StorePayments::msOrderInfo->productId, "P1");
}

// One connector serves all rows, so each row must end idle or the next row's purchase would be
// refused. Fulfilment follows both "Succeeded" and "AlreadyPurchased"; other purchase outcomes
// fetch the return address. A failed fulfilment does neither: no paid-order report and no cancel.
TEST_F(StorePurchaseTest, EveryOutcomeEndsIdleByItsRow) {
    struct Case {
        const char* purchase;
        const char* report;  // null: not reached
        bool fulfilled, reported, cancelled;
        std::vector<std::string> logged;
    } cases[] = {
        {"Succeeded", "Succeeded", true, true, false, {"Step_1:支付成功", "Step_2:支付完成,可以开始下次支付", "PayResultSuccess"}},
        {"AlreadyPurchased", "Succeeded", true, true, false, {"Step_1:已经支付过，支付成功", "Step_1:已经购买过，无法继续购买", "PayResultSuccess"}},
        {"Succeeded", "InsufficentQuantity", true, false, false, {"Step_2:商店剩余数量不足，报告失败"}},
        {"Succeeded", "NetworkError", true, false, false, {"Step_2:网络错误"}},
        {"Succeeded", "ServerError", true, false, false, {"Step_2:商店支付服务错误"}},
        {"Succeeded", "Mystery", true, false, false, {"Step_2:商店支付未知错误:Mystery"}},
        {"NotPurchased", nullptr, false, false, true, {"Step_1:没有购买", "User Cancel Pay"}},
        {"NetworkError", nullptr, false, false, true, {"Step_1:网络错误"}},
        {"ServerError", nullptr, false, false, true, {"Step_1:商店支付服务错误"}},
        {"Odd", nullptr, false, false, true, {"Step_1:商店支付未知错误:Odd"}},
    };
    MakeConnector();
    BASDKConector::msGoodsKeys = {{{"gk", "PROD9"}}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.purchase) + "/" + (c.report ? c.report : "-");
        // Calls, log and requested targets are cleared for each row, because the checks below
        // expect exact counts.
        library.Reset();
        log.Clear();
        service.ClearTargets();
        library.PurchaseOutcome(c.purchase, 1);
        if (c.report) library.ReportOutcome(c.report, 1);
        StorePurchaseOrderInfo order = Order("PROD9");
        order.returnUrl = service.BaseUrl() + "/cancel";
        order.notifyUrl = service.BaseUrl() + "/notify";
        ASSERT_EQ(StorePayments::Purchase(order), "") << name;
        library.Drain();
        // Polls are called directly, without the timer. The longest rows need three: nothing yet,
        // paid with the fulfilment started, then the fulfilment's outcome. The bound of four ends
        // the loop even when a row never becomes idle.
        for (int i = 0; i < 4 && !StorePayments::isBuyEnd; ++i) {
            connector->PollStorePurchase();
            library.Drain();
        }
        EXPECT_TRUE(StorePayments::isBuyEnd) << name;
        EXPECT_FALSE(StorePayments::timeBegin || StorePayments::purchasePending || StorePayments::reportPending) << name;
        EXPECT_EQ(library.Calls("ReportConsumableFulfillment"), c.fulfilled ? 1 : 0) << name;
        if (c.fulfilled) {
            // Searching backwards from position 0 makes this a starts-with test: product and
            // quantity are fixed, the text after the second bar is left open.
            EXPECT_EQ(library.LastFulfillment().rfind("PROD9|1|", 0), 0u) << name;
        }
        int notified = 0, cancelled = 0;
        for (const auto& t : service.Targets()) {
            // The paid report carries a query, so only its start is compared; the cancel address
            // must be requested exactly as given.
            notified += t.rfind("/notify?", 0) == 0;
            cancelled += t == "/cancel";
        }
        EXPECT_EQ(notified, c.reported ? 1 : 0) << name;
        EXPECT_EQ(cancelled, c.cancelled ? 1 : 0) << name;
        for (const auto& line : c.logged) EXPECT_TRUE(Logged(line)) << name << ": " << line;
        // Results are reset once read.
        EXPECT_EQ(library.Calls("ResetPurchaseResult"), 1) << name;
        EXPECT_EQ(library.Calls("ResetReportResult"), c.fulfilled ? 1 : 0) << name;
    }
}

}  // namespace

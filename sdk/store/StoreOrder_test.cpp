// The publisher's order reply, the paid-order report's signature and address, and the blocking
// page fetch on the loopback services.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/Crypto.h"
#include "sdk/store/StoreRecords.h"
#include "sdk/store/testing/StoreFixture.h"
#include "tools/devserver/https/UntrustedServer.h"

namespace {

using BrightArcade::BASDK;
using BrightArcade::BASDKConector;
using BrightArcade::StorePayments;
using BrightArcade::StorePurchaseOrderInfo;

class StoreOrderTest : public storetest::StoreFixture {
protected:
    // An order reply with the fields given (a null value leaves the element out).
    static std::string Reply(const char* result, const char* secret, const char* error = nullptr) {
        std::string xml = std::string("<storeorder><xmlResult>") + result + "</xmlResult>";
        if (error) xml += std::string("<xmlErrorMsg>") + error + "</xmlErrorMsg>";
        xml += "<productId> gk </productId><orderKey>ok1</orderKey><amount>6.00</amount><currencyCode>CNY</currencyCode>"
               "<description>60 gems</description><notifyUrl>https://n.test/notify</notifyUrl><returnUrl>https://n.test/ret</returnUrl>";
        if (secret) xml += std::string("<secretKey>") + secret + "</secretKey>";
        return xml + "</storeorder>";
    }
};

TEST_F(StoreOrderTest, AnOrderReplyStartsAPurchaseOnlyWhenAcceptedAndCarryingASecret) {
    MakeConnector(/*start=*/false);
    struct Case {
        const char* name;
        std::string reply;
        bool purchases;
        const char* logged;  // null: none of the failure lines
    } cases[] = {
        {"accepted, result with spaces", Reply(" success ", "s3cr3t"), true, "orderInfo.productId:gkorderInfo.orderKeyok1"},
        {"refused", Reply("fail", "s3cr3t", " no stock "), false, "创建订单失败.Error:: no stock "},
        {"no secret element", Reply("success", nullptr), false, "Fail:can't get orderInfo!!"},
        {"empty secret", Reply("success", ""), false, nullptr},
    };
    for (const auto& c : cases) {
        StorePayments::ResetClassState();
        StorePayments::SetNativeLibraryFolder(ORBIT_CL_DIR);
        BASDKConector::msGoodsKeys = {{{"gk", "PROD9"}}};
        log.Clear();
        sdk->ParseMSOrderXml(c.reply);
        EXPECT_EQ(StorePayments::timeBegin, c.purchases) << c.name;
        if (c.purchases) {
            EXPECT_EQ(StorePayments::msOrderInfo->productId, "PROD9") << c.name;  // the store's product id by now
            EXPECT_EQ(library.LastPurchase(), "PROD9|60 gems|") << c.name;
        }
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.name;
        }
        EXPECT_FALSE(Logged("s3cr3t")) << c.name;  // the order's secret is logged nowhere
        if (!c.logged) {
            EXPECT_FALSE(Logged("Fail:")) << c.name;
            EXPECT_FALSE(Logged("Error::")) << c.name;
        }
    }
    for (const char* bad : {"<other><xmlResult>success</xmlResult></other>", "<storeorder/>", "not xml"})
        EXPECT_ANY_THROW(sdk->ParseMSOrderXml(bad)) << bad;
}

TEST_F(StoreOrderTest, TheReportIsSignedWithTheOrdersSecretAndLogsItsSignatureMasked) {
    MakeConnector();
    StorePurchaseOrderInfo order;
    order.productId = "PROD9";
    order.orderKey = "ok1";
    order.amount = "6.00";
    order.currencyCode = "CNY";
    order.description = "60 金币 pack";
    order.notifyUrl = service.BaseUrl() + "/store/notify";
    order.secretKey = "k3y";
    const std::string digest = base::ToHex(base::Md5(std::string("k3y")));
    EXPECT_EQ(BASDK::ReportSignedText(order), "storeorder|6.00|CNY|PROD9|Succeeded|" + digest);
    const std::string sign = base::ToHex(base::Md5(BASDK::ReportSignedText(order)));
    EXPECT_EQ(sign.size(), 32u);
    EXPECT_EQ(BASDK::ReportAddress(order), service.BaseUrl() + "/store/notify?orderkey=ok1&transactionid=PROD9&amount=6.00"
                                                               "&description=60%20%E9%87%91%E5%B8%81%20pack&currencycode=CNY"
                                                               "&status=Succeeded&version=v1&sign=" + sign);
    sdk->MSPurchaseSendReport(order);
    EXPECT_TRUE(Logged("md5Sign:::"));
    EXPECT_TRUE(Logged("MSPurchaseSendReport>>ur::"));
    EXPECT_TRUE(Logged("MSPurchaseSendReport>>www::"));
    for (const auto& m : Messages()) {
        EXPECT_EQ(m.find(sign), std::string::npos) << m;
        EXPECT_EQ(m.find(digest), std::string::npos) << m;
    }
    // An empty notify address: the report address starts with "?orderkey=", the fetch fails.
    order.notifyUrl = "";
    EXPECT_EQ(BASDK::ReportAddress(order).rfind("?orderkey=ok1&", 0), 0u);
    log.Clear();
    testing::internal::CaptureStdout();
    sdk->MSPurchaseSendReport(order);
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    EXPECT_TRUE(Logged("MSPurchaseSendReport>>www::"));
}

TEST_F(StoreOrderTest, GetPageAnswersTheBodyOrEmptyTextOnEveryFailure) {
    service.Answer("/page", "\xEF\xBB\xBFhello 世界");
    EXPECT_EQ(BASDK::GetPage(service.BaseUrl() + "/page"), "hello 世界");
    devserver::UntrustedServer untrusted;
    struct Case {
        const char* name;
        std::string address;
    } cases[] = {
        {"404", service.BaseUrl() + "/missing"},
        {"500 with a body", service.BaseUrl() + "/error"},
        {"untrusted certificate", untrusted.BaseUrl() + "/page"},
        {"not an address", "not a uri"},
        {"no host", "https:///page"},
        {"refused connection", "https://127.0.0.1:1/page"},
    };
    service.Answer("/error", "<Error/>", 500);
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(BASDK::GetPage(c.address), "") << c.name;
        EXPECT_FALSE(testing::internal::GetCapturedStdout().empty()) << c.name;
    }
    EXPECT_EQ(untrusted.Served(), 0);
}

TEST_F(StoreOrderTest, ACancelRequestsTheReturnAddress) {
    MakeConnector();
    StorePurchaseOrderInfo order;
    order.returnUrl = service.BaseUrl() + "/cancel?orderkey=ok1";
    service.Answer("/cancel", "cancelled");
    service.ClearTargets();
    sdk->MSPaymentCanle(order);
    ASSERT_EQ(service.Targets().size(), 1u);
    EXPECT_EQ(service.Targets()[0], "/cancel?orderkey=ok1");
    EXPECT_TRUE(Logged("cancelled"));
}

}  // namespace

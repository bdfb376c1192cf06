// The publisher's order for a platform store purchase, the paid-order report, the cancellation
// and the blocking page fetch they go through.
#include <curl/curl.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "base/Crypto.h"
#include "base/Format.h"
#include "base/Xml.h"
#include "core/DebugLog.h"
#include "data/ZipHelper.h"
#include "engine/web/WebRequest.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/PublisherWeb.h"
#include "sdk/store/StoreRecords.h"

namespace BrightArcade {

namespace {

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// A report signature stays out of the log: only its length shows that one was made.
std::string Masked(const std::string& secret) { return base::Format("<{0} characters>", secret.size()); }

std::string Md5HexOf(const std::string& text) {
    const base::Bytes digest = base::Md5(text);
    return BASDK::byteToHexStr(std::span<const std::uint8_t>(digest));
}

}  // namespace

std::string BASDK::GetPage(const std::string& address) {
    try {
        (void)AbsoluteUri::Parse(address);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return {};
    }
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(initialised ? curl_easy_init() : nullptr, &curl_easy_cleanup);
    if (!curl) {
        std::printf("page fetch: no HTTP client\n");
        return {};
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"), &curl_slist_free_all);
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");  // a cookie store of this request only
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(PageConnectTimeout()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(PageTimeout()));
    const std::string ca = engine::WebRequest::TrustedCaFile();
    if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        std::printf("%s\n", error[0] != '\0' ? error : curl_easy_strerror(code));
        std::fflush(stdout);
        return {};
    }
    // A leading byte-order mark is not part of the text.
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) body.erase(0, 3);
    return body;
}

void BASDK::GetMSOrderResult(const std::string& purchaseAddress, const std::string& comment) {
    (void)comment;
    const std::string reply = GetPage(purchaseAddress);
    if (reply.empty()) {
        DebugLog::Log("获取商店订单xml失败!");
        return;
    }
    ParseMSOrderXml(reply);
}

void BASDK::ParseMSOrderXml(std::string_view reply) {
    const base::XmlDocument doc = base::XmlDocument::Parse(reply);
    const base::XmlElement root = doc.Root();
    if (!root || root.Name() != "storeorder") throw std::runtime_error("order reply: no storeorder root");
    const base::XmlElement resultElement = root.Child("xmlResult");
    if (!resultElement) throw std::runtime_error("order reply: no xmlResult");
    const std::string result = TrimmedText(resultElement);
    DebugLog::Log("{0}", result);
    if (result != "success") {
        const base::XmlElement message = root.Child("xmlErrorMsg");
        DebugLog::Log("创建订单失败.Error::{0}", message ? InnerText(message) : std::string());
        return;
    }
    StorePurchaseOrderInfo order;
    struct Field {
        const char* name;
        std::optional<std::string> StorePurchaseOrderInfo::*member;
    };
    static constexpr Field kFields[] = {
        {"productId", &StorePurchaseOrderInfo::productId}, {"orderKey", &StorePurchaseOrderInfo::orderKey},
        {"amount", &StorePurchaseOrderInfo::amount},       {"currencyCode", &StorePurchaseOrderInfo::currencyCode},
        {"description", &StorePurchaseOrderInfo::description}, {"notifyUrl", &StorePurchaseOrderInfo::notifyUrl},
        {"returnUrl", &StorePurchaseOrderInfo::returnUrl}, {"secretKey", &StorePurchaseOrderInfo::secretKey},
    };
    bool complete = true;
    for (const Field& field : kFields) {
        const base::XmlElement element = root.Child(field.name);
        if (!element) {
            complete = false;
            break;
        }
        order.*field.member = TrimmedText(element);
    }
    if (complete) {
        DebugLog::Log("orderInfo.productId:{0}orderInfo.orderKey{1}", order.productId.value_or(""), order.orderKey.value_or(""));
    } else {
        DebugLog::Log("Fail:can't get orderInfo!!");
    }
    if (order.secretKey && !order.secretKey->empty()) BASDKConector::StorePurchase(order);
}

std::string BASDK::ReportSignedText(const StorePurchaseOrderInfo& order) {
    return "storeorder|" + order.amount.value_or("") + "|" + order.currencyCode.value_or("") + "|" +
           order.productId.value_or("") + "|Succeeded|" + Md5HexOf(order.secretKey.value_or(""));
}

std::string BASDK::ReportAddress(const StorePurchaseOrderInfo& order) {
    return order.notifyUrl.value_or("") + "?orderkey=" + order.orderKey.value_or("") + "&transactionid=" +
           order.productId.value_or("") + "&amount=" + order.amount.value_or("") + "&description=" +
           URLEncoder::Encode(order.description.value_or("")) + "&currencycode=" + order.currencyCode.value_or("") +
           "&status=Succeeded&version=v1&sign=" + Md5HexOf(ReportSignedText(order));
}

void BASDK::MSPurchaseSendReport(const StorePurchaseOrderInfo& order) {
    DebugLog::Log("MSPurchaseSendReport>>>{0}", order.productId.value_or(""));
    const std::string signature = Md5HexOf(ReportSignedText(order));
    const std::string address = ReportAddress(order);
    DebugLog::Log("md5Sign:::{0}", Masked(signature));
    DebugLog::Log("MSPurchaseSendReport>>ur::{0}", address.substr(0, address.rfind("&sign=")) + "&sign=" + Masked(signature));
    const std::string reply = GetPage(address);
    DebugLog::Log("MSPurchaseSendReport>>www::{0}", reply);
}

void BASDK::MSPaymentCanle(const StorePurchaseOrderInfo& order) {
    const std::string reply = GetPage(order.returnUrl.value_or(""));
    DebugLog::Log("{0}", reply);
}

}  // namespace BrightArcade

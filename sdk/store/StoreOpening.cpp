// The publisher SDK's rating requests, its payment entry and the opening of the store page.
#include <stdexcept>

#include "core/DebugLog.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/BASDKConector.h"
#include "sdk/store/CreateSign.h"
#include "sdk/store/PayChannel.h"
#include "sdk/store/PublisherWeb.h"
#include "sdk/store/PurchaseControl.h"
#include "sdk/store/StorePayments.h"
#include "sdk/store/StoreRecords.h"

namespace BrightArcade {

std::string BASDK::RatingAddress(const std::string& path) const {
    const std::string endpoint = ServiceAddress() + path;
    const std::string signedText =
        "token=" + BASDKConector::Token + "&appkey" + iAppKey + "&customerkey" + BASDKConector::UserId;
    const std::string signature = CreateSign::Sign(signedText, iAppKey + endpoint);
    return endpoint + "?token=" + BASDKConector::Token + "&appkey=" + iAppKey + "&customerkey=" + BASDKConector::UserId +
           "&sign=" + signature;
}

bool BASDK::IsRatingReview() {
    if (Token.empty()) return false;
    StartCoroutine(RunRatingRequest(RatingAddress("/user/isRatingReview")));
    return true;
}

void BASDK::ShowRatingReview() {
    DebugLog::Log("开始调用好评接口");
    if (Token.empty()) return;
    StorePayments::ShowRatingReview();
    const std::optional<std::string> result = StorePayments::GetRatingResult();
    DebugLog::LogE("RatingResult:>>{0}", result.value_or(""));
    if (!result || result->empty()) return;
    if (*result != "success") {
        DebugLog::LogE("评价失败:{0}", *result);
        return;
    }
    DebugLog::Log("评价成功");
    StartCoroutine(RunRatingRequest(RatingAddress("/user/ratingReview")));
}

engine::Routine BASDK::RunRatingRequest(std::string address) {
    Fetched reply;
    engine::Routine fetch = Fetch(std::move(address), &reply);
    co_await std::move(fetch);
    DebugLog::Log("RequestRating!!!{0}", reply.failed ? std::string() : reply.body);
}

void BASDK::PaymentController(engine::GameObject* panel, bool direct, const std::string& goodsKey, std::int32_t goodsCount,
                              const std::string& comment, const std::string& callbackId) {
    if (panel == nullptr) return;
    panel->SetActive(!direct);
    if (auto* control = panel->GetComponent<PurchaseControl>())
        control->initPurchase(direct, goodsKey, goodsCount, comment, callbackId);
}

void BASDK::OpenStore(const INavigationCommand* command, const PayMethodMode& method) {
    if (command == nullptr) throw std::invalid_argument("Value cannot be null. (Parameter 'command')");
    if (!storeUri) return;
    // Every caller hands a store command.
    const auto& store = static_cast<const StoreNavigationCommand&>(*command);
    const AbsoluteUri address = AppendCommand(*storeUri, store, method);
    if (!store.OpenStorePay && method.PaymentType != "S") {
        engine::Application::OpenURL(address.AbsoluteString());
        return;
    }
    if (StorePayments::isBuyEnd) GetMSOrderResult(address.AbsoluteString(), store.Comment.value_or(""));
}

AbsoluteUri BASDK::AppendCommand(const AbsoluteUri& storeAddress, const INavigationCommand& command, const PayMethodMode& method) {
    const auto& store = static_cast<const StoreNavigationCommand&>(command);
    std::string text = storeAddress.OriginalString();
    const std::string query = storeAddress.Query();
    if (query.size() >= 2)
        text += "&";
    else if (query.empty())
        text += "?";
    if (store.Comment) text += "comment=" + EscapeUriString(*store.Comment);
    if (store.CallbackId && !store.CallbackId->empty())
        text += "&callback=" + EscapeUriString(*store.CallbackId) + "&";
    else if (store.Comment)
        text += "&";
    text += "token=" + Token + "&";
    text += "Sign=" + ClockText();
    text += "&paymenttype=" + method.PaymentType + "&paymentcode=" + method.PaymentCode + "&paymentcountry=" + method.PaymentCountry;
    if (store.DigitalGoodsKey && !store.DigitalGoodsKey->empty() && store.DigitalGoodsCount() > 0)
        text += "&goodskey=" + EscapeUriString(*store.DigitalGoodsKey) + "&goodsnum=" + std::to_string(store.DigitalGoodsCount());
    return AbsoluteUri::Parse(text);
}

}  // namespace BrightArcade

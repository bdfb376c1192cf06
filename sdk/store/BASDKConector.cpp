#include "sdk/store/BASDKConector.h"

#include <exception>

#include "core/CoreServices.h"
#include "core/DebugLog.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/PublisherPrefs.h"
#include "sdk/store/StorePayments.h"
#include "sdk/store/StoreRecords.h"

namespace BrightArcade {

namespace {

AppFramework::IPublisherSignIn& SignIn() { return *AppFramework::CoreServices::Get().publisherSignIn; }

int SignInPref() { return engine::PlayerPrefs::GetInt(PublisherPrefs::kIsSignInSuccess, 0); }

}  // namespace

void BASDKConector::Awake() {
    basdkInitSuccessEvent.Subscribe([] { OnSDKInitSuccess(); });
    loginResultEvent.Subscribe([](std::string userId, std::string token) { OnLoginResult(userId, token); });
    enterGameEvent.Subscribe([] { OnEnterGame(); });
    BASDK* sdk = GetComponent<BASDK>();
    if (sdk == nullptr) DebugLog::LogE("BASDKConector: no BASDK component on its object");
    basdk = engine::Ref<BASDK>(sdk);
    if (gameObject() != nullptr) {
        transform()->SetPosition({0.0f, 0.0f, 0.0f});
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    _instance = engine::Ref<BASDKConector>(this);
}

void BASDKConector::Start() {
    if (uiCanvas) engine::Object::DontDestroyOnLoad(uiCanvas.get());
    BAInit();
}

void BASDKConector::BAInit() { BASDK::_Instance->InitGame(); }

void BASDKConector::OnSDKInitSuccess() {
    sdkInitSuccess = true;
    DebugLog::Log("BASDK init Sucessed");
}

void BASDKConector::OnLoginResult(const std::string& userId, const std::string& token) {
    UserId = userId;
    Token = token;
    // The token stays out of the log.
    DebugLog::Log("LoginResultSuccess");
    DebugLog::Log("userID={0}", userId);
}

void BASDKConector::OnEnterGame() { DebugLog::Log("进入游戏！"); }

void BASDKConector::BALogin() { OpenSignIn(); }

void BASDKConector::OpenSignIn() {
    if (!sdkInitSuccess) return;
    BASDKConector* connector = _instance.get() != nullptr ? _instance.get() : this;
    if (!connector->ResumeRememberedSignIn()) signInScreen_ = engine::Ref<engine::GameObject>(CreatePrefab(SignInObj.get(), uiCanvas.get()));
}

bool BASDKConector::ResumeRememberedSignIn() {
    if (SignInPref() != 1) return false;
    engine::Ref<BASDKConector> me(this);
    secondLoginEvent.Subscribe([me] {
        if (BASDKConector* connector = me.get()) connector->OnSecondLogin();
    });
    signInScreen_ = engine::Ref<engine::GameObject>(CreatePrefab(SignInObj.get(), uiCanvas.get()));
    BASDK::_user = engine::PlayerPrefs::GetString(PublisherPrefs::kUser, "");
    BASDK::_password = PublisherPrefs::ReadPassword();
    if (!SignIn().SignOutAsync(signInScreen_.get())) DebugLog::LogE("BASDKConector: the sign-in screen cannot sign out");
    return true;
}

void BASDKConector::OnSecondLogin() {
    if (SignInPref() != 0) return;
    secondLoginEvent.Clear();
    DebugLog::Log("{0}", BASDK::_user);
    if (!SignIn().SignInAsync(signInScreen_.get(), BASDK::_user, BASDK::_password))
        DebugLog::LogE("BASDKConector: the sign-in screen cannot sign in");
    engine::PlayerPrefs::SetString(PublisherPrefs::kUser, BASDK::_user);
    PublisherPrefs::WritePassword(BASDK::_password);
    engine::PlayerPrefs::SetInt(PublisherPrefs::kIsSignInSuccess, 1);
}

engine::GameObject* BASDKConector::CreatePrefab(const engine::GameObject* objectTemplate, engine::GameObject* parent) {
    if (objectTemplate == nullptr || parent == nullptr) return nullptr;
    engine::GameObject* made = engine::Object::Instantiate(objectTemplate, parent->transform(), true);
    if (made == nullptr) return nullptr;
    StretchToParent(made);
    return made;
}

void BASDKConector::StretchToParent(engine::GameObject* go) {
    engine::Transform* t = go->transform();
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        if (auto* parentRect = dynamic_cast<engine::RectTransform*>(t->parent())) rect->SetSizeDelta(parentRect->sizeDelta());
    }
}

engine::GameObject* BASDKConector::CreatePurchasePanel() { return CreatePrefab(purchaseObj.get(), uiCanvas.get()); }

void BASDKConector::Payment(const std::string& goodsKey, const std::string& storeProductId, bool direct, int goodsCount,
                            const std::string& comment, const std::string& callbackId) {
    DebugLog::Log("2020/01/13 DEBUG 支付 Payment —— 商店支付商品id productId: {0}", storeProductId);
    RememberMSGoodsKey(goodsKey, storeProductId);
    BASDK::PaymentController(CreatePurchasePanel(), direct, goodsKey, goodsCount, comment, callbackId);
}

void BASDKConector::RememberMSGoodsKey(const std::string& goodsKey, const std::string& storeProductId) {
    if (!msGoodsKeys) msGoodsKeys.emplace();
    msGoodsKeys->emplace(goodsKey, storeProductId);  // a key already there keeps its first id
}

std::string BASDKConector::GetMSGoodsKey(const std::string& goodsKey) {
    const bool known = msGoodsKeys && msGoodsKeys->count(goodsKey) != 0;
    DebugLog::Log("{0}", known ? "True" : "False");
    return known ? msGoodsKeys->at(goodsKey) : std::string();
}

void BASDKConector::StorePurchase(StorePurchaseOrderInfo order) {
    order.productId = GetMSGoodsKey(order.productId.value_or(""));
    if (order.productId->empty()) {
        DebugLog::LogE("BAGoodsKey was not found!!");
        return;
    }
    DebugLog::Log("BAGoodsKey::{0}", *order.productId);
    try {
        StorePayments::Purchase(order);
    } catch (const StoreNotSupported& e) {
        // The bridge stays idle; the order is neither paid nor cancelled.
        DebugLog::LogE("{0}", e.what());
    }
}

void BASDKConector::Update() {
    if (!StorePayments::timeBegin) return;
    pollTimer_ += engine::Time::deltaTime();
    if (pollTimer_ < timeCold) return;
    pollTimer_ = 0.0f;
    PollStorePurchase();
}

void BASDKConector::PollStorePurchase() {
    const StorePurchaseOrderInfo order = StorePayments::msOrderInfo.value_or(StorePurchaseOrderInfo{});
    if (StorePayments::purchasePending) {
        const std::string result = StorePayments::GetPurchaseResult().value_or("");
        DebugLog::LogE("payResult_Step_1:>>{0}", result);
        if (result.empty()) return;
        StorePayments::ResetPurchaseResult();
        StorePayments::purchasePending = false;
        bool fulfil = false;
        if (result == "Succeeded") {
            DebugLog::Log("Step_1:支付成功");
            DebugLog::Log("2020/01/13 DEBUG 支付成功 Payment —— msOrderInfo.productId{0}", order.productId.value_or(""));
            fulfil = true;
        } else if (result == "AlreadyPurchased") {
            DebugLog::Log("Step_1:已经支付过，支付成功");
            DebugLog::LogE("Step_1:已经购买过，无法继续购买");
            fulfil = true;
        } else if (result == "NotPurchased") {
            DebugLog::LogE("Step_1:没有购买");
        } else if (result == "NetworkError") {
            DebugLog::LogE("Step_1:网络错误");
        } else if (result == "ServerError") {
            DebugLog::LogE("Step_1:商店支付服务错误");
        } else {
            DebugLog::LogE("Step_1:商店支付未知错误:{0}", result);
        }
        if (fulfil) {
            StorePayments::ReportConsumableFulfillment(order.productId.value_or(""), 1, StoreGuid::NewGuid());
            StorePayments::reportPending = true;
        } else {
            StorePayments::timeBegin = false;
            CancelStorePurchase(order);
        }
    }
    if (StorePayments::reportPending) {
        const std::string result = StorePayments::GetReportResult().value_or("");
        DebugLog::LogE("ReportResult_Step_2:>>{0}", result);
        if (result.empty()) return;
        if (result == "Succeeded") {
            DebugLog::LogE("Step_2:支付完成,可以开始下次支付");
            ReportStorePurchase(order);
        } else if (result == "InsufficentQuantity") {
            DebugLog::LogE("Step_2:商店剩余数量不足，报告失败");
        } else if (result == "NetworkError") {
            DebugLog::LogE("Step_2:网络错误");
        } else if (result == "ServerError") {
            DebugLog::LogE("Step_2:商店支付服务错误");
        } else {
            DebugLog::LogE("Step_2:商店支付未知错误:{0}", result);
        }
        StorePayments::ResetReportResult();
        StorePayments::timeBegin = false;
        StorePayments::reportPending = false;
        StorePayments::isBuyEnd = true;
    }
}

void BASDKConector::CancelStorePurchase(const StorePurchaseOrderInfo& order) {
    if (BASDK* sdk = basdk.get()) sdk->MSPaymentCanle(order);
    StorePayments::isBuyEnd = true;
    DebugLog::Log("User Cancel Pay");
}

void BASDKConector::ReportStorePurchase(const StorePurchaseOrderInfo& order) {
    if (BASDK* sdk = basdk.get()) sdk->MSPurchaseSendReport(order);
    DebugLog::Log("PayResultSuccess");
}

void BASDKConector::ResetClassState() {
    basdkInitSuccessEvent.Clear();
    loginResultEvent.Clear();
    secondLoginEvent.Clear();
    enterGameEvent.Clear();
    sdkInitSuccess = false;
    _instance = engine::Ref<BASDKConector>();
    basdk = engine::Ref<BASDK>();
    msGoodsKeys.reset();
    UserId.clear();
    Token.clear();
    UIMasking = false;
}

}  // namespace BrightArcade

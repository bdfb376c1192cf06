#include "login/account/PublisherRequest.h"

#include <memory>
#include <utility>

#include "base/Crypto.h"
#include "base/DateTime.h"
#include "base/Utf.h"
#include "core/DebugLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/CreateSign.h"

namespace account {

using BrightArcade::BASDK;
using BrightArcade::CreateSign;

namespace {

bool SdkReady(std::string_view tag) {
    if (!BASDK::iAppKey.empty() && !BASDK::Token.empty()) return true;
    DebugLog::LogE("{0} request not sent: the publisher SDK has no app key or token yet", tag);
    return false;
}

}  // namespace

SignedRequest AccountRequest(std::string_view path, std::string_view accountName, std::string_view password,
                             std::string_view tag) {
    const std::string head = "account=" + std::string(accountName) + "&password=" + PasswordDigest(password) +
                             "&token=" + BASDK::Token + "&appkey=" + BASDK::iAppKey + "&_=";
    const std::string address = BASDK::ServiceAddress() + std::string(path);
    SignedRequest request;
    request.signedText = head + ClockText();
    const std::string sign = CreateSign::Sign(request.signedText, BASDK::iAppKey + address);
    if (SdkReady(tag)) request.url = address + "?" + head + ClockText() + "&sign=" + sign;
    return request;
}

std::optional<std::string> SignOutRequest(const std::optional<std::string>& signedQuery, std::string_view tag) {
    const std::string address = BASDK::ServiceAddress() + kSignOutPath;
    const std::optional<std::string_view> signedText =
        signedQuery ? std::optional<std::string_view>(*signedQuery) : std::nullopt;
    const std::string sign = CreateSign::Sign(signedText, BASDK::iAppKey + address);
    if (!SdkReady(tag)) return std::nullopt;
    return address + "?token=" + BASDK::Token + "&appkey=" + BASDK::iAppKey + "&_=" + ClockText() + "&sign=" + sign;
}

std::optional<base::XmlDocument> ReadXml(const Fetched& fetched, std::string_view tag) {
    std::string error;
    auto doc = base::XmlDocument::TryParse(fetched.body, &error);
    if (!doc || !doc->Root()) {
        if (fetched.transportFailed)
            DebugLog::LogE("{0} request failed: {1}", tag, fetched.error);
        else
            DebugLog::LogE("{0} reply is not an XML document: {1}", tag, doc ? std::string("no root element") : error);
        return std::nullopt;
    }
    return doc;
}

void SetPanelText(engine::GameObject* panel, const std::string& text) {
    if (panel == nullptr) return;
    if (auto* label = panel->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go != nullptr) go->SetActive(active);
}

}  // namespace account

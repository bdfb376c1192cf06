#pragma once
// What the publisher account screens share: the request addresses (clock, password digest,
// signature; values go into the query unescaped), one GET as a routine, the reading of an XML
// reply and the warning panels' text. No function here logs an address, a password or a token.
#include <optional>
#include <string>
#include <string_view>

#include "base/Xml.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "sdk/store/PublisherWeb.h"
#include "sdk/store/ScreenButtons.h"

namespace engine {
class GameObject;
}

namespace account {

inline constexpr const char* kSignInPath = "/user/signin";
inline constexpr const char* kSignOutPath = "/user/signout";
inline constexpr const char* kSignUpPath = "/user/normalsignup";
inline constexpr const char* kNewAccountPath = "/user/getNewAccount";
inline constexpr const char* kBindEmailPath = "/user/sendIdentiEmail/bindEmailSave";

// The clock text, the GET routine and the element texts are the SDK's own.
using BrightArcade::ClockText;
using BrightArcade::Fetch;
using BrightArcade::Fetched;
using BrightArcade::InnerText;
using BrightArcade::PasswordDigest;
using BrightArcade::PendingRequests;
using BrightArcade::TrimmedText;


// A signed account request: the text that was signed and, when the SDK has both its app key and
// its token, the address to send (else none, and the case is logged under `tag`).
struct SignedRequest {
    std::string signedText;
    std::optional<std::string> url;
};
// "account=A&password=D&token=T&appkey=K&_=clock" signed with the app key + the service address +
// `path`; the address carries the same five values with the clock read again, then "&sign=".
SignedRequest AccountRequest(std::string_view path, std::string_view accountName, std::string_view password,
                             std::string_view tag);
// The sign-out address: "token=T&appkey=K&_=clock&sign=S", S over `signedQuery` (the last
// sign-in's signed text; none gives "_") keyed for the sign-out path. None (logged) without the
// SDK's app key or token.
std::optional<std::string> SignOutRequest(const std::optional<std::string>& signedQuery, std::string_view tag);

// The reply as an XML document; none (the failure logged under `tag`, without the reply) when it
// is not one.
std::optional<base::XmlDocument> ReadXml(const Fetched& fetched, std::string_view tag);
// The first text element beneath `panel` (inactive ones too) shows `text`.
void SetPanelText(engine::GameObject* panel, const std::string& text);
void SetActive(engine::GameObject* go, bool active);

// The button's click runs the screen's operation while the screen lives.
using BrightArcade::Bind;

}  // namespace account

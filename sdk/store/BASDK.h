#pragma once
// The publisher SDK component of the store edition: the token, the app key and the sign-in state
// that every publisher request needs. Its process-wide instance is never absent: a default
// instance that belongs to no object stands in until the component is created.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "sdk/store/StoreUri.h"

namespace BrightArcade {

class BASDK;
class INavigationCommand;
class StoreNavigationCommand;
class StorePurchaseOrderInfo;
struct PayMethodMode;

// `BASDK::_Instance->field` reaches the live component, or the default instance while none
// exists (or after the one created last was destroyed).
class BASDKInstanceSlot {
public:
    BASDKInstanceSlot() {}
    BASDK* get() const;
    BASDK* operator->() const { return get(); }
    BASDK& operator*() const { return *get(); }
    void Set(BASDK* sdk) { current_ = sdk; }

private:
    BASDK* current_ = nullptr;
};

// The deployment's values of the init request; none is built in (the app key is a credential).
struct BASDKConfiguration {
    std::string appKey;      // ORBIT_PUBLISHER_APP_KEY
    std::string osVersion;   // ORBIT_PUBLISHER_OS_VERSION
    std::string appVersion;  // ORBIT_PUBLISHER_APP_VERSION
    std::string appUrl;      // ORBIT_PUBLISHER_APP_URL
    std::string language;    // ORBIT_PUBLISHER_LANGUAGE
};

class BASDK : public engine::Behaviour {
public:
    static inline BASDKInstanceSlot _Instance;
    // The publisher's store page, from the init reply; none until one was parsed.
    static inline std::optional<AbsoluteUri> storeUri;
    // The service token of the initialisation reply (empty until one arrived): the account
    // requests' "token" and the module id of the password and agreement pages.
    static inline std::string Token;
    // The app key copied when the initialisation request is built (empty before): every signed
    // request's "appkey" and the first part of its signing key.
    static inline std::string iAppKey;
    // The remembered sign-in that the connector carries over a second sign-in.
    static inline std::string _user;
    static inline std::string _password;

    std::string initReply;
    std::string appKey;
    std::string deviceName;
    std::string deviceFirmwareVersion;
    std::string deviceHardwareVersion;
    std::string deviceManufacturer;
    std::string region;
    std::string viewWidth;
    std::string viewHeight;
    std::string scaleFactor;
    std::string deviceId;
    std::string osName;
    std::string osVersion;
    std::string appVersion;
    std::string appUrl;
    std::string appPlatformVersion;
    std::string language;
    std::string initUrl;
    // 1 while a publisher sign-in has succeeded.
    std::int32_t IsSignInSuccess = 0;
    // The signature of this SDK's own initialisation request; the e-mail binding requests send it.
    std::string sign;

    // Takes the deployment's values (Configuration()).
    BASDK();
    void Awake() override;
    void OnDestroy() override;

    // ---- initialisation
    // Builds the signed init request and starts it; the reply is read in a later frame.
    void InitGame();
    engine::Routine RunInitRequest();
    // Reads storeUri and Token from an init reply; throws (base::XmlError, UriFormatError,
    // std::runtime_error) at the first piece that is missing, keeping what was read before it.
    void ParseInitialize(std::string_view reply);
    // The init query from "viewwidth=" to the language, and the text it signs ("&_" and the clock).
    std::string InitSignedText(const std::string& ticks) const;
    std::string InitQuery() const;

    // ---- digests and encodings
    static std::string byteToHexStr(std::optional<std::span<const std::uint8_t>> bytes);
    static std::string Base64Encode(std::string_view text);

    // ---- rating, payment entry, store opening
    bool IsRatingReview();
    void ShowRatingReview();
    engine::Routine RunRatingRequest(std::string address);
    static void PaymentController(engine::GameObject* panel, bool direct, const std::string& goodsKey, std::int32_t goodsCount,
                                  const std::string& comment, const std::string& callbackId);
    // Throws std::invalid_argument naming "command" for a null command.
    void OpenStore(const INavigationCommand* command, const PayMethodMode& method);
    static AbsoluteUri AppendCommand(const AbsoluteUri& store, const INavigationCommand& command, const PayMethodMode& method);

    // ---- store order, paid-order report, page fetch
    // A blocking HTTPS GET (certificate checks on, the engine's trusted-CA setting, a fresh cookie
    // store): the body as UTF-8, or empty text on any failure (described on standard output).
    static std::string GetPage(const std::string& address);
    void GetMSOrderResult(const std::string& purchaseAddress, const std::string& comment);
    // Throws base::XmlError / std::runtime_error for a reply without the "storeorder" root or its
    // "xmlResult".
    void ParseMSOrderXml(std::string_view reply);
    void MSPaymentCanle(const StorePurchaseOrderInfo& order);
    void MSPurchaseSendReport(const StorePurchaseOrderInfo& order);
    // The paid-order report's signed text and its address (the order's own secret keys it).
    static std::string ReportSignedText(const StorePurchaseOrderInfo& order);
    static std::string ReportAddress(const StorePurchaseOrderInfo& order);

    // The publisher web service's address (scheme and host, no trailing "/"), which every
    // publisher endpoint follows. Defaults to the environment's ORBIT_PUBLISHER_SERVICE_URL, else
    // an address that resolves nowhere until a deployment sets its own.
    static std::string ServiceAddress();
    static void SetServiceAddress(std::string address);
    // The game's module id at the publisher (32 hexadecimal digits), for the terms pages.
    // Defaults to the environment's ORBIT_PUBLISHER_MODULE_ID, else 32 zeros.
    static std::string ModuleId();
    static void SetModuleId(std::string id);
    // The values a new component takes; from the environment (empty where unset).
    static BASDKConfiguration Configuration();
    static void SetConfiguration(BASDKConfiguration configuration);
    // GetPage's time-outs in seconds (0: none): ORBIT_PUBLISHER_CONNECT_TIMEOUT (default 10) and
    // ORBIT_PUBLISHER_TIMEOUT (default 30).
    static int PageConnectTimeout();
    static int PageTimeout();
    static void SetPageTimeouts(int connectSeconds, int totalSeconds);

    // Back to a fresh process: empty statics, the default instance current and cleared, settings
    // from the environment (tests).
    static void ResetClassState();

private:
    void InitReplyArrived(const std::string& reply);
    std::string RatingAddress(const std::string& path) const;
};

}  // namespace BrightArcade

#pragma once
// A loopback HTTPS stand-in for the publisher's account service, for the tests of the account
// screens and the store edition. It runs cpp-httplib's TLS server on 127.0.0.1 (a free port, its
// own thread) with a certificate from a CA made at start (TestCertificates); a client trusts the
// service by trusting CaPem().
//
// It answers the account paths as the client expects them and checks what it can:
// - "/user/signin", "/user/normalsignup": query account, password (Base64 MD5 digest), token,
//   appkey, _ (clock), sign. The signature must be the HMAC-SHA1 (Base64) of the query before
//   "&sign=" under the app key followed by BaseUrl() and the path, so a signed clock that differs
//   from the one sent fails; token and appkey must be the service's. Replies: <User Account=...
//   BindEmail=...><Id/><Token/></User>, or <Error Message=.../>.
// - "/user/signout": token, appkey, _, sign; the signature is "_" (a screen that never signed in)
//   or the one of a sign-in text the service accepted, keyed for the sign-out path. Reply <User/>.
// - "/user/getNewAccount": a fresh guest account name and password (not registered until the
//   sign-up): <User><Account/><Password/></User>.
// - "/user/sendIdentiEmail/bindEmailSave": email (as typed), flag=1, token, _, sign asks for a
//   code ("{"stu":2}"); email (form-escaped), code, token, _, sign submits it ("{"stu":1}" binds
//   the address to the account that signed in last, a wrong code "{"stu":3}"). The sign must be
//   the one set with SetInitSign ("{"stu":0}" otherwise).
// The store edition's paths answer from the reply files in replies/ (placeholders in braces):
// - "/init": the query of the SDK's init request; its signature must be the one of the query with
//   "&_=" read as "&_" (the clock signed is the one sent, so a client's two readings must agree),
//   keyed with the app key + BaseUrl() + "/init"; "key" must be the app key. init.xml.
// - "/user/isRatingReview", "/user/ratingReview": token, appkey, customerkey, sign over
//   "token=T&appkeyK&customerkeyU". rating.xml.
// - "/store/getGoodsPay/<token>?goodskey=K": goods.xml (three methods, the last of type "S").
// - "/store/pay" (the init reply's store page): the purchase address as the client fetches it, a
//   new order (storeorder.xml: the goods key as product id, a fresh order key and secret).
// - "/store/notify": the paid-order report, accepted when its MD5 signature matches the order's
//   secret and values (notify.xml); "/store/return?orderkey=": the cancellation (return.xml).
// Every request's raw target (path and query bytes as sent) is recorded. A canned answer for a
// path replaces the service's own.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

class PublisherService {
public:
    // `appKey`: the key shared with the client's SDK; `serviceToken`: the token the SDK's
    // initialisation handed out, expected as every request's "token".
    PublisherService(std::string appKey, std::string serviceToken);
    ~PublisherService();
    PublisherService(const PublisherService&) = delete;
    PublisherService& operator=(const PublisherService&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>": the service's base address, without a trailing "/".
    std::string BaseUrl() const;
    const std::string& CaPem() const;
    // Writes CaPem() to `path` (a client's trusted-CA file).
    void WriteCaFile(const std::filesystem::path& path) const;

    // A registered account (its password kept as the digest the client sends).
    void AddAccount(const std::string& account, const std::string& password, const std::string& userId,
                    const std::string& userToken, const std::string& boundEmail = {});
    // What the next "/user/getNewAccount" hands out; by default "guest<n>" and a password of eight
    // letters and digits, n counting from 1001.
    void SetNextGuest(const std::string& account, const std::string& password);
    // The sign the client's SDK computed for its initialisation, which the e-mail requests carry.
    void SetInitSign(const std::string& sign);
    // The code the next code request mails; "246810" by default.
    void SetEmailCode(const std::string& code);

    // A canned reply for a path (without query), answered in place of the service's own.
    void Answer(const std::string& path, std::string body, int status = 200, std::string contentType = "text/xml");
    void ClearAnswer(const std::string& path);

    // Raw request targets ("/user/signin?account=..."), in arrival order.
    std::vector<std::string> Targets() const;
    void ClearTargets();
    // Why the service refused requests ("bad sign /user/signin", ...), in order.
    std::vector<std::string> Refusals() const;
    std::optional<std::string> BoundEmail(const std::string& account) const;
    // The account the last accepted sign-in or sign-up was for ("" before any).
    std::string SignedInAccount() const;

    // The signature the client computes: Base64 of HMAC-SHA1(text) keyed with `key`.
    static std::string Sign(const std::string& text, const std::string& key);
    // Base64 of the MD5 of the password's bytes.
    static std::string Digest(const std::string& password);

    // One order the store path made, and what became of it.
    struct StoreOrder {
        std::string orderKey, goodsKey, amount, currency, description, secret;
        std::string transactionId;  // from an accepted report
        bool reported = false, cancelled = false;
    };
    std::vector<StoreOrder> Orders() const;
    // What the next orders carry ("6.00", "CNY", "60 gems" by default).
    void SetOrderValues(const std::string& amount, const std::string& currency, const std::string& description);
    void SetGoodsPrice(const std::string& price);

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/xml";
    };
    // The service's answer to one raw target (used by the server thread, under the lock).
    Reply Handle(const std::string& path, const std::string& query);

private:
    struct Account {
        std::string digest, userId, userToken, email;
    };
    struct Impl;

    Reply SignIn(const std::string& path, const std::string& query, bool signUp);
    Reply SignOut(const std::string& path, const std::string& query);
    Reply NewAccount();
    Reply Email(const std::string& query);
    Reply Refuse(const std::string& why, const std::string& message);
    Reply Init(const std::string& query);
    Reply Rating(const std::string& path, const std::string& query);
    Reply Goods(const std::string& path, const std::string& query);
    Reply StorePage(const std::string& query);
    Reply Notify(const std::string& query);
    Reply Return(const std::string& query);
    Reply FromFile(const std::string& name, const std::map<std::string, std::string>& values) const;

    std::string appKey_, serviceToken_;
    mutable std::mutex mutex_;
    std::map<std::string, Account> accounts_;
    std::set<std::string> signedTexts_;
    std::map<std::string, Reply> answers_;
    std::vector<std::string> targets_, refusals_;
    std::optional<std::pair<std::string, std::string>> nextGuest_;
    int guestNumber_ = 1001;
    std::string initSign_, emailCode_ = "246810", signedIn_;
    std::map<std::string, std::string> pendingCodes_;  // e-mail address → code mailed
    std::vector<StoreOrder> orders_;
    std::string orderAmount_ = "6.00", orderCurrency_ = "CNY", orderDescription_ = "60 gems", goodsPrice_ = "6.00";
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace devserver

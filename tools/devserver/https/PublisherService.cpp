#include "tools/devserver/https/PublisherService.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <httplib.h>

#include "base/Crypto.h"
#include "tools/devserver/https/QueryText.h"
#include "tools/devserver/https/TestCertificates.h"

namespace devserver {

namespace {

using querytext::Ordered;
using querytext::XmlEscape;

PublisherService::Reply Xml(std::string body) { return {200, std::move(body), "text/xml"}; }
PublisherService::Reply Json(std::string body) { return {200, std::move(body), "application/json"}; }

}  // namespace

struct PublisherService::Impl {
    TestCertificates certificates;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
};

PublisherService::PublisherService(std::string appKey, std::string serviceToken)
    : appKey_(std::move(appKey)), serviceToken_(std::move(serviceToken)), impl_(std::make_unique<Impl>()) {
    impl_->server = std::make_unique<httplib::SSLServer>(static_cast<X509*>(impl_->certificates.ServerCertificate()),
                                                         static_cast<EVP_PKEY*>(impl_->certificates.ServerKey()));
    httplib::SSLServer& server = *impl_->server;
    if (!server.is_valid()) throw std::runtime_error("publisher service: TLS server not valid");
    // One request per connection: a stop never waits out an idle keep-alive.
    server.set_keep_alive_max_count(1);
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        const std::size_t at = req.target.find('?');
        const std::string path = req.target.substr(0, at);
        const std::string query = at == std::string::npos ? std::string() : req.target.substr(at + 1);
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(req.target);
            auto canned = answers_.find(path);
            reply = canned != answers_.end() ? canned->second : Handle(path, query);
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    });
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("publisher service: no port");
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PublisherService::~PublisherService() {
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string PublisherService::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
const std::string& PublisherService::CaPem() const { return impl_->certificates.CaPem(); }

void PublisherService::WriteCaFile(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << CaPem();
    if (!out) throw std::runtime_error("publisher service: cannot write the CA file");
}

void PublisherService::AddAccount(const std::string& account, const std::string& password, const std::string& userId,
                                  const std::string& userToken, const std::string& boundEmail) {
    std::lock_guard lock(mutex_);
    accounts_[account] = {Digest(password), userId, userToken, boundEmail};
}

void PublisherService::SetNextGuest(const std::string& account, const std::string& password) {
    std::lock_guard lock(mutex_);
    nextGuest_ = {account, password};
}

void PublisherService::SetInitSign(const std::string& sign) {
    std::lock_guard lock(mutex_);
    initSign_ = sign;
}

void PublisherService::SetEmailCode(const std::string& code) {
    std::lock_guard lock(mutex_);
    emailCode_ = code;
}

void PublisherService::Answer(const std::string& path, std::string body, int status, std::string contentType) {
    std::lock_guard lock(mutex_);
    answers_[path] = {status, std::move(body), std::move(contentType)};
}

void PublisherService::ClearAnswer(const std::string& path) {
    std::lock_guard lock(mutex_);
    answers_.erase(path);
}

std::vector<std::string> PublisherService::Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

void PublisherService::ClearTargets() {
    std::lock_guard lock(mutex_);
    targets_.clear();
}

std::vector<std::string> PublisherService::Refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

std::optional<std::string> PublisherService::BoundEmail(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(account);
    if (it == accounts_.end() || it->second.email.empty()) return std::nullopt;
    return it->second.email;
}

std::string PublisherService::SignedInAccount() const {
    std::lock_guard lock(mutex_);
    return signedIn_;
}

std::string PublisherService::Sign(const std::string& text, const std::string& key) {
    return base::Base64Encode(base::HmacSha1(base::AsBytes(key), base::AsBytes(text)));
}

std::string PublisherService::Digest(const std::string& password) { return base::Base64Encode(base::Md5(password)); }

PublisherService::Reply PublisherService::Handle(const std::string& path, const std::string& query) {
    if (path == "/user/signin") return SignIn(path, query, false);
    if (path == "/user/normalsignup") return SignIn(path, query, true);
    if (path == "/user/signout") return SignOut(path, query);
    if (path == "/user/getNewAccount") return NewAccount();
    if (path == "/user/sendIdentiEmail/bindEmailSave") return Email(query);
    if (path == "/init") return Init(query);
    if (path == "/user/isRatingReview" || path == "/user/ratingReview") return Rating(path, query);
    if (path.rfind("/store/getGoodsPay/", 0) == 0) return Goods(path, query);
    if (path == "/store/pay") return StorePage(query);
    if (path == "/store/notify") return Notify(query);
    if (path == "/store/return") return Return(query);
    return {404, "not found", "text/plain"};
}

PublisherService::Reply PublisherService::Refuse(const std::string& why, const std::string& message) {
    refusals_.push_back(why);
    return Xml("<Error Message=\"" + XmlEscape(message) + "\"/>");
}

PublisherService::Reply PublisherService::SignIn(const std::string& path, const std::string& query, bool signUp) {
    const auto values = Ordered(query, {"account=", "&password=", "&token=", "&appkey=", "&_=", "&sign="});
    if (!values) return Refuse("bad query " + path, "Bad request");
    const std::string& account = (*values)[0];
    const std::string& digest = (*values)[1];
    if ((*values)[2] != serviceToken_) return Refuse("bad token " + path, "Invalid token");
    if ((*values)[3] != appKey_) return Refuse("bad appkey " + path, "Invalid app key");
    const std::string signedText = query.substr(0, query.rfind("&sign="));
    if ((*values)[5] != Sign(signedText, appKey_ + BaseUrl() + path)) return Refuse("bad sign " + path, "Invalid signature");
    auto it = accounts_.find(account);
    if (signUp) {
        if (it != accounts_.end()) return Refuse("taken " + path, "The account already exists");
        const std::string n = std::to_string(accounts_.size() + 1);
        it = accounts_.emplace(account, Account{digest, "u" + n, "t" + n + "-" + account, {}}).first;
    } else if (it == accounts_.end() || it->second.digest != digest) {
        return Refuse("wrong password " + path, "Wrong account or password");
    }
    signedTexts_.insert(signedText);
    signedIn_ = account;
    const Account& a = it->second;
    return Xml("<User Account=\"" + XmlEscape(account) + "\" BindEmail=\"" + XmlEscape(a.email.empty() ? "False" : a.email) +
               "\"><Id>" + XmlEscape(a.userId) + "</Id><Token>" + XmlEscape(a.userToken) + "</Token></User>");
}

PublisherService::Reply PublisherService::SignOut(const std::string& path, const std::string& query) {
    const auto values = Ordered(query, {"token=", "&appkey=", "&_=", "&sign="});
    if (!values) return Refuse("bad query " + path, "Bad request");
    if ((*values)[0] != serviceToken_) return Refuse("bad token " + path, "Invalid token");
    if ((*values)[1] != appKey_) return Refuse("bad appkey " + path, "Invalid app key");
    const std::string& sign = (*values)[3];
    bool known = sign == "_";
    for (const std::string& text : signedTexts_) known = known || sign == Sign(text, appKey_ + BaseUrl() + path);
    if (!known) return Refuse("bad sign " + path, "Invalid signature");
    signedIn_.clear();
    return Xml("<User/>");
}

PublisherService::Reply PublisherService::NewAccount() {
    std::pair<std::string, std::string> guest;
    if (nextGuest_) {
        guest = *std::exchange(nextGuest_, std::nullopt);
    } else {
        static constexpr char kAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
        std::uint32_t x = static_cast<std::uint32_t>(guestNumber_) * 2654435761u;
        std::string password;
        for (int i = 0; i < 8; ++i, x = x * 1103515245u + 12345u) password += kAlphabet[(x >> 16) % (sizeof kAlphabet - 1)];
        guest = {"guest" + std::to_string(guestNumber_++), password};
    }
    return Xml("<User><Account>" + XmlEscape(guest.first) + "</Account><Password>" + XmlEscape(guest.second) +
               "</Password></User>");
}

PublisherService::Reply PublisherService::Email(const std::string& query) {
    auto ask = Ordered(query, {"email=", "&flag=1&token=", "&_=", "&sign="});
    auto submit = ask ? std::nullopt : Ordered(query, {"email=", "&code=", "&token=", "&_=", "&sign="});
    if (!ask && !submit) {
        refusals_.push_back("bad query e-mail");
        return Json("{\"stu\":0}");
    }
    const std::vector<std::string>& v = ask ? *ask : *submit;
    const std::string& token = ask ? v[1] : v[2];
    const std::string& sign = v.back();
    if (token != serviceToken_ || initSign_.empty() || sign != initSign_) {
        refusals_.push_back("bad sign e-mail");
        return Json("{\"stu\":0}");
    }
    if (ask) {
        pendingCodes_[v[0]] = emailCode_;
        return Json("{\"stu\":2}");
    }
    const std::string email = httplib::detail::decode_url(v[0], true);  // form decoding
    auto code = pendingCodes_.find(email);
    auto account = accounts_.find(signedIn_);
    if (code == pendingCodes_.end() || code->second != v[1] || account == accounts_.end()) return Json("{\"stu\":3}");
    account->second.email = email;
    pendingCodes_.erase(code);
    return Json("{\"stu\":1}");
}

}  // namespace devserver

// The store edition's paths of the loopback publisher service.
#include <fstream>
#include <sstream>

#include <httplib.h>

#include "base/Crypto.h"
#include "tools/devserver/https/PublisherService.h"
#include "tools/devserver/https/QueryText.h"

namespace devserver {

namespace {

using querytext::Ordered;

// "a=1&b=2" → {a: 1, b: 2} (percent-decoded; later keys win).
std::map<std::string, std::string> Pairs(const std::string& query) {
    // An empty query or an empty piece adds nothing, and a piece without "=" maps to an empty
    // value: "a=1&&b" gives {a: "1", b: ""}. Keys are stored as sent; only values are decoded, and
    // the false argument keeps "+" as a plus sign.
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (!pair.empty()) out[pair.substr(0, eq)] = eq == std::string::npos ? std::string() : httplib::detail::decode_url(pair.substr(eq + 1), false);
        start = end + 1;
    }
    return out;
}

std::string Md5Hex(const std::string& text) { return base::ToHex(base::Md5(text), false); }

}  // namespace

// Loads a reply template and replaces each "{key}" with its XML-escaped value. A file that can't
// be read gives a 500 with its name, which tells a test setup problem apart from a refusal.
PublisherService::Reply PublisherService::FromFile(const std::string& name, const std::map<std::string, std::string>& values) const {
    std::ifstream in(std::string(ORBIT_DEVSERVER_REPLIES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    if (!in && body.empty()) return {500, "no reply file " + name, "text/plain"};
    std::map<std::string, std::string> all = values;
    // emplace leaves an existing key alone, so a caller's own "base" or "token" would win over
    // these defaults.
    all.emplace("base", BaseUrl());
    all.emplace("token", serviceToken_);
    for (const auto& [key, value] : all) {
        const std::string marker = "{" + key + "}";
        // The search resumes past the start of the inserted value; with an empty value it stays in
        // place, and the loop still ends because each replacement removes a marker.
        for (std::size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, at + value.size()))
            body.replace(at, marker.size(), querytext::XmlEscape(value));
    }
    return {200, body, "text/xml"};
}

PublisherService::Reply PublisherService::Init(const std::string& query) {
    const std::size_t signAt = query.rfind("&sign=");
    // Searching backwards from the signature finds the last clock marker before it, so an earlier
    // "&_=" inside a value is not mistaken for the clock.
    const std::size_t clockAt = query.rfind("&_=", signAt);
    if (signAt == std::string::npos || clockAt == std::string::npos) return Refuse("bad query /init", "Bad request");
    const auto key = Pairs(query.substr(0, clockAt))["key"];
    if (key != appKey_) return Refuse("bad key /init", "Invalid app key");
    // Drops the "=" after the clock's key: "key=K&_=5&sign=S" is checked as "key=K&_5". The 3 is
    // the length of "&_=", and the 6 below that of "&sign=".
    const std::string signedText = query.substr(0, clockAt) + "&_" + query.substr(clockAt + 3, signAt - clockAt - 3);
    if (query.substr(signAt + 6) != Sign(signedText, appKey_ + BaseUrl() + "/init")) return Refuse("bad sign /init", "Invalid signature");
    return FromFile("init.xml", {});
}

PublisherService::Reply PublisherService::Rating(const std::string& path, const std::string& query) {
    const auto v = Ordered(query, {"token=", "&appkey=", "&customerkey=", "&sign="});
    if (!v) return Refuse("bad query " + path, "Bad request");
    if ((*v)[1] != appKey_) return Refuse("bad appkey " + path, "Invalid app key");
    // The signed text has no "=" after appkey and customerkey, unlike the query. As the path is
    // part of the HMAC key, a signature for one rating path does not pass on the other.
    const std::string signedText = "token=" + (*v)[0] + "&appkey" + (*v)[1] + "&customerkey" + (*v)[2];
    if ((*v)[3] != Sign(signedText, appKey_ + BaseUrl() + path)) return Refuse("bad sign " + path, "Invalid signature");
    return FromFile("rating.xml", {{"result", path == "/user/ratingReview" ? "rated" : "not rated"}});
}

PublisherService::Reply PublisherService::Goods(const std::string& path, const std::string& query) {
    // The token is the rest of the path after the prefix. The path must begin with that prefix,
    // since substr throws std::out_of_range on a shorter one.
    if (path.substr(std::string("/store/getGoodsPay/").size()) != serviceToken_) return Refuse("bad token " + path, "Invalid token");
    const auto v = Ordered(query, {"goodskey="});
    if (!v) return Refuse("bad query " + path, "Bad request");
    return FromFile("goods.xml", {{"goodskey", httplib::detail::decode_url((*v)[0], false)}, {"price", goodsPrice_}});
}

PublisherService::Reply PublisherService::StorePage(const std::string& query) {
    auto values = Pairs(query);
    if (values["token"] != serviceToken_) return Refuse("bad token /store/pay", "Invalid token");
    // The order copies the amount, currency and description set at this moment, so a later
    // SetOrderValues changes only orders made after it. Notify compares a report with these
    // copies.
    StoreOrder order;
    // Keys count up from the number of orders so far: the first is "ord1001", the second
    // "ord1002". They stay unique as long as orders are never removed from the list.
    order.orderKey = "ord" + std::to_string(orders_.size() + 1001);
    order.goodsKey = values["goodskey"];
    order.amount = orderAmount_;
    order.currency = orderCurrency_;
    order.description = orderDescription_;
    // Twelve random bytes become 24 hex digits. The reply carries them to the client, which needs
    // them to sign its report.
    order.secret = base::ToHex(base::SecureRandomBytes(12), false);
    orders_.push_back(order);
    return FromFile("storeorder.xml", {{"goodskey", order.goodsKey}, {"orderkey", order.orderKey}, {"amount", order.amount},
                                       {"currency", order.currency}, {"description", order.description}, {"secret", order.secret}});
}

// The values arrive as order key, transaction id, amount, description, currency and signature.
// Status and version belong to the last marker, so a report with any other status counts as a bad
// query.
PublisherService::Reply PublisherService::Notify(const std::string& query) {
    const auto v = Ordered(query, {"orderkey=", "&transactionid=", "&amount=", "&description=", "&currencycode=",
                                   "&status=Succeeded&version=v1&sign="});
    if (!v) return Refuse("bad query /store/notify", "Bad request");
    for (StoreOrder& order : orders_) {
        if (order.orderKey != (*v)[0]) continue;
        // The signed order differs from the query's: amount, currency, transaction id, status,
        // then the MD5 of the secret. For 6.00 CNY and transaction T1 the text is
        // "storeorder|6.00|CNY|T1|Succeeded|" plus that digest.
        const std::string signedText = "storeorder|" + (*v)[2] + "|" + (*v)[4] + "|" + (*v)[1] + "|Succeeded|" + Md5Hex(order.secret);
        // The description is not in the signed text, so it is compared with the order's own after
        // decoding: "60%20gems" matches "60 gems", while "60+gems" does not.
        if ((*v)[5] != Md5Hex(signedText) || (*v)[2] != order.amount || (*v)[4] != order.currency ||
            httplib::detail::decode_url((*v)[3], false) != order.description)
            return Refuse("bad sign /store/notify", "Invalid signature");
        order.reported = true;
        order.transactionId = (*v)[1];
        return FromFile("notify.xml", {{"result", "success"}, {"orderkey", order.orderKey}});
    }
    return Refuse("unknown order /store/notify", "Unknown order");
}

PublisherService::Reply PublisherService::Return(const std::string& query) {
    auto values = Pairs(query);
    for (StoreOrder& order : orders_) {
        // A missing orderkey reads as an empty string, which matches no order because each key
        // begins with "ord". Cancelling leaves `reported` as it was; the two flags are
        // independent.
        if (order.orderKey != values["orderkey"]) continue;
        order.cancelled = true;
        return FromFile("return.xml", {{"orderkey", order.orderKey}});
    }
    return Refuse("unknown order /store/return", "Unknown order");
}

// Returns a copy taken under the lock, so a test can walk it while the server thread adds orders.
// The handlers above do not lock, because Handle is called with mutex_ held and std::mutex can't
// be locked twice by one thread.
std::vector<PublisherService::StoreOrder> PublisherService::Orders() const {
    std::lock_guard lock(mutex_);
    return orders_;
}

void PublisherService::SetOrderValues(const std::string& amount, const std::string& currency, const std::string& description) {
    std::lock_guard lock(mutex_);
    orderAmount_ = amount;
    orderCurrency_ = currency;
    orderDescription_ = description;
}

void PublisherService::SetGoodsPrice(const std::string& price) {
    std::lock_guard lock(mutex_);
    goodsPrice_ = price;
}

}  // namespace devserver

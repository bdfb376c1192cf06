#include "sdk/store/PayChannel.h"

#include "base/Number.h"
#include "base/Xml.h"
#include "core/DebugLog.h"
#include "sdk/store/BASDK.h"
#include "sdk/store/PublisherWeb.h"
#include "sdk/store/StoreUri.h"

namespace BrightArcade {

namespace {

std::string Required(const base::XmlElement& element, std::string_view attribute) {
    auto value = element.Attribute(attribute);
    if (!value) throw PayChannelError("catalogue reply: " + element.Name() + " has no " + std::string(attribute));
    return *value;
}

base::XmlElement RequiredChild(const base::XmlElement& parent, std::string_view name) {
    base::XmlElement child = parent.Child(name);
    if (!child) throw PayChannelError("catalogue reply: no " + std::string(name));
    return child;
}

}  // namespace

PayChannel::PayChannel(std::string_view goodsKey) {
    const std::string joined = BASDK::ServiceAddress() + "/store/getGoodsPay/" + BASDK::Token + "?goodskey=" + std::string(goodsKey);
    requestUrl_ = AbsoluteUri::Parse(joined).AbsoluteString();
    const std::string reply = BASDK::GetPage(requestUrl_);
    if (reply.empty()) {
        DebugLog::Log("获取支付方式失败！");
        return;
    }
    Parse(reply);
}

PayChannel PayChannel::FromReply(std::string_view reply) {
    PayChannel channel;
    channel.Parse(reply);
    return channel;
}

void PayChannel::Parse(std::string_view reply) {
    DebugLog::Log("{0}", reply);
    std::string error;
    auto doc = base::XmlDocument::TryParse(reply, &error);
    if (!doc) throw PayChannelError("catalogue reply is not XML: " + error);
    const base::XmlElement root = doc->Root();
    if (!root || root.Name() != "ROOT") throw PayChannelError("catalogue reply: no ROOT");
    const base::XmlElement goods = RequiredChild(root, "Goods");
    const base::XmlElement otherPayment = root.Child("OtherPayment");
    goodsId_ = Required(goods, "Id");
    goodsKey_ = Required(goods, "Key");
    goodPrice = TrimmedText(RequiredChild(goods, "Price"));
    DebugLog::Log("goodsId{0}      goodsKey{1}   Price{2}", goodsId_, goodsKey_, goodPrice);
    const base::XmlElement list = RequiredChild(root, "List");
    for (pugi::xml_node node = list.node().first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) throw PayChannelError("catalogue reply: List holds something else than methods");
        const base::XmlElement method(node);
        methods_.push_back({Required(method, "Name"), Required(method, "Icon"), Required(method, "PaymentType"),
                            Required(method, "PaymentCountry"), Required(method, "PaymentCode")});
    }
    DebugLog::Log("paymethods.Count:{0}", methods_.size());
    if (!otherPayment) return;
    OtherPayMethodMode other;
    other.Name = "otherPayMethod";
    other.Icon = Required(otherPayment, "Id");
    const std::string num = Required(otherPayment, "Num");
    other.Num = base::TryParseInt32(num).value_or(6);
    other_ = other;
    DebugLog::Log("otherNumStr:::{0}", other_->Num);
}

}  // namespace BrightArcade

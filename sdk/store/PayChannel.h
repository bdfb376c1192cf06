#pragma once
// The goods' price and the payment methods the publisher offers for them, fetched when the
// catalogue is made.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace BrightArcade {

// One payment method. `PaymentType` "S" pays through the platform store's own payment.
struct PayMethodMode {
    std::string Name;
    std::string Icon;
    std::string PaymentType;
    std::string PaymentCountry;
    std::string PaymentCode;
};

// The button that stands for the methods not shown one by one.
struct OtherPayMethodMode {
    std::string Name;
    std::string Icon;
    // How many buttons the panel shows in all when the list holds more methods than this.
    std::int32_t Num = 0;
};

// A catalogue reply that does not have the form the client reads.
class PayChannelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PayChannel {
public:
    // Fetches "<service>/store/getGoodsPay/<token>?goodskey=<key>" (blocking) and reads it. A
    // failed fetch leaves the catalogue empty (logged); a reply of another form throws
    // PayChannelError (or UriFormatError for an address that cannot be parsed).
    explicit PayChannel(std::string_view goodsKey);

    // Reads a reply into an empty catalogue (what the constructor does after the fetch).
    static PayChannel FromReply(std::string_view reply);

    std::string goodPrice;
    const std::vector<PayMethodMode>& Paymethods() const { return methods_; }
    const std::optional<OtherPayMethodMode>& OtherPayMethod() const { return other_; }
    const std::string& RequestUrl() const { return requestUrl_; }
    const std::string& GoodsId() const { return goodsId_; }
    const std::string& GoodsKey() const { return goodsKey_; }

private:
    PayChannel() = default;
    void Parse(std::string_view reply);

    std::string requestUrl_, goodsId_, goodsKey_;
    std::vector<PayMethodMode> methods_;
    std::optional<OtherPayMethodMode> other_;
};

}  // namespace BrightArcade

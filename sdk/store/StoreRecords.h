#pragma once
// The store page's command for one purchase and the publisher order that the platform store
// pays. Plain in-memory records: none is stored or sent whole.
#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace BrightArcade {

// The base of the store page's commands. Its members are not overridable: a derived command keeps
// values of its own under the same names, and these stay at their initial values.
class INavigationCommand {
public:
    std::any ParentContainer;
    bool CanHandleBackRequest = false;
    std::optional<std::string> Comment;
    std::optional<std::string> CallbackId;
};

class StoreNavigationCommand : public INavigationCommand {
public:
    // Hide the base's members of the same names.
    std::optional<std::string> Comment;
    std::any ParentContainer;
    bool CanHandleBackRequest = true;
    std::optional<std::string> CallbackId;
    bool OpenStorePay = false;
    std::optional<std::string> DigitalGoodsKey;
    // Public storage of the count; written around the setter only by code that knows better.
    std::int32_t _DigitalGoodsCount = 1;

    std::int32_t DigitalGoodsCount() const { return _DigitalGoodsCount; }
    // Throws std::out_of_range "DigitalGoodsCount must be greater than zero." below 1 and keeps
    // the count.
    void SetDigitalGoodsCount(std::int32_t count);
};

// One publisher order paid through the platform store. `secretKey` keys only the paid-order
// report's signature and is written to no log.
class StorePurchaseOrderInfo {
public:
    std::optional<std::string> productId;
    std::optional<std::string> orderKey;
    std::optional<std::string> amount;
    std::optional<std::string> currencyCode;
    std::optional<std::string> description;
    std::optional<std::string> notifyUrl;
    std::optional<std::string> returnUrl;
    std::optional<std::string> secretKey;
};

}  // namespace BrightArcade

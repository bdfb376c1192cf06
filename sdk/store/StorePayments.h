#pragma once
// The bridge to the platform store: consumable purchases and the rating dialog through the eight
// C functions of the native store library "CL", and the state of the one purchase that may run.
//
// The library is opened by name ("libCL.so") from the native-library folder. Each function is
// looked up on its first call and remembered; a library or function that cannot be found fails
// that call with StoreNotSupported, and the next call looks again. Texts cross as NUL-terminated
// UTF-8; a returned text belongs to the caller, which frees it with free() (the library allocates
// it with malloc, the counterpart here of the platform's interop allocator); a null return reads
// as absent.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/store/StoreRecords.h"

namespace BrightArcade {

class StoreNotSupported : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tracking id of a fulfilment: 16 bytes, passed by value.
struct StoreGuid {
    std::array<std::uint8_t, 16> bytes{};
    static StoreGuid NewGuid();
};

class StorePayments {
public:
    static inline bool purchasePending = false;
    static inline bool reportPending = false;
    static inline bool isBuyEnd = true;
    static inline bool timeBegin = false;
    static inline std::optional<StorePurchaseOrderInfo> msOrderInfo;

    // Starts the store purchase of the order's product. Refused (none, nothing called or changed)
    // while a purchase runs; StoreNotSupported without the library (nothing changed).
    static std::optional<std::string> Purchase(const StorePurchaseOrderInfo& order);
    static std::optional<std::string> GetPurchaseResult();
    static void ResetPurchaseResult();
    static void ReportConsumableFulfillment(const std::string& productId, std::uint32_t quantity, StoreGuid trackingId);
    static std::optional<std::string> GetReportResult();
    static void ResetReportResult();
    static void ShowRatingReview();
    static std::optional<std::string> GetRatingResult();

    // The folder the library is opened from. Defaults to the environment's
    // ORBIT_NATIVE_LIBRARY_DIR, else the folder of the running executable.
    static std::string NativeLibraryFolder();
    static void SetNativeLibraryFolder(std::string folder);
    static constexpr const char* kLibraryFile = "libCL.so";

    // Back to a fresh process: initial flags, no order, functions looked up again (tests).
    static void ResetClassState();

private:
    static std::optional<std::string> PurchaseConsumable(const std::optional<std::string>& productId,
                                                         const std::optional<std::string>& description,
                                                         const std::optional<std::string>& third);
};

}  // namespace BrightArcade

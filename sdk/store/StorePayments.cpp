#include "sdk/store/StorePayments.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "base/Crypto.h"
#include "core/DebugLog.h"

namespace BrightArcade {

namespace {

using TextFn = char* (*)();
using VoidFn = void (*)();
using PurchaseFn = char* (*)(const char*, const char*, const char*);
using FulfilFn = void (*)(const char*, std::uint32_t, StoreGuid);

struct Library {
    std::mutex mutex;
    void* handle = nullptr;
    std::string folder;
    bool folderSet = false;
};
Library& TheLibrary() {
    static Library library;
    return library;
}

std::string DefaultFolder() {
    if (const char* env = std::getenv("ORBIT_NATIVE_LIBRARY_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

// A function of the library, looked up once found; each miss tries again.
template <class Fn>
class Function {
public:
    explicit Function(const char* name) : name_(name) {}
    Fn get() {
        if (fn_ != nullptr) return fn_;
        Library& lib = TheLibrary();
        std::lock_guard lock(lib.mutex);
        if (lib.handle == nullptr) {
            const std::string folder = lib.folderSet ? lib.folder : DefaultFolder();
            const std::string path = (std::filesystem::path(folder) / StorePayments::kLibraryFile).string();
            lib.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (lib.handle == nullptr) throw StoreNotSupported(std::string("CL is not available: ") + name_);
        }
        fn_ = reinterpret_cast<Fn>(dlsym(lib.handle, name_));
        if (fn_ == nullptr) throw StoreNotSupported(std::string("CL has no function ") + name_);
        return fn_;
    }
    void Forget() { fn_ = nullptr; }

private:
    const char* name_;
    Fn fn_ = nullptr;
};

Function<PurchaseFn> purchaseConsumable("PurchaseConsumable");
Function<TextFn> getPurchaseResult("GetPurchaseResult");
Function<VoidFn> resetPurchaseResult("ResetPurchaseResult");
Function<FulfilFn> reportConsumableFulfillment("ReportConsumableFulfillment");
Function<TextFn> getReportResult("GetReportResult");
Function<VoidFn> resetReportResult("ResetReportResult");
Function<VoidFn> showRatingReview("ShowRatingReview");
Function<TextFn> getRatingResult("GetRatingResult");

void ForgetFunctions() {
    purchaseConsumable.Forget();
    getPurchaseResult.Forget();
    resetPurchaseResult.Forget();
    reportConsumableFulfillment.Forget();
    getReportResult.Forget();
    resetReportResult.Forget();
    showRatingReview.Forget();
    getRatingResult.Forget();
}

// Takes over a text the library returned.
std::optional<std::string> Adopt(char* text) {
    if (text == nullptr) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

const char* OrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

StoreGuid StoreGuid::NewGuid() {
    StoreGuid guid;
    base::SecureRandomBytes(guid.bytes);
    guid.bytes[7] = static_cast<std::uint8_t>((guid.bytes[7] & 0x0f) | 0x40);  // version 4, little-endian field
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3f) | 0x80);
    return guid;
}

std::optional<std::string> StorePayments::PurchaseConsumable(const std::optional<std::string>& productId,
                                                             const std::optional<std::string>& description,
                                                             const std::optional<std::string>& third) {
    return Adopt(purchaseConsumable.get()(OrNull(productId), OrNull(description), OrNull(third)));
}

std::optional<std::string> StorePayments::Purchase(const StorePurchaseOrderInfo& order) {
    if (!isBuyEnd) return std::nullopt;
    PurchaseConsumable(order.productId, order.description, std::string());
    timeBegin = true;
    isBuyEnd = false;
    msOrderInfo = order;
    DebugLog::Log(">>>>>>MSPayBegin");
    purchasePending = true;
    return std::string();
}

std::optional<std::string> StorePayments::GetPurchaseResult() { return Adopt(getPurchaseResult.get()()); }
void StorePayments::ResetPurchaseResult() { resetPurchaseResult.get()(); }
void StorePayments::ReportConsumableFulfillment(const std::string& productId, std::uint32_t quantity, StoreGuid trackingId) {
    reportConsumableFulfillment.get()(productId.c_str(), quantity, trackingId);
}
std::optional<std::string> StorePayments::GetReportResult() { return Adopt(getReportResult.get()()); }
void StorePayments::ResetReportResult() { resetReportResult.get()(); }
void StorePayments::ShowRatingReview() { showRatingReview.get()(); }
std::optional<std::string> StorePayments::GetRatingResult() { return Adopt(getRatingResult.get()()); }

std::string StorePayments::NativeLibraryFolder() {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    return lib.folderSet ? lib.folder : DefaultFolder();
}

void StorePayments::SetNativeLibraryFolder(std::string folder) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    lib.folder = std::move(folder);
    lib.folderSet = true;
    // Looked up again from the new folder. A library opened before stays loaded (never closed:
    // its thread and its texts may still be in use).
    lib.handle = nullptr;
    ForgetFunctions();
}

void StorePayments::ResetClassState() {
    purchasePending = reportPending = timeBegin = false;
    isBuyEnd = true;
    msOrderInfo.reset();
    ForgetFunctions();
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    lib.handle = nullptr;
    lib.folderSet = false;
    lib.folder.clear();
}

}  // namespace BrightArcade

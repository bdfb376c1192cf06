#include "platform/store/CL.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// A result that becomes readable after a number of empty reads, once the library's thread has
// taken the call that produces it.
struct Pending {
    std::optional<std::string> outcome;  // none: never arrives
    int emptyReads = 0;
    bool started = false;  // the library's thread has done the work
};

struct Outcome {
    std::optional<std::string> outcome = std::string("Succeeded");
    int emptyReads = 0;
};

class Store {
public:
    Store() : worker_([this] { Run(); }) {}
    ~Store() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    // With mutex_ held.
    void Post(std::function<void()> job) {
        ++queued_;
        jobs_.push_back(std::move(job));
        wake_.notify_all();
    }
    void Drain() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queued_ == 0; });
    }

    std::mutex mutex_;
    Outcome nextPurchase, nextReport;
    Pending purchase, report;
    std::optional<std::string> rating = std::string("success");
    bool nullReturns = false;
    std::map<std::string, int> calls;
    std::optional<std::string> lastPurchase, lastFulfillment;

    char* Answer(const std::optional<std::string>& text) {
        if (!text || (text->empty() && nullReturns)) return nullptr;
        return Copy(*text);
    }
    // One read of a pending result (under the lock): the scripted empty reads count from the
    // call, whether or not the library's thread has finished the work yet.
    char* Read(Pending& pending) {
        if (!pending.outcome) return Answer(std::string());
        if (pending.emptyReads > 0) {
            --pending.emptyReads;
            return Answer(std::string());
        }
        return Answer(pending.started ? pending.outcome : std::string());
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty() && stop_) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            job();  // runs under the lock: the store's state is one unit
            if (--queued_ == 0) idle_.notify_all();
        }
    }

    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    int queued_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Text(const char* text) { return text == nullptr ? std::string("<null>") : std::string(text); }

}  // namespace

extern "C" {

char* PurchaseConsumable(const char* productId, const char* description, const char* third) {
    Store& s = TheStore();
    const std::string record = Text(productId) + "|" + Text(description) + "|" + Text(third);
    std::lock_guard lock(s.mutex_);
    ++s.calls["PurchaseConsumable"];
    s.lastPurchase = record;
    s.purchase = Pending{s.nextPurchase.outcome, s.nextPurchase.emptyReads, false};
    s.Post([&s] { s.purchase.started = true; });
    return s.Answer(std::string("started"));
}

char* GetPurchaseResult() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    ++s.calls["GetPurchaseResult"];
    return s.Read(s.purchase);
}

void ResetPurchaseResult() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    ++s.calls["ResetPurchaseResult"];
    s.purchase = Pending{};
}

void ReportConsumableFulfillment(const char* productId, std::uint32_t quantity, CLGuid trackingId) {
    Store& s = TheStore();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string guid;
    for (std::uint8_t b : trackingId.bytes) {
        guid += kHex[b >> 4];
        guid += kHex[b & 15];
    }
    const std::string record = Text(productId) + "|" + std::to_string(quantity) + "|" + guid;
    std::lock_guard lock(s.mutex_);
    ++s.calls["ReportConsumableFulfillment"];
    s.lastFulfillment = record;
    s.report = Pending{s.nextReport.outcome, s.nextReport.emptyReads, false};
    s.Post([&s] { s.report.started = true; });
}

char* GetReportResult() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    ++s.calls["GetReportResult"];
    return s.Read(s.report);
}

void ResetReportResult() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    ++s.calls["ResetReportResult"];
    s.report = Pending{};
}

void ShowRatingReview() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    ++s.calls["ShowRatingReview"];
}

char* GetRatingResult() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    ++s.calls["GetRatingResult"];
    return s.Answer(s.rating);
}

void CLTest_Reset() {
    Store& s = TheStore();
    s.Drain();
    std::lock_guard lock(s.mutex_);
    s.nextPurchase = Outcome{};
    s.nextReport = Outcome{};
    s.purchase = Pending{};
    s.report = Pending{};
    s.rating = std::string("success");
    s.nullReturns = false;
    s.calls.clear();
    s.lastPurchase.reset();
    s.lastFulfillment.reset();
}

void CLTest_SetPurchaseOutcome(const char* outcome, int emptyReads) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    s.nextPurchase = Outcome{outcome ? std::optional<std::string>(outcome) : std::nullopt, emptyReads};
}

void CLTest_SetReportOutcome(const char* outcome, int emptyReads) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    s.nextReport = Outcome{outcome ? std::optional<std::string>(outcome) : std::nullopt, emptyReads};
}

void CLTest_SetRatingResult(const char* result) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    s.rating = result ? std::optional<std::string>(result) : std::nullopt;
}

void CLTest_SetNullReturns(int on) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    s.nullReturns = on != 0;
}

int CLTest_CallCount(const char* function) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    auto it = s.calls.find(Text(function));
    return it == s.calls.end() ? 0 : it->second;
}

char* CLTest_LastPurchase() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    return s.lastPurchase ? Copy(*s.lastPurchase) : nullptr;
}

char* CLTest_LastFulfillment() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex_);
    return s.lastFulfillment ? Copy(*s.lastFulfillment) : nullptr;
}

void CLTest_Drain() { TheStore().Drain(); }
}

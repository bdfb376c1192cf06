#pragma once
// The native store library's functions as the store bridge calls them (C linkage, UTF-8 texts).
// A returned text is malloc'd and belongs to the caller, which frees it with free(); a null
// return means "absent". This build is the stand-in: purchases and fulfilments are worked off on
// a thread of the library's own, and the test controls below script their outcomes.
#include <cstdint>

extern "C" {

struct CLGuid {
    std::uint8_t bytes[16];
};

char* PurchaseConsumable(const char* productId, const char* description, const char* third);
char* GetPurchaseResult();
void ResetPurchaseResult();
void ReportConsumableFulfillment(const char* productId, std::uint32_t quantity, CLGuid trackingId);
char* GetReportResult();
void ResetReportResult();
void ShowRatingReview();
char* GetRatingResult();

// ---- controls for tests
// Back to the defaults: every outcome "Succeeded" at the first read, rating "success", empty
// answers as "", nothing recorded.
void CLTest_Reset();
// The outcome of the next purchase (or fulfilment): reads of the result answer empty until
// `emptyReads` of them have; null keeps the result empty for ever.
void CLTest_SetPurchaseOutcome(const char* outcome, int emptyReads);
void CLTest_SetReportOutcome(const char* outcome, int emptyReads);
// What GetRatingResult answers (null: a null pointer).
void CLTest_SetRatingResult(const char* result);
// Non-zero: empty answers come back as null pointers instead of "".
void CLTest_SetNullReturns(int on);
// How often a function of the library was called.
int CLTest_CallCount(const char* function);
// "product|description|third" of the last purchase and "product|quantity|guid-hex" of the last
// fulfilment (malloc'd, free() them; null before any).
char* CLTest_LastPurchase();
char* CLTest_LastFulfillment();
// Waits until the library's thread has worked off every call made so far.
void CLTest_Drain();
}

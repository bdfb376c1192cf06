#pragma once
// What the publisher requests share: the clock text of their queries, one GET as a routine that
// the component hosting it steps per frame, and the text of XML elements.
#include <string>
#include <string_view>

#include "base/Xml.h"
#include "engine/core/Routine.h"

namespace BrightArcade {

// The local date and time as decimal 100-ns ticks since 0001-01-01, read from base's clock at
// each call.
std::string ClockText();
// Base64 of the MD5 of the password's UTF-8 bytes.
std::string PasswordDigest(std::string_view password);

// The outcome of one GET.
struct Fetched {
    std::string body;       // empty after a transport failure
    std::string error;      // the request's error text; empty when it reported none
    bool transportFailed = false;
    bool failed = false;    // any error, an HTTP error status included
};
// Sends a GET of `url`, waits until it finishes (at least until the next frame) and fills
// `*out`. The request is disposed when the routine ends or is dropped with its host.
engine::Routine Fetch(std::string url, Fetched* out);
// How many of those GETs are still running (main thread).
int PendingRequests();

// The text of every text node beneath the element, in document order.
std::string InnerText(const base::XmlElement& element);
std::string TrimmedText(const base::XmlElement& element);

}  // namespace BrightArcade

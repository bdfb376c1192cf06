#include "sdk/store/PublisherWeb.h"

#include <memory>
#include <utility>

#include "base/Crypto.h"
#include "base/DateTime.h"
#include "base/Utf.h"
#include "engine/web/WebRequest.h"

namespace BrightArcade {

namespace {

int pendingRequests = 0;

// Lets go of a request when its routine ends or is dropped: a dropped request does not cancel
// by itself.
struct RequestHolder {
    std::shared_ptr<engine::WebRequest> request;
    RequestHolder() { ++pendingRequests; }
    ~RequestHolder() {
        --pendingRequests;
        if (request) request->Dispose();
    }
    RequestHolder(const RequestHolder&) = delete;
    RequestHolder& operator=(const RequestHolder&) = delete;
};

}  // namespace

int PendingRequests() { return pendingRequests; }

std::string PasswordDigest(std::string_view password) { return base::Base64Encode(base::Md5(password)); }

std::string ClockText() { return std::to_string(base::DateTime::Now().Ticks()); }

engine::Routine Fetch(std::string url, Fetched* out) {
    RequestHolder holder;
    holder.request = engine::WebRequest::Get(std::move(url));
    holder.request->SendWebRequest();
    engine::WebRequest* sent = holder.request.get();
    // A loopback reply can be complete before the first wait; it is still handled in a later
    // frame, never inside the operation that sent the request.
    co_await engine::NextFrame{};
    engine::WaitUntil finished([sent] { return sent->isDone(); });
    co_await finished;
    out->transportFailed = sent->isNetworkError() || sent->result() == engine::WebRequestResult::DataProcessingError;
    out->failed = sent->result() != engine::WebRequestResult::Success;
    out->error = sent->error();
    if (!out->transportFailed) {
        if (const auto* buffer = dynamic_cast<const engine::DownloadHandlerBuffer*>(sent->downloadHandler()))
            out->body = buffer->text();
    }
}

std::string InnerText(const base::XmlElement& element) {
    std::string text;
    for (pugi::xml_node node = element.node().first_child(); node;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != element.node() && !node.next_sibling()) node = node.parent();
        if (!node || node == element.node()) break;
        node = node.next_sibling();
    }
    return text;
}

std::string TrimmedText(const base::XmlElement& element) { return std::string(base::Trim(InnerText(element))); }

}  // namespace BrightArcade

/*
 * Sends web requests through one shared libcurl multi handle and reads local files directly.
 * SendWebRequest hands a request either to SendLocal, which finishes it at once, or to
 * WebTransfers::Add, which gives it a curl handle. Pump drives the transfers, the curl callbacks
 * pass headers and body to the request, and Complete turns curl's result into a call of
 * WebRequest::Finish, where both routes meet. The transfer table holds a reference to each request
 * in flight, so a caller may drop its own.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include <curl/curl.h>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into the same memory, so the result lives no longer than the text passed in.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// Malformed escapes are kept as they are: "100%" and "%zz" come back unchanged, while "%2F" gives
// 2 * 16 + 15 = 47, a slash.
std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            // Steps over the two digits; the loop's own increment steps over the percent sign.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The certificate file setting and the lock that guards it. It starts from the environment
// variable, and SetTrustedCaFile replaces that value later.
struct TrustedCa {
    std::mutex mutex;
    std::string file;
    TrustedCa() {
        if (const char* env = std::getenv("ORBIT_WEB_CA_FILE")) file = env;
    }
};
TrustedCa& TrustedCaSetting() {
    static TrustedCa setting;
    return setting;
}

// "file://..." or a path with no scheme at all: read from disk, not through curl.
bool IsLocal(std::string_view url, std::string& path) {
    if (url.starts_with("file://")) {
        path = PercentDecode(url.substr(7), false);
        // file://localhost/x names /x.
        if (path.starts_with("localhost/")) path.erase(0, 9);
        return true;
    }
    if (url.find("://") == std::string_view::npos) {
        // A bare path is not decoded: a file with "%20" in its name is opened as written.
        path = std::string(url);
        return true;
    }
    return false;
}

}  // namespace

// The libcurl multi handle and the requests in flight. Polled at step 4 of each frame through a
// runtime hook, and by isDone()/WaitForCompletion for callers that wait outside the frame loop.
class WebTransfers {
public:
    static WebTransfers& Instance() {
        static WebTransfers* instance = new WebTransfers();  // never destroyed: requests may outlive statics
        return *instance;
    }

    void Add(WebRequest& r);
    void Remove(WebRequest& r);
    void Pump();
    void Wait(int milliseconds) { curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr); }
    std::vector<WebRequest::Connection> Connections() const;

private:
    // What the curl callbacks get as their user pointer. It lives inside an unordered_map, whose
    // elements keep their address when others are added or removed, so the pointer holds until
    // Release erases the entry.
    struct Transfer {
        std::shared_ptr<WebRequest> request;  // kept alive while in flight
        curl_slist* headers = nullptr;
        std::string reason;                   // reason phrase of the last status line
        // Tells a refusal by the download handler from other curl failures once the transfer has
        // ended.
        bool handlerFailed = false;
    };

    WebTransfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);
    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    void Complete(CURL* easy, CURLcode code);
    void Release(CURL* easy);

    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, Transfer> transfers_;
    // Zero until the first request is added. The hook then stays registered, and Pump returns
    // early while nothing is in flight.
    Runtime::HookId hook_ = 0;
    // Set while curl runs. A download handler called from inside curl could ask isDone() and so
    // reach Pump again, and curl_multi_perform must not be entered from its own callbacks.
    bool pumping_ = false;
};

std::size_t WebTransfers::OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    WebRequest& r = *t->request;
    const std::size_t n = size * count;
    // Counted before the handler sees the chunk, so a refused chunk is included.
    r.downloadedBytes_ += n;
    if (r.download_ && !r.download_->ReceiveData(reinterpret_cast<const std::uint8_t*>(data), n)) {
        t->handlerFailed = true;
        return 0;  // curl stops with a write error
    }
    return n;
}

std::size_t WebTransfers::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    WebRequest& r = *t->request;
    const std::size_t n = size * count;
    // curl passes one complete header line per call. Trimming turns the blank line that ends the
    // headers into an empty view, which is tested for below.
    const std::string_view line = Trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue) replaces the headers of the last one.
        r.responseHeaders_.clear();
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason is "Not Found".
        // "HTTP/2 200" has no second space and leaves the reason empty.
        const auto first = line.find(' ');
        const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        t->reason = second == std::string_view::npos ? std::string() : std::string(line.substr(second + 1));
    } else if (line.empty()) {
        // Stays negative when curl does not know the length, as with a chunked body. The handler
        // is then not told of one, and downloadProgress falls back to its estimate.
        curl_off_t length = -1;
        curl_easy_getinfo(static_cast<CURL*>(r.easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length >= 0) {
            r.expectedBytes_ = static_cast<std::uint64_t>(length);
            if (r.download_) r.download_->ReceiveContentLength(r.expectedBytes_);
        }
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // A header repeated with the same spelling keeps its last value.
        r.responseHeaders_[std::string(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
    return n;
}

int WebTransfers::OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* t = static_cast<Transfer*>(user);
    (void)ulTotal;
    t->request->uploadedBytes_ = static_cast<std::uint64_t>(ulNow);
    // Zero lets the transfer go on; any other value of its own would make curl abort it.
    return 0;
}

void WebTransfers::Add(WebRequest& r) {
    CURL* easy = curl_easy_init();
    Transfer& t = transfers_[easy];
    // shared_from_this needs the request to be owned by a shared_ptr already, which Create sees
    // to. This reference is dropped in Release.
    t.request = r.shared_from_this();
    r.easy_ = easy;

    curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own list, so a response cannot lead the transfer on to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 a redirect is not followed, and the 3xx response itself becomes the
    // result.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.redirectLimit_ > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(r.redirectLimit_));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl writes into this buffer during the transfer, so the request must outlive the handle.
    // The reference in t guarantees that.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfers::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebTransfers::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebTransfers::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    // curl does not call the progress function unless this is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // In seconds, for the whole transfer; 0 means no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(r.timeout_));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // When no file is set, curl keeps the certificate store it was built with.
    if (const std::string ca = WebRequest::TrustedCaFile(); !ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());

    bool hasContentType = false;
    for (const auto& [name, value] : r.requestHeaders_) {
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        hasContentType = hasContentType || EqualsIgnoreCase(name, "Content-Type");
    }
    if (r.method_ == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (r.method_ == "GET" && !r.upload_) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // The POST machinery sends the body for other methods too, and this replaces just the word
        // in the request line. A DELETE without an upload handler therefore goes out as DELETE
        // with a body of zero bytes.
        if (r.method_ != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
        const auto* body = r.upload_ ? &r.upload_->data() : nullptr;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body ? body->size() : 0));
        // curl does not copy this memory, so the upload handler must stay unchanged until Release.
        // The empty string matters as well: with a null pointer curl would ask a read callback for
        // the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body && !body->empty() ? reinterpret_cast<const char*>(body->data()) : "");
        if (!hasContentType) {
            std::string type = r.upload_ && !r.upload_->contentType().empty() ? r.upload_->contentType()
                                                                               : "application/octet-stream";
            t.headers = curl_slist_append(t.headers, ("Content-Type: " + type).c_str());
        }
        // Large bodies would otherwise wait a second for a "100 Continue" many servers never send.
        t.headers = curl_slist_append(t.headers, "Expect:");
    }
    // curl reads the list during the transfer, so it is freed in Release and not here.
    if (t.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);

    curl_multi_add_handle(multi_, easy);
    if (hook_ == 0) hook_ = Runtime::Instance().AddHook(Phase::AfterUpdate, [this] { Pump(); });
    // Connecting starts now rather than at the next frame.
    Pump();
}

// The handle leaves the multi handle before its header list is freed and before it is cleaned up.
// Erasing the entry may drop the last reference to the request, so callers hold one of their own
// across this call.
void WebTransfers::Release(CURL* easy) {
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, easy);
    curl_slist_free_all(it->second.headers);
    it->second.request->easy_ = nullptr;
    transfers_.erase(it);
    curl_easy_cleanup(easy);
}

void WebTransfers::Remove(WebRequest& r) {
    auto* easy = static_cast<CURL*>(r.easy_);
    if (easy == nullptr) return;
    auto hold = r.shared_from_this();
    Release(easy);
}

// Ends one transfer. The request, the flag and the reason are copied out first, because Release
// destroys the entry they live in.
void WebTransfers::Complete(CURL* easy, CURLcode code) {
    auto it = transfers_.find(easy);
    // An earlier completion in the same batch may have aborted this request, and then its entry is
    // gone.
    if (it == transfers_.end()) return;
    const std::shared_ptr<WebRequest> r = it->second.request;
    const bool handlerFailed = it->second.handlerFailed;
    const std::string reason = it->second.reason;
    long status = 0;
    // Must be asked before Release, which cleans up the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r->responseCode_ = status;
    std::string curlError = r->errorBuffer_[0] != '\0' ? std::string(r->errorBuffer_) : curl_easy_strerror(code);
    // Released before Finish, so that callbacks find the request out of the table and with no curl
    // handle.
    Release(easy);

    // A status of 400 or more is a completed transfer for curl but an error here: 404 gives
    // "HTTP/1.1 404 Not Found". The prefix is fixed text, whatever protocol version answered.
    // Lower codes count as success, including a 302 that was not followed.
    if (code == CURLE_OK && status >= 400) {
        r->Finish(WebRequestResult::ProtocolError,
                  "HTTP/1.1 " + std::to_string(status) + (reason.empty() ? "" : " " + reason));
    } else if (code == CURLE_OK) {
        r->Finish(WebRequestResult::Success, {});
    } else if (handlerFailed) {
        const std::string why = r->download_ && !r->download_->error().empty() ? r->download_->error()
                                                                               : "Failed to receive data";
        r->Finish(WebRequestResult::DataProcessingError, why);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r->Finish(WebRequestResult::ConnectionError, "Request timeout");
    } else {
        r->Finish(WebRequestResult::ConnectionError, curlError);
    }
}

// Local files do not show up here, as SendLocal reads them without a curl handle.
std::vector<WebRequest::Connection> WebTransfers::Connections() const {
    std::vector<WebRequest::Connection> out;
    for (const auto& [easy, transfer] : transfers_) {
        long local = 0, remote = 0;
        curl_easy_getinfo(easy, CURLINFO_LOCAL_PORT, &local);
        curl_easy_getinfo(easy, CURLINFO_PRIMARY_PORT, &remote);
        out.push_back({static_cast<int>(local), static_cast<int>(remote)});
    }
    return out;
}

void WebTransfers::Pump() {
    if (pumping_ || transfers_.empty()) return;
    pumping_ = true;
    int running = 0;
    curl_multi_perform(multi_, &running);
    // Collected first: completion callbacks may start or abort other requests.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        // The values are copied because curl's message does not survive the removal of its handle.
        if (msg->msg == CURLMSG_DONE) finished.emplace_back(msg->easy_handle, msg->data.result);
    }
    // Cleared before the completions run, so a callback that starts a request or asks isDone() can
    // pump again.
    pumping_ = false;
    for (const auto& [easy, code] : finished) Complete(easy, code);
}

// ---- WebRequest

WebRequest::WebRequest(Token, std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    return std::make_shared<WebRequest>(Token{}, std::move(url), std::move(method));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto r = Create(std::move(url), "GET");
    // The default buffer stops at 8 << 20 = 8388608 bytes. For a larger body, set another handler
    // before sending.
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) { return Create(std::move(url), "HEAD"); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
    auto r = Create(std::move(url), "POST");
    // The body and the content type must come from the same form, since the header names the
    // boundary that the body uses.
    auto upload = std::make_shared<UploadHandlerRaw>(form.data());
    upload->SetContentType(form.contentType());
    r->SetUploadHandler(std::move(upload));
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const std::map<std::string, std::string>& fields) {
    WWWForm form;
    for (const auto& [name, value] : fields) form.AddField(name, value);
    return Post(std::move(url), form);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string_view body, std::string contentType) {
    auto r = Create(std::move(url), "POST");
    auto upload = std::make_shared<UploadHandlerRaw>(body);
    // The body is sent as given even with the default type, so the caller must have escaped it.
    upload->SetContentType(contentType.empty() ? "application/x-www-form-urlencoded" : std::move(contentType));
    r->SetUploadHandler(std::move(upload));
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::vector<std::uint8_t> body) {
    auto r = Create(std::move(url), "PUT");
    // No content type is set, so Add falls back to "application/octet-stream" unless the caller
    // sets the header.
    r->SetUploadHandler(std::make_shared<UploadHandlerRaw>(std::move(body)));
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string_view body) {
    return Put(std::move(url), std::vector<std::uint8_t>(body.begin(), body.end()));
}

void WebRequest::SetUrl(std::string url) {
    if (!sent_) url_ = std::move(url);
}

void WebRequest::SetMethod(std::string method) {
    if (!sent_) method_ = std::move(method);
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    // A line break would let a value smuggle in further headers.
    if (name.empty() || name.find_first_of(":\r\n") != std::string_view::npos ||
        value.find_first_of("\r\n") != std::string_view::npos) {
        Debug::LogError(base::Format("SetRequestHeader: refused header '{0}'", name));
        return;
    }
    for (auto& [n, v] : requestHeaders_) {
        // A header set twice is sent once, with the newer value but the spelling first used.
        if (EqualsIgnoreCase(n, name)) {
            v = std::string(value);
            return;
        }
    }
    requestHeaders_.emplace_back(std::string(name), std::string(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [n, v] : requestHeaders_) {
        if (EqualsIgnoreCase(n, name)) return v;
    }
    return {};
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [n, v] : responseHeaders_) {
        if (EqualsIgnoreCase(n, name)) return v;
    }
    return {};
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    if (!sent_) download_ = std::move(handler);
}

void WebRequest::SetUploadHandler(std::shared_ptr<UploadHandlerRaw> handler) {
    if (!sent_) upload_ = std::move(handler);
}

// Returns null when the request was disposed or already sent, so callers must check the result.
std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (disposed_) {
        Debug::LogError("SendWebRequest: the request has been disposed");
        return nullptr;
    }
    if (sent_) {
        Debug::LogError("SendWebRequest: a request can be sent only once");
        return nullptr;
    }
    sent_ = true;
    auto op = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    // Held weakly. If the caller drops the operation, the transfer still runs to its end, with
    // nobody to notify. It is set before sending because Finish may run before this method
    // returns.
    operation_ = op;
    std::string path;
    if (IsLocal(url_, path)) {
        SendLocal(path);
    } else {
        WebTransfers::Instance().Add(*this);
    }
    return op;
}

void WebRequest::SendLocal(const std::string& path) {
    if (method_ != "GET" && method_ != "HEAD") {
        Finish(WebRequestResult::ConnectionError, "Cannot " + method_ + " a local file: " + path);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a directory as a stream can succeed on Unix, so that is checked separately.
    if (!in || std::filesystem::is_directory(path, ec)) {
        Finish(WebRequestResult::ConnectionError, "Cannot read file: " + path);
        return;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could be read reports the same status as a web page that was found.
    responseCode_ = 200;
    // HEAD stops at checking that the file opens; the byte counts and the handler stay untouched.
    if (method_ == "GET") {
        expectedBytes_ = bytes.size();
        downloadedBytes_ = bytes.size();
        if (download_) {
            download_->ReceiveContentLength(bytes.size());
            if (!download_->ReceiveData(bytes.data(), bytes.size())) {
                Finish(WebRequestResult::DataProcessingError,
                       download_->error().empty() ? "Failed to receive data" : download_->error());
                return;
            }
        }
    }
    Finish(WebRequestResult::Success, {});
}

// Runs once per request; later calls return at the first line.
void WebRequest::Finish(WebRequestResult result, std::string error) {
    if (done_) return;
    result_ = result;
    error_ = std::move(error);
    // The handler's Finish runs for failures too, so it can remove its temporary file. Its own
    // error replaces the result just when the transfer had succeeded; otherwise the first error
    // stands.
    if (download_ && !download_->Finish(result == WebRequestResult::Success) && result_ == WebRequestResult::Success) {
        result_ = WebRequestResult::DataProcessingError;
        error_ = download_->error().empty() ? "Failed to store data" : download_->error();
    }
    // Set after the handler has stored the body and before the operation completes, so whoever
    // sees a finished request finds its data in place.
    done_ = true;
    if (auto op = operation_.lock()) {
        op->SetProgress(1.0f);
        op->Complete();
    }
}

// More than a getter: while curl holds the request, this drives all transfers and may run
// completion callbacks, those of other requests included.
bool WebRequest::isDone() {
    if (!done_ && easy_ != nullptr) WebTransfers::Instance().Pump();
    return done_;
}

bool WebRequest::WaitForCompletion(double timeoutSeconds) {
    if (!sent_) return false;
    const auto start = std::chrono::steady_clock::now();
    while (!isDone()) {
        // A negative timeout waits without limit, and 0 checks once. After a timeout the request
        // is still in flight and can be waited for again.
        if (timeoutSeconds >= 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= timeoutSeconds) {
            return false;
        }
        // Sleeps until there is network activity, for at most 20 ms, so the wait can run slightly
        // past its timeout.
        WebTransfers::Instance().Wait(20);
    }
    return true;
}

float WebRequest::downloadProgress() const {
    if (done_ && result_ == WebRequestResult::Success) return 1.0f;
    const double got = static_cast<double>(downloadedBytes_);
    if (expectedBytes_ > 0) return static_cast<float>(std::min(got / static_cast<double>(expectedBytes_), 1.0));
    // Without a known length the value creeps towards 1: 65536 bytes give 0.5 and 196608 give
    // 0.75.
    return static_cast<float>(got / (got + 65536.0));
}

float WebRequest::uploadProgress() const {
    // Any finished request counts as fully uploaded, failed ones included. One without a body
    // stays at 0 until then.
    if (done_) return 1.0f;
    const std::size_t total = upload_ ? upload_->data().size() : 0;
    if (total == 0) return 0.0f;
    return static_cast<float>(std::min(static_cast<double>(uploadedBytes_) / static_cast<double>(total), 1.0));
}

// Does nothing before sending, after the end, or for a local file, since none of these has a curl
// handle.
void WebRequest::Abort() {
    if (done_ || easy_ == nullptr) return;
    // Remove may drop the last other reference, and Finish still needs this object.
    auto hold = shared_from_this();
    WebTransfers::Instance().Remove(*this);
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::Dispose() {
    if (disposed_) return;
    // Comes before the resets: it stops curl from reading the upload memory, and Finish needs the
    // download handler to clean up.
    Abort();
    disposed_ = true;
    download_.reset();
    upload_.reset();
}

std::vector<WebRequest::Connection> WebRequest::ConnectionsInFlight() { return WebTransfers::Instance().Connections(); }

// Undoes form escaping, so a plus becomes a space: "a+b%21" gives "a b!".
std::string WebRequest::UnEscapeURL(std::string_view text) { return PercentDecode(text, true); }

// Takes effect for requests sent afterwards, as Add reads the setting once for each request.
void WebRequest::SetTrustedCaFile(std::string path) {
    TrustedCa& setting = TrustedCaSetting();
    std::lock_guard lock(setting.mutex);
    setting.file = std::move(path);
}

std::string WebRequest::TrustedCaFile() {
    TrustedCa& setting = TrustedCaSetting();
    std::lock_guard lock(setting.mutex);
    // Returned as a copy made under the lock, so a later change cannot alter it in the caller's
    // hands.
    return setting.file;
}

}  // namespace engine

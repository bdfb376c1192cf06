#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/UploadHandler.h"
#include "engine/web/WWWForm.h"

namespace engine {

class WebRequest;

enum class WebRequestResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };

// What SendWebRequest hands back; completes when the request is done (success, error or abort).
class WebRequestAsyncOperation : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}
    WebRequest* webRequest() const { return request_.get(); }

private:
    std::shared_ptr<WebRequest> request_;
};

// One HTTP(S) request driven by libcurl's multi interface. There are no threads: transfers advance
// when the runtime polls them at step 4 of each frame (and whenever isDone() is asked, so code that
// waits for a request without yielding to the frame loop still sees it end). "file://" URLs and
// plain paths are read at once, inside SendWebRequest. Certificates are always verified: against
// the system's CA bundle, or the trusted-CA file when one is set; only http and https are
// followed, redirects included.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    struct Token {
        explicit Token() = default;
    };
    WebRequest(Token, std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A request with no handlers; set them before sending.
    static std::shared_ptr<WebRequest> Create(std::string url, std::string method = "GET");
    // GET into memory.
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    // POST of a form (urlencoded, or multipart when it holds binary data), into memory.
    static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);
    // POST of the fields as a urlencoded form.
    static std::shared_ptr<WebRequest> Post(std::string url, const std::map<std::string, std::string>& fields);
    // POST of a raw body; contentType empty means "application/x-www-form-urlencoded".
    static std::shared_ptr<WebRequest> Post(std::string url, std::string_view body, std::string contentType = {});
    static std::shared_ptr<WebRequest> Put(std::string url, std::vector<std::uint8_t> body);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string_view body);

    // ---- set-up (ignored once sent)
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);
    const std::string& method() const { return method_; }
    void SetMethod(std::string method);
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::string GetRequestHeader(std::string_view name) const;
    // Whole seconds; 0 (the default) waits for ever.
    int timeout() const { return timeout_; }
    void SetTimeout(int seconds) { timeout_ = seconds < 0 ? 0 : seconds; }
    int redirectLimit() const { return redirectLimit_; }
    void SetRedirectLimit(int limit) { redirectLimit_ = limit; }
    DownloadHandler* downloadHandler() const { return download_.get(); }
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    UploadHandlerRaw* uploadHandler() const { return upload_.get(); }
    void SetUploadHandler(std::shared_ptr<UploadHandlerRaw> handler);

    // Starts the transfer. A request is sent once; a second call logs an error and returns null.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();

    // ---- outcome
    bool isDone();
    WebRequestResult result() const { return result_; }
    bool isNetworkError() const { return result_ == WebRequestResult::ConnectionError; }
    bool isHttpError() const { return result_ == WebRequestResult::ProtocolError; }
    // Empty on success. An HTTP status of 400 or more gives "HTTP/1.1 <code> <reason>".
    const std::string& error() const { return error_; }
    // 0 until a response arrives (and for requests that got none).
    std::int64_t responseCode() const { return responseCode_; }
    std::string GetResponseHeader(std::string_view name) const;
    const std::map<std::string, std::string>& GetResponseHeaders() const { return responseHeaders_; }
    // 0..1. Without a Content-Length the fraction grows with the bytes received but stays below 1
    // until the end, so a stall can still be told from a transfer that moves.
    float downloadProgress() const;
    float uploadProgress() const;
    std::uint64_t downloadedBytes() const { return downloadedBytes_; }
    std::uint64_t uploadedBytes() const { return uploadedBytes_; }

    // Stops a transfer in flight: it ends as a connection error "Request aborted".
    void Abort();
    // Aborts and lets go of the handlers; the request cannot be used afterwards.
    void Dispose();
    bool disposed() const { return disposed_; }

    // Waits on the calling thread (no frames) until done or `timeoutSeconds` passed (< 0: no
    // limit). True when done.
    bool WaitForCompletion(double timeoutSeconds = -1.0);

    // The PEM file of the certificate authorities that https peers must chain to, in place of the
    // system bundle (a deployment whose service has its own CA, or a loopback test service).
    // Empty: the system bundle. Defaults to the environment's ORBIT_WEB_CA_FILE. Read when a
    // request is sent; verification of the peer and its host name stays on either way.
    static void SetTrustedCaFile(std::string path);
    static std::string TrustedCaFile();

    // For tests that pace their clocks on the network: every request in flight over HTTP(S), with
    // the local and remote ports of its connection (0 until it has one).
    struct Connection {
        int localPort = 0;
        int remotePort = 0;
    };
    static std::vector<Connection> ConnectionsInFlight();

    // Percent-escaping of URL parts (form rules: a space becomes "+").
    static std::string EscapeURL(std::string_view text) { return WWWForm::Escape(text); }
    static std::string UnEscapeURL(std::string_view text);

private:
    friend class WebTransfers;
    void SendLocal(const std::string& path);
    void Finish(WebRequestResult result, std::string error);

    std::string url_;
    std::string method_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    int timeout_ = 0;
    int redirectLimit_ = 32;
    std::shared_ptr<DownloadHandler> download_;
    std::shared_ptr<UploadHandlerRaw> upload_;
    std::weak_ptr<WebRequestAsyncOperation> operation_;  // the operation holds the request, not both ways

    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    std::int64_t responseCode_ = 0;
    std::map<std::string, std::string> responseHeaders_;
    std::uint64_t downloadedBytes_ = 0;
    std::uint64_t expectedBytes_ = 0;  // 0: unknown
    std::uint64_t uploadedBytes_ = 0;
    bool sent_ = false;
    bool done_ = false;
    bool disposed_ = false;
    void* easy_ = nullptr;  // CURL*, while in flight
    char errorBuffer_[256] = {};
};

}  // namespace engine

#include "data/FTPTool.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "data/DataLog.h"

namespace {

struct Running {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

struct State {
    std::mutex mutex;
    std::shared_ptr<const FTPTool::Credential> credentials;
    std::string caFile;
    std::vector<Running> uploads;
    State() {
        auto c = std::make_shared<FTPTool::Credential>();
        if (const char* u = std::getenv("ORBIT_FTP_USER")) c->user = u;
        if (const char* p = std::getenv("ORBIT_FTP_PASSWORD")) c->password = p;
        credentials = std::move(c);
    }
    // Uploads still running at exit are waited for: a thread left joinable would end the process.
    ~State() {
        for (auto& r : uploads) r.thread.join();
    }
    // Joins the uploads that have ended, so a long session does not pile up finished threads.
    void ReapFinished() {
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }
};
State& S() {
    static State s;
    return s;
}

// The URL without any user-info part, so log lines never carry an account or password.
std::string Redact(std::string_view url) {
    const size_t scheme = url.find("://");
    const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t at = url.find('@', hostStart);
    const size_t slash = url.find('/', hostStart);
    if (at == std::string_view::npos || (slash != std::string_view::npos && at > slash)) return std::string(url);
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
}

void RequireFtpUrl(std::string_view url) {
    if (url.rfind("ftp://", 0) != 0 && url.rfind("FTP://", 0) != 0)
        throw std::invalid_argument("Unable to cast a web request for '" + Redact(url) + "' to an FTP request.");
}

struct Upload {
    std::span<const uint8_t> data;
    size_t pos = 0;
};
size_t ReadUpload(char* out, size_t size, size_t n, void* user) {
    auto* u = static_cast<Upload*>(user);
    const size_t take = std::min(size * n, u->data.size() - u->pos);
    std::copy_n(u->data.data() + u->pos, take, out);
    u->pos += take;
    return take;
}
size_t Collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}
size_t CollectHeader(char* data, size_t size, size_t n, void* user) {
    std::string line(data, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) *static_cast<std::string*>(user) = line;  // the last reply line wins
    return size * n;
}

CURL* NewRequest(std::string_view url, const FTPTool::Credential& cred, const std::string& caFile) {
    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("curl_easy_init failed");
    const std::string u(url);
    curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, cred.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, cred.password.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);  // passive mode
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);  // no keep-alive
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 100000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 300000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    return curl;
}

// Runs one STOR; returns the final status line, throws with a redacted message on failure.
std::string Store(const std::string& url, std::vector<uint8_t> bytes, std::shared_ptr<const FTPTool::Credential> cred,
                  const std::string& caFile) {
    CURL* curl = NewRequest(url, *cred, caFile);
    Upload up{bytes, 0};
    std::string status;
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &up);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &status);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) throw std::runtime_error("FTP upload to " + Redact(url) + " failed: " + curl_easy_strerror(rc));
    return status;
}

}  // namespace

void FTPTool::SetUsrPwd(std::string_view user, std::string_view password) {
    std::lock_guard lock(S().mutex);
    if (S().credentials->user == user && S().credentials->password == password) return;
    S().credentials = std::make_shared<Credential>(Credential{std::string(user), std::string(password)});
}

std::shared_ptr<const FTPTool::Credential> FTPTool::Credentials() {
    std::lock_guard lock(S().mutex);
    return S().credentials;
}

void FTPTool::SetCaFile(std::string path) {
    std::lock_guard lock(S().mutex);
    S().caFile = std::move(path);
}

void FTPTool::UploadStr(std::string_view url, std::string_view text) {
    UploadAsync(url, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void FTPTool::UploadAsync(std::string_view url, std::span<const uint8_t> bytes) {
    RequireFtpUrl(url);
    std::lock_guard lock(S().mutex);
    S().ReapFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([u = std::string(url), b = std::vector<uint8_t>(bytes.begin(), bytes.end()),
                        cred = S().credentials, ca = S().caFile, done]() mutable {
        try {
            Store(u, std::move(b), cred, ca);
        } catch (const std::exception& e) {
            DataLog::Exception(e.what());
        }
        done->store(true);
    });
    S().uploads.push_back({std::move(thread), std::move(done)});
}

void FTPTool::WaitForUploads() {
    std::vector<Running> running;
    {
        std::lock_guard lock(S().mutex);
        running.swap(S().uploads);
    }
    for (auto& r : running) r.thread.join();
}

void FTPTool::Upload(std::string_view url, std::span<const uint8_t> bytes) {
    RequireFtpUrl(url);
    try {
        DataLog::Info(Store(std::string(url), std::vector<uint8_t>(bytes.begin(), bytes.end()), Credentials(), S().caFile));
    } catch (const std::exception& e) {
        DataLog::Exception(e.what());
    }
}

std::optional<std::string> FTPTool::Download(std::string_view url) {
    std::string caFile;
    {
        std::lock_guard lock(S().mutex);
        caFile = S().caFile;
    }
    CURL* curl = NewRequest(url, *Credentials(), caFile);
    std::string body;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        DataLog::Exception("FTP download of " + Redact(url) + " failed: " + curl_easy_strerror(rc));
        return std::nullopt;
    }
    DataLog::Info("FTP download of " + Redact(url) + ": " + std::to_string(body.size()) + " bytes");
    return body;
}

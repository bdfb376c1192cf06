#pragma once
// A loopback HTTPS server whose certificate comes from a CA of its own that no client is told to
// trust: a client that checks certificates must refuse it. It answers every GET with "untrusted".
#include <memory>
#include <string>

namespace devserver {

class UntrustedServer {
public:
    UntrustedServer();
    ~UntrustedServer();
    UntrustedServer(const UntrustedServer&) = delete;
    UntrustedServer& operator=(const UntrustedServer&) = delete;

    // "https://127.0.0.1:<port>".
    std::string BaseUrl() const;
    // How many requests reached a handler (a refused handshake reaches none).
    int Served() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver

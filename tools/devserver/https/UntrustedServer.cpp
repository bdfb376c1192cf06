/*
 * Runs a TLS server on its own thread and counts the GET requests that get through the handshake.
 * The constructor returns once the server is running, and the destructor stops it and joins the
 * thread.
 */
#include "tools/devserver/https/UntrustedServer.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "tools/devserver/https/TestCertificates.h"

namespace devserver {

struct UntrustedServer::Impl {
    TestCertificates certificates;  // its CA's PEM is never handed out
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    // Atomic because the server's threads increment it while a test reads it.
    std::atomic<int> served{0};
    int port = 0;
};

UntrustedServer::UntrustedServer() : impl_(std::make_unique<Impl>()) {
    impl_->server = std::make_unique<httplib::SSLServer>(static_cast<X509*>(impl_->certificates.ServerCertificate()),
                                                         static_cast<EVP_PKEY*>(impl_->certificates.ServerKey()));
    httplib::SSLServer& server = *impl_->server;
    if (!server.is_valid()) throw std::runtime_error("untrusted server: TLS server not valid");
    // One request per connection, so each further request needs a new connection.
    server.set_keep_alive_max_count(1);
    server.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
        ++impl_->served;
        res.set_content("untrusted", "text/plain");
    });
    // Binding before the thread starts makes the port known here, and a failure can still throw
    // while there is no thread to join.
    impl_->port = server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("untrusted server: no port");
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

UntrustedServer::~UntrustedServer() {
    // stop() makes listen_after_bind return; joining first would wait forever.
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string UntrustedServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

int UntrustedServer::Served() const { return impl_->served.load(); }

}  // namespace devserver

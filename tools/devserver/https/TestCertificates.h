#pragma once
// A throw-away certificate authority and a server certificate it signed, made in memory when a
// test service starts (nothing is read from or kept in the source tree). The server certificate
// names 127.0.0.1 (subject alternative name), so a client that trusts the CA's PEM verifies the
// loopback service with its usual peer and host checks.
#include <memory>
#include <string>

namespace devserver {

class TestCertificates {
public:
    // Fresh P-256 keys, valid from an hour ago for two days. Throws std::runtime_error when
    // OpenSSL fails.
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // The authority's certificate in PEM: what a client is told to trust.
    const std::string& CaPem() const { return caPem_; }
    // OpenSSL handles of the server's certificate and key (X509*, EVP_PKEY*), owned here.
    void* ServerCertificate() const;
    void* ServerKey() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string caPem_;
};

}  // namespace devserver

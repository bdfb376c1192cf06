/*
 * Builds a two-level certificate chain in memory with OpenSSL: a self-signed CA, then a server
 * certificate signed with the CA's key. The constructor makes them in that order because the
 * second takes its issuer name, key identifier and signature from the first. Impl owns the raw
 * handles for the object's lifetime, and only the CA's PEM text is kept outside it. A failing
 * OpenSSL step that is checked ends in an exception from Fail.
 */
#include "tools/devserver/https/TestCertificates.h"

#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace devserver {

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("test certificate: ") + what); }

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (key == nullptr) Fail("key generation failed");
    return key;
}

// The context names issuer and subject because some values are computed from them: "hash" from the
// subject's public key, "keyid:always" from the issuer's key identifier. The public key must
// therefore be set before this is called.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) Fail("bad extension");
    // X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked;
    // -1 appends it at the end.
    const int added = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    if (added != 1) Fail("extension not added");
}

// A version-3 certificate for `key` named `commonName`, issued by `issuer` (itself when null)
// and signed with `issuerKey`.
X509* NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    X509* cert = X509_new();
    if (cert == nullptr) Fail("no certificate");
    // The version field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Offsets are seconds from now. Starting an hour back keeps the certificate valid for a peer
    // whose clock runs a little behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 24 * 3600);
    X509_set_pubkey(cert, key);
    // This pointer refers to the name inside the certificate, so the entries below edit it in
    // place. They must be complete before the issuer name is set, as a self-signed certificate
    // copies its own subject there.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Orbit loopback tests"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer != nullptr ? issuer : cert;
    if (issuer == nullptr) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // The server certificate's authority key identifier is taken from this one; without it
        // "keyid:always" would fail.
        AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (X509_sign(cert, issuerKey, EVP_sha256()) == 0) {
        X509_free(cert);
        Fail("signing failed");
    }
    return cert;
}

std::string Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr || PEM_write_bio_X509(bio, cert) != 1) {
        BIO_free(bio);
        Fail("PEM output failed");
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // `data` points into the BIO's own buffer and has no terminating zero, so the text is copied
    // by size before the BIO is freed.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

}  // namespace

// The handles start null and the OpenSSL free functions accept null, so an exception halfway
// through the constructor still releases what was already made.
struct TestCertificates::Impl {
    EVP_PKEY* caKey = nullptr;
    X509* ca = nullptr;
    EVP_PKEY* serverKey = nullptr;
    X509* server = nullptr;
    ~Impl() {
        X509_free(server);
        EVP_PKEY_free(serverKey);
        X509_free(ca);
        EVP_PKEY_free(caKey);
    }
};

TestCertificates::TestCertificates() : impl_(std::make_unique<Impl>()) {
    impl_->caKey = NewKey();
    impl_->ca = NewCertificate(impl_->caKey, "Orbit loopback test CA", nullptr, impl_->caKey, 1);
    impl_->serverKey = NewKey();
    impl_->server = NewCertificate(impl_->serverKey, "127.0.0.1", impl_->ca, impl_->caKey, 2);
    caPem_ = Pem(impl_->ca);
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
TestCertificates::~TestCertificates() = default;

void* TestCertificates::ServerCertificate() const { return impl_->server; }
void* TestCertificates::ServerKey() const { return impl_->serverKey; }

}  // namespace devserver

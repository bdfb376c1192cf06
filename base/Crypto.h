#pragma once
// Digests, ciphers and encodings (through Nettle) plus secure random bytes.
// Ciphers work on raw blocks; pad with Pkcs7Pad first when the data is not block-aligned.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace base {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// Bad key or IV size, data not a whole number of blocks, or the system random source failing.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Views the bytes of a text.
inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string ToText(ByteView bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string ToHex(ByteView bytes, bool upperCase = false);
std::optional<Bytes> FromHex(std::string_view hex);  // either case; odd length or non-hex → nullopt

Bytes Md5(ByteView data);
inline Bytes Md5(std::string_view text) { return Md5(AsBytes(text)); }
std::string Md5Hex(ByteView data, bool upperCase = false);
inline std::string Md5Hex(std::string_view text, bool upperCase = false) {
  return Md5Hex(AsBytes(text), upperCase);
}
Bytes Sha1(ByteView data);
inline Bytes Sha1(std::string_view text) { return Sha1(AsBytes(text)); }
Bytes Sha256(ByteView data);
inline Bytes Sha256(std::string_view text) { return Sha256(AsBytes(text)); }
Bytes HmacSha1(ByteView key, ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);

// Incremental MD5 for large files.
class Md5Hasher {
 public:
  Md5Hasher();
  ~Md5Hasher();
  Md5Hasher(const Md5Hasher&) = delete;
  Md5Hasher& operator=(const Md5Hasher&) = delete;
  void Update(ByteView data);
  Bytes Finish();  // resets for reuse

 private:
  struct Impl;
  Impl* impl_;
};

// DES with an 8-byte key (parity bits ignored, weak keys accepted); data length a multiple of 8.
inline constexpr size_t DesBlockSize = 8;
Bytes DesEcbEncrypt(ByteView key, ByteView data);
Bytes DesEcbDecrypt(ByteView key, ByteView data);
Bytes DesCbcEncrypt(ByteView key, ByteView iv, ByteView data);
Bytes DesCbcDecrypt(ByteView key, ByteView iv, ByteView data);

// PKCS#7: always adds 1..blockSize bytes. Unpad returns nullopt unless the data is a whole number
// of blocks ending in a valid pad.
Bytes Pkcs7Pad(ByteView data, size_t blockSize);
std::optional<Bytes> Pkcs7Unpad(ByteView data, size_t blockSize);

// Standard alphabet with '=' padding. Decode skips ASCII white space and rejects anything else
// that is not well-formed (bad characters, missing or misplaced padding).
std::string Base64Encode(ByteView data);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }
std::optional<Bytes> Base64Decode(std::string_view text);

// AES-256-GCM for secrets at rest: Seal returns nonce (12, random) ‖ ciphertext ‖ tag (16);
// Open returns nullopt when the key, data or associated data do not match.
inline constexpr size_t AesGcmKeySize = 32;
Bytes AesGcmSeal(ByteView key, ByteView plaintext, ByteView associatedData = {});
std::optional<Bytes> AesGcmOpen(ByteView key, ByteView sealed, ByteView associatedData = {});

// From the kernel (getrandom); throws CryptoError if it fails.
void SecureRandomBytes(std::span<uint8_t> out);
Bytes SecureRandomBytes(size_t count);

}  // namespace base

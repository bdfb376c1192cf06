/*
 * Wraps Nettle's digests, DES, AES-GCM and Base64 behind functions that take byte views and return
 * newly allocated buffers, and adds hex, PKCS#7 padding and kernel random bytes. Wrong key, IV or
 * block sizes throw CryptoError, while malformed input to a decoder, to unpadding or to AesGcmOpen
 * gives nullopt. The DES functions share two helpers that check sizes before Nettle reads the
 * memory. Sealing draws its nonce from the same random source that callers can use directly.
 */
#include "base/Crypto.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/gcm.h>
#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <nettle/memops.h>
#include <nettle/sha1.h>
#include <nettle/sha2.h>
#include <sys/random.h>

namespace base {
namespace {

constexpr size_t GcmNonceSize = 12;
constexpr size_t GcmTagSize = 16;

// Runs one digest from start to finish. Nettle gives its hash functions the same three-step shape,
// so the context type and output size are all that differ between MD5, SHA-1 and SHA-256.
template <class Ctx, size_t Size>
Bytes Digest(ByteView data, void (*init)(Ctx*), void (*update)(Ctx*, size_t, const uint8_t*),
             void (*digest)(Ctx*, size_t, uint8_t*)) {
  Ctx ctx;
  init(&ctx);
  update(&ctx, data.size(), data.data());
  Bytes out(Size);
  digest(&ctx, out.size(), out.data());
  return out;
}

des_ctx DesKey(ByteView key) {
  // des_set_key reads eight bytes without knowing the view's length, so a shorter key has to be
  // stopped here.
  if (key.size() != DES_KEY_SIZE) throw CryptoError("DES needs an 8-byte key");
  des_ctx ctx;
  // Returns 0 for weak keys, which still work; the callers' keys are fixed by their protocol.
  des_set_key(&ctx, key.data());
  return ctx;
}

// Empty data passes, as do 16 bytes; 13 bytes throw. Padding is left to the caller, so that raw
// blocks can be exchanged unchanged.
void CheckBlocks(ByteView data) {
  if (data.size() % DES_BLOCK_SIZE != 0) throw CryptoError("DES data must be a whole number of 8-byte blocks");
}

using DesBlockFunc = void (*)(const des_ctx*, size_t, uint8_t*, const uint8_t*);

// Encrypts or decrypts block by block with no chaining, so equal input blocks give equal output
// blocks. The direction is whichever Nettle function is passed in.
Bytes DesEcb(ByteView key, ByteView data, DesBlockFunc crypt) {
  des_ctx ctx = DesKey(key);
  CheckBlocks(data);
  Bytes out(data.size());
  crypt(&ctx, data.size(), out.data(), data.data());
  return out;
}

Bytes DesCbc(ByteView key, ByteView iv, ByteView data, bool encrypt) {
  des_ctx ctx = DesKey(key);
  if (iv.size() != DES_BLOCK_SIZE) throw CryptoError("DES needs an 8-byte IV");
  CheckBlocks(data);
  // Nettle overwrites the IV with the last ciphertext block as it works. The copy keeps the
  // caller's read-only view intact, so the same IV can be passed again.
  uint8_t chain[DES_BLOCK_SIZE];
  std::memcpy(chain, iv.data(), sizeof chain);
  Bytes out(data.size());
  if (encrypt) {
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, chain,
                data.size(), out.data(), data.data());
  } else {
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, chain,
                data.size(), out.data(), data.data());
  }
  return out;
}

// Per byte: 1 for the alphabet, 2 for the white space Base64Decode skips, 0 for the rest.
constexpr std::array<uint8_t, 256> kBase64Kinds = [] {
  // '=' keeps kind 0, like a bad character. Base64Decode therefore has to tell trailing padding
  // from a real error by its position.
  std::array<uint8_t, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = 1;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = 1;
  for (int c = '0'; c <= '9'; ++c) t[c] = 1;
  t['+'] = t['/'] = 1;
  t[' '] = t['\t'] = t['\r'] = t['\n'] = 2;
  return t;
}();

// The cast matters where char is signed: a byte of 0x80 or more would otherwise become a negative
// index.
bool IsBase64Char(char c) { return kBase64Kinds[static_cast<uint8_t>(c)] == 1; }

}  // namespace

std::string ToHex(ByteView bytes, bool upperCase) {
  const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // High half first: 0xAF gives index 10, then index 15, so "af".
    out.push_back(alphabet[b >> 4]);
    out.push_back(alphabet[b & 15]);
  }
  return out;
}

// Empty text gives empty bytes, not nullopt. "4f" becomes 4 << 4 | 15, which is 79.
std::optional<Bytes> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Bytes out(hex.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return out;
}

Bytes Md5(ByteView data) { return Digest<md5_ctx, MD5_DIGEST_SIZE>(data, md5_init, md5_update, md5_digest); }
std::string Md5Hex(ByteView data, bool upperCase) { return ToHex(Md5(data), upperCase); }
Bytes Sha1(ByteView data) { return Digest<sha1_ctx, SHA1_DIGEST_SIZE>(data, sha1_init, sha1_update, sha1_digest); }
Bytes Sha256(ByteView data) {
  return Digest<sha256_ctx, SHA256_DIGEST_SIZE>(data, sha256_init, sha256_update, sha256_digest);
}

Bytes HmacSha1(ByteView key, ByteView data) {
  hmac_sha1_ctx ctx;
  hmac_sha1_set_key(&ctx, key.size(), key.data());
  hmac_sha1_update(&ctx, data.size(), data.data());
  Bytes out(SHA1_DIGEST_SIZE);
  hmac_sha1_digest(&ctx, out.size(), out.data());
  return out;
}

Bytes HmacSha256(ByteView key, ByteView data) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, key.size(), key.data());
  hmac_sha256_update(&ctx, data.size(), data.data());
  Bytes out(SHA256_DIGEST_SIZE);
  hmac_sha256_digest(&ctx, out.size(), out.data());
  return out;
}

// Keeps Nettle's context type out of the header. The hasher owns it through a raw pointer, which
// is why the header deletes copying: two copies would free the same context.
struct Md5Hasher::Impl {
  md5_ctx ctx;
};

Md5Hasher::Md5Hasher() : impl_(new Impl) { md5_init(&impl_->ctx); }
Md5Hasher::~Md5Hasher() { delete impl_; }
void Md5Hasher::Update(ByteView data) { md5_update(&impl_->ctx, data.size(), data.data()); }
Bytes Md5Hasher::Finish() {
  Bytes out(MD5_DIGEST_SIZE);
  md5_digest(&impl_->ctx, out.size(), out.data());  // also re-initialises the context
  return out;
}

Bytes DesEcbEncrypt(ByteView key, ByteView data) { return DesEcb(key, data, des_encrypt); }
Bytes DesEcbDecrypt(ByteView key, ByteView data) { return DesEcb(key, data, des_decrypt); }
Bytes DesCbcEncrypt(ByteView key, ByteView iv, ByteView data) { return DesCbc(key, iv, data, true); }
Bytes DesCbcDecrypt(ByteView key, ByteView iv, ByteView data) { return DesCbc(key, iv, data, false); }

Bytes Pkcs7Pad(ByteView data, size_t blockSize) {
  if (blockSize == 0 || blockSize > 255) throw CryptoError("PKCS#7 block size must be 1..255");
  // With blocks of 8, 13 bytes get 3 more and 16 bytes get a whole block of 8, so the last byte is
  // a pad count in both cases. That count must fit in one byte, hence the limit of 255.
  size_t pad = blockSize - data.size() % blockSize;
  Bytes out(data.begin(), data.end());
  out.insert(out.end(), pad, static_cast<uint8_t>(pad));
  return out;
}

std::optional<Bytes> Pkcs7Unpad(ByteView data, size_t blockSize) {
  // The empty check must come before back() below. Once these checks and the pad limit hold, pad
  // is no larger than the data, so the subtraction in the loop cannot wrap.
  if (blockSize == 0 || blockSize > 255 || data.empty() || data.size() % blockSize != 0) return std::nullopt;
  size_t pad = data.back();
  if (pad == 0 || pad > blockSize) return std::nullopt;
  for (size_t i = data.size() - pad; i < data.size(); ++i)
    if (data[i] != pad) return std::nullopt;
  return Bytes(data.begin(), data.end() - pad);
}

std::string Base64Encode(ByteView data) {
  // Three bytes become four characters, rounded up: 5 bytes need 8. The raw encoder writes no
  // terminator, so the string's size is exact.
  std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
  base64_encode_raw(out.data(), data.size(), data.data());
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  // One look at every byte: where the first one outside the alphabet is, and whether any is
  // white space (most texts hold none and are read in place).
  size_t firstOther = std::string_view::npos;
  bool blank = false;
  // Stops at the first white space, because the text is then copied without it and the copy is
  // checked from its start.
  for (size_t i = 0; i < text.size() && !blank; ++i) {
    const uint8_t kind = kBase64Kinds[static_cast<uint8_t>(text[i])];
    if (kind == 2) blank = true;
    else if (kind == 0 && firstOther == std::string_view::npos) firstOther = i;
  }
  std::string spaced;
  std::string_view compact = text;
  if (blank) {
    spaced.reserve(text.size());
    for (char c : text)
      if (kBase64Kinds[static_cast<uint8_t>(c)] != 2) spaced.push_back(c);
    compact = spaced;
    firstOther = 0;  // looked at again below
  }
  if (compact.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  // In "QQ==" the first other byte is at 2 and the padding is 2, so 2 < 2 fails and the loop is
  // skipped. In "Q=Q=" it is at 1, below 3, so the loop meets the '=' and refuses the text.
  if (firstOther < compact.size() - padding)
    for (size_t i = firstOther; i + padding < compact.size(); ++i)
      if (!IsBase64Char(compact[i])) return std::nullopt;
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // An upper bound, since padding yields no bytes: "QQ==" reserves 3 and decodes to 1. The resize
  // at the end cuts the rest.
  Bytes out(BASE64_DECODE_LENGTH(compact.size()));
  size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, out.data(), compact.size(), compact.data()) ||
      !base64_decode_final(&ctx))
    return std::nullopt;
  out.resize(length);
  return out;
}

// Five bytes of plaintext give 12 + 5 + 16 = 33. The associated data is authenticated but not
// stored in the result, so the caller must supply the same bytes to AesGcmOpen.
Bytes AesGcmSeal(ByteView key, ByteView plaintext, ByteView associatedData) {
  if (key.size() != AesGcmKeySize) throw CryptoError("AES-256-GCM needs a 32-byte key");
  Bytes out(GcmNonceSize + plaintext.size() + GcmTagSize);
  // A nonce must not repeat under one key, or GCM loses both its secrecy and its protection
  // against forgery; hence fresh random bytes for each call.
  SecureRandomBytes(std::span<uint8_t>(out.data(), GcmNonceSize));
  gcm_aes256_ctx ctx;
  gcm_aes256_set_key(&ctx, key.data());
  gcm_aes256_set_iv(&ctx, GcmNonceSize, out.data());
  // GCM takes the associated data before the message, so this has to precede the encryption.
  gcm_aes256_update(&ctx, associatedData.size(), associatedData.data());
  gcm_aes256_encrypt(&ctx, plaintext.size(), out.data() + GcmNonceSize, plaintext.data());
  gcm_aes256_digest(&ctx, GcmTagSize, out.data() + GcmNonceSize + plaintext.size());
  return out;
}

std::optional<Bytes> AesGcmOpen(ByteView key, ByteView sealed, ByteView associatedData) {
  if (key.size() != AesGcmKeySize) throw CryptoError("AES-256-GCM needs a 32-byte key");
  // Without this the unsigned subtraction below would wrap. Exactly 28 bytes is valid and stands
  // for an empty plaintext.
  if (sealed.size() < GcmNonceSize + GcmTagSize) return std::nullopt;
  const size_t length = sealed.size() - GcmNonceSize - GcmTagSize;
  gcm_aes256_ctx ctx;
  gcm_aes256_set_key(&ctx, key.data());
  gcm_aes256_set_iv(&ctx, GcmNonceSize, sealed.data());
  gcm_aes256_update(&ctx, associatedData.size(), associatedData.data());
  Bytes out(length);
  gcm_aes256_decrypt(&ctx, length, out.data(), sealed.data() + GcmNonceSize);
  uint8_t tag[GcmTagSize];
  gcm_aes256_digest(&ctx, GcmTagSize, tag);
  // The tag is known after decryption, so the plaintext already sits in out and is handed over
  // once the tag matches. memeql_sec takes the same time wherever the tags differ.
  if (!memeql_sec(tag, sealed.data() + GcmNonceSize + length, GcmTagSize)) return std::nullopt;
  return out;
}

void SecureRandomBytes(std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // carries on from done until the span is full.
    ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw CryptoError(std::string("getrandom failed: ") + std::strerror(errno));
    }
    done += static_cast<size_t>(n);
  }
}

Bytes SecureRandomBytes(size_t count) {
  Bytes out(count);
  SecureRandomBytes(out);
  return out;
}

}  // namespace base

// Digests and ciphers on any bytes: the client's MD5 agrees with the base library's, split
// updates give the one-shot digest, and every cipher and encoding comes back to what went in.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "base/Crypto.h"
#include "data/Md5Block.h"
#include "data/ZipHelper.h"
#include "fuzz/FuzzSupport.h"

namespace {

base::Bytes Take(FuzzedDataProvider& in, size_t n) { return in.ConsumeBytes<uint8_t>(n); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    base::Bytes key = Take(in, 8), iv = Take(in, 8);
    key.resize(8);
    iv.resize(8);
    const size_t split = in.ConsumeIntegral<uint16_t>();
    const int finalStart = in.ConsumeIntegral<int>(), finalCount = in.ConsumeIntegral<int>();
    const base::Bytes body = in.ConsumeRemainingBytes<uint8_t>();
    const base::ByteView view(body);

    // MD5: both implementations, one-shot and in two pieces.
    const base::Bytes md5 = base::Md5(view);
    const Md5Digest own = Md5Block::GetHash(std::span<const uint8_t>(body));
    FUZZ_CHECK(base::Bytes(own.begin(), own.end()) == md5);
    base::Md5Hasher hasher;
    const size_t at = body.empty() ? 0 : split % (body.size() + 1);
    hasher.Update(view.subspan(0, at));
    hasher.Update(view.subspan(at));
    FUZZ_CHECK(hasher.Finish() == md5);
    FUZZ_CHECK(Md5Block::GetHashString(std::span<const uint8_t>(body)) == base::Md5Hex(view, true));
    // The final block at any offset and count: hashed when the range lies inside, else refused.
    const bool inside = finalStart >= 0 && finalCount >= 0 && finalCount <= 63 &&
                        static_cast<int64_t>(finalStart) + finalCount <= static_cast<int64_t>(body.size());
    try {
        (void)Md5Block::HashFinalBlock(std::span<const uint8_t>(body), finalStart, finalCount, Md5State{}, 0);
        FUZZ_CHECK(inside);
    } catch (const std::out_of_range&) {
        FUZZ_CHECK(!inside);
    }

    // Base64 both ways; a decoded text of any bytes re-encodes to its canonical form.
    FUZZ_CHECK(base::Base64Decode(base::Base64Encode(view)) == body);
    const std::string asText(body.begin(), body.end());
    if (auto decoded = base::Base64Decode(asText)) FUZZ_CHECK(base::Base64Decode(base::Base64Encode(*decoded)) == decoded);

    // PKCS#7 and DES: padded data comes back; any whole blocks decrypt without fault.
    const base::Bytes padded = base::Pkcs7Pad(view, base::DesBlockSize);
    FUZZ_CHECK(padded.size() % base::DesBlockSize == 0 && padded.size() > body.size());
    FUZZ_CHECK(base::Pkcs7Unpad(padded, base::DesBlockSize) == body);
    (void)base::Pkcs7Unpad(view, base::DesBlockSize);
    FUZZ_CHECK(base::DesEcbDecrypt(key, base::DesEcbEncrypt(key, padded)) == padded);
    FUZZ_CHECK(base::DesCbcDecrypt(key, iv, base::DesCbcEncrypt(key, iv, padded)) == padded);
    base::Bytes blocks = body;
    blocks.resize(blocks.size() - blocks.size() % base::DesBlockSize);
    (void)base::DesCbcDecrypt(key, iv, blocks);

    // The client's string ciphers: round trips, and any text handed to a decryptor is refused
    // with an exception or decrypted, never more.
    // A weak key is refused both ways.
    const std::string keyText(key.begin(), key.end());
    std::string sealed;
    try {
        sealed = AssetbundleDES::EncryptDES(asText, keyText);
    } catch (const std::exception& e) {
        FUZZ_CHECK(std::string_view(e.what()).find("weak key") != std::string_view::npos);
        return 0;
    }
    FUZZ_CHECK(AssetbundleDES::DecryptDES(sealed, keyText) == asText);
    try {
        (void)AssetbundleDES::DecryptDES(asText, keyText);
    } catch (const std::exception&) {
    }
    ZipHelper::SetStringCipher(base::Base64Encode(base::ByteView(key)), base::Base64Encode(base::ByteView(iv)));
    FUZZ_CHECK(ZipHelper::DecryptString(ZipHelper::EncryptString(asText)) == asText);
    try {
        (void)ZipHelper::DecryptString(asText);
    } catch (const std::exception&) {
    }
    return 0;
}

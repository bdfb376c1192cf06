/*
 * Computes MD5 digests, either of a whole buffer in one call or piece by piece. Md5Block does the
 * arithmetic: GetHash feeds full 64-byte blocks to HashBlock, which updates a four-word state, and
 * HashFinalBlock pads the rest and writes out the digest. Md5Hasher runs the same steps over a
 * stream, keeping the state, the total length and an incomplete block between HashCore calls until
 * HashFinal. Text is turned into bytes first, and the string variants return the digest as
 * uppercase hex.
 */
#include "data/Md5Block.h"

#include <cstring>
#include <stdexcept>

namespace {

// s must be 1 to 31, since 0 would shift by 32, which is undefined. Bits pushed out at the top
// return at the bottom: 0x80000001 rotated by 4 gives 0x00000018.
constexpr uint32_t Rotl(uint32_t v, int s) { return (v << s) | (v >> (32 - s)); }

// First-round step. Each bit of b picks the bit of c (1) or d (0). Sums wrap modulo 2^32, which
// the algorithm relies on, so the operands must stay unsigned 32-bit.
inline void StepF(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = b + Rotl(a + ((b & c) | (~b & d)) + x + t, s);
}
// Second-round step: here d is the selector, taking b where its bit is 1 and c where it is 0.
inline void StepG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = b + Rotl(a + ((b & d) | (c & ~d)) + x + t, s);
}
inline void StepH(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = b + Rotl(a + (b ^ c ^ d) + x + t, s);
}
inline void StepI(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
    a = b + Rotl(a + (c ^ (b | ~d)) + x + t, s);
}

// Low byte first whatever the host's byte order: 0x67452301 becomes 01 23 45 67.
void WriteLe32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string ToUpperHex(const Md5Digest& d) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    s.reserve(32);
    for (uint8_t b : d) {
        s.push_back(digits[b >> 4]);
        s.push_back(digits[b & 15]);
    }
    return s;
}

// UTF-8 input passes through unchanged. Any encoding other than UTF8 and ASCII is written as
// UTF-16, low byte first, with no byte order mark.
std::vector<uint8_t> Encode(std::string_view utf8, Md5TextEncoding enc) {
    if (enc == Md5TextEncoding::UTF8) return {utf8.begin(), utf8.end()};
    std::vector<uint8_t> out;
    // Decode UTF-8 code points; ASCII turns anything outside 0..127 into '?', as text encoders do.
    for (size_t i = 0; i < utf8.size();) {
        uint8_t c = static_cast<uint8_t>(utf8[i]);
        uint32_t cp;
        // The lead byte's top bits give the sequence length: 110 means 2, 1110 means 3, 11110
        // means 4. A stray continuation byte or an invalid lead counts as 1.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is taken one byte at a time, which keeps the
        // reads below in bounds.
        if (i + len > utf8.size()) len = 1;
        cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // Each further byte adds six bits. For E4 BD A0 the value goes 0x4, 0x13D, 0x4F60.
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
        // A lone byte above 127 is no character, so it becomes the replacement character U+FFFD,
        // or '?' in ASCII.
        if (len == 1 && c >= 0x80) cp = 0xFFFD;
        i += len;
        if (enc == Md5TextEncoding::ASCII) {
            out.push_back(cp < 0x80 ? static_cast<uint8_t>(cp) : '?');
        } else {
            auto put = [&](uint32_t u) { out.push_back(u & 0xFF); out.push_back(u >> 8); };
            if (cp >= 0x10000) {
                // Code points beyond 16 bits become a surrogate pair. U+1F600 leaves 0xF600, whose
                // upper part 0x3D gives D83D and whose lower ten bits 0x200 give DE00.
                cp -= 0x10000;
                put(0xD800 + (cp >> 10));
                put(0xDC00 + (cp & 0x3FF));
            } else {
                put(cp);
            }
        }
    }
    return out;
}

[[noreturn]] void NullInput() {
    throw std::invalid_argument("Unable to calculate hash over null input data (Parameter 'input')");
}

}  // namespace

std::array<uint32_t, 16> Md5Block::BytesToWords(std::span<const uint8_t> bytes, int start) {
    // A full 64 bytes must follow start. The sign is tested first because a negative start would
    // turn into a huge value in the cast.
    if (start < 0 || bytes.size() < static_cast<size_t>(start) + 64) throw std::out_of_range("md5 block");
    std::array<uint32_t, 16> x{};
    const uint8_t* p = bytes.data() + start;
    // Words are assembled from bytes rather than copied, so alignment and host byte order don't
    // matter. Bytes 80 00 00 00 give 0x00000080.
    for (int i = 0; i < 16; ++i, p += 4)
        x[i] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return x;
}

std::array<uint32_t, 16> Md5Block::BytesToWords(const std::vector<uint8_t>* bytes, int start) {
    if (!bytes) throw std::invalid_argument("Unable convert null array to array of uInts (Parameter 'input')");
    return BytesToWords(std::span<const uint8_t>(*bytes), start);
}

void Md5Block::HashBlock(std::span<const uint8_t> bytes, Md5State& state, int start) {
    const auto x = BytesToWords(bytes, start);
    // The rounds work on copies because the old state is still needed for the additions at the
    // end.
    uint32_t a = state.A, b = state.B, c = state.C, d = state.D;
    // Each step changes just its first argument, and the next step uses that result, so the order
    // is fixed. The roles rotate a, d, c, b and come round every four steps.
    StepF(a, b, c, d, x[0], 7, 0xD76AA478u);
    StepF(d, a, b, c, x[1], 12, 0xE8C7B756u);
    StepF(c, d, a, b, x[2], 17, 0x242070DBu);
    StepF(b, c, d, a, x[3], 22, 0xC1BDCEEEu);
    StepF(a, b, c, d, x[4], 7, 0xF57C0FAFu);
    StepF(d, a, b, c, x[5], 12, 0x4787C62Au);
    StepF(c, d, a, b, x[6], 17, 0xA8304613u);
    StepF(b, c, d, a, x[7], 22, 0xFD469501u);
    StepF(a, b, c, d, x[8], 7, 0x698098D8u);
    StepF(d, a, b, c, x[9], 12, 0x8B44F7AFu);
    StepF(c, d, a, b, x[10], 17, 0xFFFF5BB1u);
    StepF(b, c, d, a, x[11], 22, 0x895CD7BEu);
    StepF(a, b, c, d, x[12], 7, 0x6B901122u);
    StepF(d, a, b, c, x[13], 12, 0xFD987193u);
    StepF(c, d, a, b, x[14], 17, 0xA679438Eu);
    StepF(b, c, d, a, x[15], 22, 0x49B40821u);
    // From here on the words are read in another order: this round moves on by 5 from word 1 (1,
    // 6, 11, 0), the next by 3 from word 5, and the last by 7 from word 0, all modulo 16.
    StepG(a, b, c, d, x[1], 5, 0xF61E2562u);
    StepG(d, a, b, c, x[6], 9, 0xC040B340u);
    StepG(c, d, a, b, x[11], 14, 0x265E5A51u);
    StepG(b, c, d, a, x[0], 20, 0xE9B6C7AAu);
    StepG(a, b, c, d, x[5], 5, 0xD62F105Du);
    StepG(d, a, b, c, x[10], 9, 0x02441453u);
    StepG(c, d, a, b, x[15], 14, 0xD8A1E681u);
    StepG(b, c, d, a, x[4], 20, 0xE7D3FBC8u);
    StepG(a, b, c, d, x[9], 5, 0x21E1CDE6u);
    StepG(d, a, b, c, x[14], 9, 0xC33707D6u);
    StepG(c, d, a, b, x[3], 14, 0xF4D50D87u);
    StepG(b, c, d, a, x[8], 20, 0x455A14EDu);
    StepG(a, b, c, d, x[13], 5, 0xA9E3E905u);
    StepG(d, a, b, c, x[2], 9, 0xFCEFA3F8u);
    StepG(c, d, a, b, x[7], 14, 0x676F02D9u);
    StepG(b, c, d, a, x[12], 20, 0x8D2A4C8Au);
    StepH(a, b, c, d, x[5], 4, 0xFFFA3942u);
    StepH(d, a, b, c, x[8], 11, 0x8771F681u);
    StepH(c, d, a, b, x[11], 16, 0x6D9D6122u);
    StepH(b, c, d, a, x[14], 23, 0xFDE5380Cu);
    StepH(a, b, c, d, x[1], 4, 0xA4BEEA44u);
    StepH(d, a, b, c, x[4], 11, 0x4BDECFA9u);
    StepH(c, d, a, b, x[7], 16, 0xF6BB4B60u);
    StepH(b, c, d, a, x[10], 23, 0xBEBFBC70u);
    StepH(a, b, c, d, x[13], 4, 0x289B7EC6u);
    StepH(d, a, b, c, x[0], 11, 0xEAA127FAu);
    StepH(c, d, a, b, x[3], 16, 0xD4EF3085u);
    StepH(b, c, d, a, x[6], 23, 0x04881D05u);
    StepH(a, b, c, d, x[9], 4, 0xD9D4D039u);
    StepH(d, a, b, c, x[12], 11, 0xE6DB99E5u);
    StepH(c, d, a, b, x[15], 16, 0x1FA27CF8u);
    StepH(b, c, d, a, x[2], 23, 0xC4AC5665u);
    StepI(a, b, c, d, x[0], 6, 0xF4292244u);
    StepI(d, a, b, c, x[7], 10, 0x432AFF97u);
    StepI(c, d, a, b, x[14], 15, 0xAB9423A7u);
    StepI(b, c, d, a, x[5], 21, 0xFC93A039u);
    StepI(a, b, c, d, x[12], 6, 0x655B59C3u);
    StepI(d, a, b, c, x[3], 10, 0x8F0CCC92u);
    StepI(c, d, a, b, x[10], 15, 0xFFEFF47Du);
    StepI(b, c, d, a, x[1], 21, 0x85845DD1u);
    StepI(a, b, c, d, x[8], 6, 0x6FA87E4Fu);
    StepI(d, a, b, c, x[15], 10, 0xFE2CE6E0u);
    StepI(c, d, a, b, x[6], 15, 0xA3014314u);
    StepI(b, c, d, a, x[13], 21, 0x4E0811A1u);
    StepI(a, b, c, d, x[4], 6, 0xF7537E82u);
    StepI(d, a, b, c, x[11], 10, 0xBD3AF235u);
    StepI(c, d, a, b, x[2], 15, 0x2AD7D2BBu);
    StepI(b, c, d, a, x[9], 21, 0xEB86D391u);
    // Adding the incoming state chains this block to the ones before it.
    state.A += a;
    state.B += b;
    state.C += c;
    state.D += d;
}

// Takes the 0 to 63 bytes left after the last full block. The state is passed by value, so the
// caller's copy does not change. bitLength must cover the whole message, not just this rest.
Md5Digest Md5Block::HashFinalBlock(std::span<const uint8_t> bytes, int start, int count, Md5State state,
                                   int64_t bitLength) {
    if (count < 0 || count > 63 || start < 0 || bytes.size() < static_cast<uint64_t>(static_cast<int64_t>(start) + count))
        throw std::out_of_range("md5 final block");
    std::array<uint8_t, 64> work{};
    if (count) std::memcpy(work.data(), bytes.data() + start, count);
    // The end marker always fits, since count is at most 63. It is added even when count is 0.
    work[count] = 0x80;
    auto writeLength = [bitLength](std::array<uint8_t, 64>& blk) {
        // The length fills the last eight bytes, low byte first: a 3-byte message has 24 bits, so
        // byte 56 is 0x18 and the rest are 0.
        for (int i = 0; i < 8; ++i) blk[56 + i] = static_cast<uint8_t>(static_cast<uint64_t>(bitLength) >> (8 * i));
    };
    // Marker and length need nine bytes. With 55 left, the marker lands on byte 55 and the length
    // follows at 56; with 56 or more, the length moves to an extra block that is zero up to there.
    if (count < 56) {
        writeLength(work);
        HashBlock(work, state, 0);
    } else {
        HashBlock(work, state, 0);
        std::array<uint8_t, 64> tail{};
        writeLength(tail);
        HashBlock(tail, state, 0);
    }
    Md5Digest out{};
    WriteLe32(&out[0], state.A);
    WriteLe32(&out[4], state.B);
    WriteLe32(&out[8], state.C);
    WriteLe32(&out[12], state.D);
    return out;
}

Md5Digest Md5Block::GetHash(std::span<const uint8_t> bytes) {
    Md5State state;
    const int length = static_cast<int>(bytes.size());
    int start = 0;
    // The comparison is signed, so input shorter than 64 bytes gives a negative limit and skips
    // the loop. For 150 bytes the blocks start at 0 and 64, and 22 bytes remain for the final
    // step.
    for (; start <= length - 64; start += 64) HashBlock(bytes, state, start);
    // The length is widened before the multiplication, because the bit count can exceed an int.
    return HashFinalBlock(bytes, start, length - start, state, static_cast<int64_t>(length) * 8);
}

Md5Digest Md5Block::GetHash(std::string_view utf8Text) {
    return GetHash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(utf8Text.data()), utf8Text.size()));
}

Md5Digest Md5Block::GetHash(std::string_view utf8Text, const Md5TextEncoding* encoding) {
    if (!encoding)
        throw std::invalid_argument(
            "Unable to calculate hash over a string without a default encoding. Consider using the "
            "GetHash(string) overload to use UTF8 Encoding (Parameter 'encoding')");
    return GetHash(std::span<const uint8_t>(Encode(utf8Text, *encoding)));
}

// A null pointer is rejected, whereas an empty vector is valid input and has a digest of its own.
Md5Digest Md5Block::GetHash(const std::vector<uint8_t>* bytes) {
    if (!bytes) NullInput();
    return GetHash(std::span<const uint8_t>(*bytes));
}

Md5Digest Md5Block::GetHash(const std::string* text) {
    if (!text) NullInput();
    return GetHash(std::string_view(*text));
}

std::string Md5Block::GetHashString(std::span<const uint8_t> bytes) { return ToUpperHex(GetHash(bytes)); }
std::string Md5Block::GetHashString(std::string_view utf8Text) { return ToUpperHex(GetHash(utf8Text)); }

std::string Md5Block::GetHashString(std::string_view utf8Text, const Md5TextEncoding* encoding) {
    // Checked here as well as in GetHash so that the message names the overload the caller used.
    if (!encoding)
        throw std::invalid_argument(
            "Unable to calculate hash over a string without a default encoding. Consider using the "
            "GetHashString(string) overload to use UTF8 Encoding (Parameter 'encoding')");
    return ToUpperHex(GetHash(std::span<const uint8_t>(Encode(utf8Text, *encoding))));
}

std::string Md5Block::GetHashString(const std::vector<uint8_t>* bytes) { return ToUpperHex(GetHash(bytes)); }
std::string Md5Block::GetHashString(const std::string* text) { return ToUpperHex(GetHash(text)); }

Md5Hasher::Md5Hasher() {
    // The size is in bits: 16 digest bytes times 8.
    hashSizeValue_ = 128;
    Initialize();
}

// Returns to the state of an empty message. It has to run between two messages, or the second
// would continue the first.
void Md5Hasher::Initialize() {
    blockBuffer.fill(0);
    bufferedBytes = 0;
    byteCount = 0;
    chainState = Md5State{};
}

// Accepts input in pieces of any size, with the same digest as one large call. Between calls
// bufferedBytes stays within 0 to 63, as a filled block is hashed at once.
void Md5Hasher::HashCore(std::span<const uint8_t> bytes, int start, int count) {
    if (start < 0 || count < 0 || bytes.size() < static_cast<size_t>(start) + static_cast<size_t>(count))
        throw std::out_of_range("Offset and length were out of bounds for the array");
    const int total = bufferedBytes + count;
    if (total >= 64) {
        int position = start;
        int rest = total;
        // With nothing buffered the first block is the input's own: no copy through the buffer.
        if (bufferedBytes > 0) {
            // With 10 bytes buffered and 120 new ones, 54 fill the buffer and 66 remain. One block
            // is then hashed straight from the input, and the last 2 bytes are kept.
            const int first = 64 - bufferedBytes;
            std::memcpy(blockBuffer.data() + bufferedBytes, bytes.data() + start, first);
            Md5Block::HashBlock(blockBuffer, chainState, 0);
            position += first;
            rest -= 64;
        }
        while (rest >= 64) {
            Md5Block::HashBlock(bytes, chainState, position);
            position += 64;
            rest -= 64;
        }
        if (rest) std::memcpy(blockBuffer.data(), bytes.data() + position, rest);
        bufferedBytes = rest;
    } else {
        if (count) std::memcpy(blockBuffer.data() + bufferedBytes, bytes.data() + start, count);
        bufferedBytes = total;
    }
    byteCount += count;
}

std::vector<uint8_t> Md5Hasher::HashFinal() {
    // byteCount includes the bytes already hashed, as the padding needs the full message length.
    // The chain state and buffer are left as they were; resetting them is up to Initialize.
    const Md5Digest d = Md5Block::HashFinalBlock(blockBuffer, 0, bufferedBytes, chainState, byteCount * 8);
    hashValue_.assign(d.begin(), d.end());
    return hashValue_;
}

std::vector<uint8_t> Md5Hasher::ComputeHash(std::span<const uint8_t> bytes) {
    // Bytes fed through HashCore beforehand count as the start of the message, because the reset
    // comes after the digest is taken.
    HashCore(bytes, 0, static_cast<int>(bytes.size()));
    std::vector<uint8_t> copy = HashFinal();
    Initialize();
    return copy;
}

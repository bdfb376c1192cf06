#pragma once
// The client's own MD5 (RFC 1321). Account passwords and the signed purchase report use it;
// file lists use the base library's digest instead.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Md5State {
    uint32_t A = 0x67452301u;
    uint32_t B = 0xEFCDAB89u;
    uint32_t C = 0x98BADCFEu;
    uint32_t D = 0x10325476u;
};

using Md5Digest = std::array<uint8_t, 16>;

// Text encodings accepted by the GetHash(text, encoding) forms.
enum class Md5TextEncoding { UTF8, UTF16LE, ASCII };

class Md5Block {
public:
    // Processes the 64 bytes at `start` into `state`.
    static void HashBlock(std::span<const uint8_t> bytes, Md5State& state, int start);
    // Pads and finishes `count` (0..63) remaining bytes; `state` is taken by value.
    static Md5Digest HashFinalBlock(std::span<const uint8_t> bytes, int start, int count, Md5State state,
                                    int64_t bitLength);
    static std::array<uint32_t, 16> BytesToWords(std::span<const uint8_t> bytes, int start);
    // Null-input forms of the managed API map to these pointer overloads and throw
    // std::invalid_argument with the messages callers already expect.
    static std::array<uint32_t, 16> BytesToWords(const std::vector<uint8_t>* bytes, int start);

    static Md5Digest GetHash(std::span<const uint8_t> bytes);
    static Md5Digest GetHash(std::string_view utf8Text);
    static Md5Digest GetHash(std::string_view utf8Text, const Md5TextEncoding* encoding);
    static Md5Digest GetHash(const std::vector<uint8_t>* bytes);
    static Md5Digest GetHash(const std::string* text);

    static std::string GetHashString(std::span<const uint8_t> bytes);
    static std::string GetHashString(std::string_view utf8Text);
    static std::string GetHashString(std::string_view utf8Text, const Md5TextEncoding* encoding);
    static std::string GetHashString(const std::vector<uint8_t>* bytes);
    static std::string GetHashString(const std::string* text);
};

// Incremental MD5 with the hash-algorithm shape: Initialize / HashCore / HashFinal, plus the
// one-shot ComputeHash that re-initialises afterwards so one object serves many digests.
class Md5Hasher {
public:
    Md5Hasher();
    virtual ~Md5Hasher() = default;

    virtual void Initialize();
    virtual void HashCore(std::span<const uint8_t> bytes, int start, int count);
    virtual std::vector<uint8_t> HashFinal();

    std::vector<uint8_t> ComputeHash(std::span<const uint8_t> bytes);
    const std::vector<uint8_t>& Hash() const { return hashValue_; }
    int HashSize() const { return hashSizeValue_; }

private:
    std::array<uint8_t, 64> blockBuffer{};
    Md5State chainState{};
    int64_t byteCount = 0;
    int32_t bufferedBytes = 0;
    int hashSizeValue_ = 0;
    std::vector<uint8_t> hashValue_;
};

#pragma once
// The RC4 stream cipher (no keystream bytes dropped) and the pair of states the TCP client keeps,
// one per direction. Each state is used by one thread only, so neither needs a lock.
#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace WrenGame::Network {

class RC4 {
public:
    struct KEY {
        std::array<std::uint8_t, 256> state{};
        int x = 0;
        int y = 0;
    };

    // Key schedule; only the first 256 bytes of a longer key count. An empty key throws
    // std::invalid_argument and leaves the state as it was.
    void SetKey(std::span<const std::uint8_t> key);
    // XORs data[offset .. offset+count) with the next count keystream bytes; count <= 0 does nothing.
    void Crypt(std::span<std::uint8_t> data, int offset, int count);

    template <class T>
    static void Swap(T& a, T& b) { std::swap(a, b); }

    const KEY& key() const { return key_; }

private:
    KEY key_;
};

class Crypt {
public:
    // Keys both directions alike; both restart at the first keystream byte.
    void SetKey(std::span<const std::uint8_t> key);
    void Encrypt(std::span<std::uint8_t> data);
    void Decrpty(std::span<std::uint8_t> data);

private:
    RC4 encryptRC4;
    RC4 decryptRC4;
};

}  // namespace WrenGame::Network

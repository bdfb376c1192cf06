/*
 * Implements RC4 in place over the caller's buffers: SetKey permutes a 256-byte state, and Crypt
 * draws keystream from it and carries x and y over between calls, so both ends must process the
 * same byte counts in the same order.
 */
#include "net/RC4.h"

#include <stdexcept>

namespace WrenGame::Network {

void RC4::SetKey(std::span<const std::uint8_t> key) {
    if (key.empty()) throw std::invalid_argument("RC4 key must not be empty");
    const std::size_t length = key.size() > 256 ? 256 : key.size();
    for (int i = 0; i < 256; ++i) key_.state[i] = static_cast<std::uint8_t>(i);
    key_.x = 0;
    key_.y = 0;
    int j = 0;
    std::size_t p = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + key_.state[i] + key[p]) & 0xFF;
        Swap(key_.state[i], key_.state[j]);
        // A short key repeats: with 3 bytes, p runs 0, 1, 2, 0.
        p = (p + 1) % length;
    }
}

void RC4::Crypt(std::span<std::uint8_t> data, int offset, int count) {
    if (count <= 0) return;
    // The sum is taken in size_t, so a large offset plus count cannot overflow int before the
    // comparison.
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > data.size())
        throw std::out_of_range("RC4 range outside the buffer");
    auto& s = key_.state;
    int x = key_.x, y = key_.y;
    for (int i = offset; i < offset + count; ++i) {
        x = (x + 1) & 0xFF;
        y = (y + s[x]) & 0xFF;
        Swap(s[x], s[y]);
        data[i] ^= s[(s[x] + s[y]) & 0xFF];
    }
    key_.x = x;
    key_.y = y;
}

void Crypt::SetKey(std::span<const std::uint8_t> key) {
    encryptRC4.SetKey(key);
    decryptRC4.SetKey(key);
}

void Crypt::Encrypt(std::span<std::uint8_t> data) { encryptRC4.Crypt(data, 0, static_cast<int>(data.size())); }
void Crypt::Decrpty(std::span<std::uint8_t> data) { decryptRC4.Crypt(data, 0, static_cast<int>(data.size())); }

}  // namespace WrenGame::Network

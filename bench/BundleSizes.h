#pragma once
// The update benchmarks' bundle-sized payloads: a fixed pseudo-random sequence, and sizes spread
// evenly on a log scale from 4 KiB to 1 MiB, so every run sees the same mix.
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace bench {

class BundleBytes {
public:
    std::uint64_t Next() {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 7;
        seed_ ^= seed_ << 17;
        return seed_;
    }
    // The next size, 4096 to 1048576 bytes.
    std::size_t NextSize() {
        const double share = static_cast<double>(Next() % 10001) / 10000.0;
        return static_cast<std::size_t>(4096.0 * std::pow(256.0, share));
    }

private:
    std::uint64_t seed_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace bench

#include "base/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Crypto.h"

namespace base {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SecureSeed() {
  uint64_t seed = 0;
  SecureRandomBytes(std::span<uint8_t>(reinterpret_cast<uint8_t*>(&seed), sizeof seed));
  return seed;
}

std::mutex& DefaultMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<Random>& DefaultSlot() {
  static std::shared_ptr<Random> random = std::make_shared<Random>();
  return random;
}

}  // namespace

Random::Random() : Random(SecureSeed()) {}

Random::Random(uint64_t seed) { SetSeed(seed); }

void Random::SetSeed(uint64_t seed) {
  std::lock_guard lock(mutex_);
  for (uint64_t& s : state_) s = SplitMix(seed);
}

// xoshiro256**: fast, 256-bit state, passes the usual statistical batteries.
uint64_t Random::NextUInt64() {
  std::lock_guard lock(mutex_);
  uint64_t* s = state_;
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

uint64_t Random::UniformBelow(uint64_t bound) {
  // The high half of a 64x64 product maps the bits onto [0, bound) with a bias below
  // bound / 2^64, and never loops, even on an injected source that repeats itself.
  return static_cast<uint64_t>((static_cast<unsigned __int128>(NextUInt64()) * bound) >> 64);
}

int Random::Next() { return static_cast<int>(UniformBelow(std::numeric_limits<int32_t>::max())); }

int Random::Next(int maxExclusive) {
  if (maxExclusive < 0) throw std::invalid_argument("maxExclusive must not be negative");
  return Next(0, maxExclusive);
}

int Random::Next(int minInclusive, int maxExclusive) {
  if (minInclusive > maxExclusive) throw std::invalid_argument("minInclusive must not exceed maxExclusive");
  if (minInclusive == maxExclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(UniformBelow(span)));
}

double Random::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

float Random::Value() {
  // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(NextUInt64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  float v = min + (max - min) * Value();
  // Rounding in the multiply can step just past an end; keep the promise of [min, max].
  float lo = std::min(min, max), hi = std::max(min, max);
  return std::clamp(v, lo, hi);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive > maxExclusive) {
    // Reversed bounds count down: the range is (max, min].
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(minInclusive) - maxExclusive);
    return static_cast<int>(minInclusive - static_cast<int64_t>(UniformBelow(span)));
  }
  return Next(minInclusive, maxExclusive);
}

RandomPoint2 Random::InsideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

RandomPoint3 Random::InsideUnitSphere() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
    if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
  }
}

RandomPoint3 Random::OnUnitSphere() {
  for (;;) {
    RandomPoint3 p = InsideUnitSphere();
    float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Points near the centre have no reliable direction.
    if (length > 1e-4f) return {p.x / length, p.y / length, p.z / length};
  }
}

Random& Random::Default() {
  std::lock_guard lock(DefaultMutex());
  return *DefaultSlot();
}

void Random::SetDefault(std::shared_ptr<Random> random) {
  if (!random) random = std::make_shared<Random>();
  std::lock_guard lock(DefaultMutex());
  DefaultSlot() = std::move(random);
}

}  // namespace base

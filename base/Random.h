#pragma once
// Seedable random numbers with the ranges game code expects: integers with an exclusive top,
// floats with both ends inclusive, points in the unit circle and sphere. The process-wide default
// instance can be replaced or reseeded by tests so that runs repeat.
#include <cstdint>
#include <memory>
#include <mutex>

namespace base {

struct RandomPoint2 {
  float x = 0, y = 0;
};
struct RandomPoint3 {
  float x = 0, y = 0, z = 0;
};

class Random {
 public:
  Random();                        // seeded from the system's secure random source
  explicit Random(uint64_t seed);  // same seed, same sequence
  virtual ~Random() = default;

  void SetSeed(uint64_t seed);
  // 64 uniformly random bits; everything else is derived from this. Thread-safe.
  virtual uint64_t NextUInt64();

  int Next();                              // [0, INT32_MAX)
  int Next(int maxExclusive);              // [0, maxExclusive); throws std::invalid_argument if < 0
  int Next(int minInclusive, int maxExclusive);  // min == max gives min; throws if min > max
  double NextDouble();                     // [0, 1)
  float Value();                           // [0, 1], both ends included
  float Range(float min, float max);       // [min, max], both ends included (order free)
  int Range(int minInclusive, int maxExclusive);  // as Next(min, max) but min > max is allowed
  RandomPoint2 InsideUnitCircle();         // uniform in the disc of radius 1
  RandomPoint3 InsideUnitSphere();         // uniform in the ball of radius 1
  RandomPoint3 OnUnitSphere();             // uniform on the sphere surface

  // The process-wide instance. The reference stays valid until the next SetDefault.
  static Random& Default();
  // Replaces the default instance; nullptr installs a fresh, securely seeded one.
  static void SetDefault(std::shared_ptr<Random> random);

 private:
  uint64_t UniformBelow(uint64_t bound);  // [0, bound)

  std::mutex mutex_;
  uint64_t state_[4] = {};
};

}  // namespace base

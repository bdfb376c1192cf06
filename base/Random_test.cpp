#include "base/Random.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace base {
namespace {

// Returns a fixed bit pattern, to reach the ends of every range.
class FixedRandom : public Random {
 public:
  explicit FixedRandom(uint64_t bits) : Random(0), bits_(bits) {}
  uint64_t NextUInt64() override { return bits_; }

 private:
  uint64_t bits_;
};

TEST(Random, SeedsRepeat) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Next(1000);
    EXPECT_EQ(x, b.Next(1000));
    differs |= x != c.Next(1000);
  }
  EXPECT_TRUE(differs);
  a.SetSeed(7);
  b.SetSeed(7);
  EXPECT_EQ(a.NextDouble(), b.NextDouble());
}

TEST(Random, IntegerRangesExcludeTheTop) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Next(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_GE(r.Next(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_THROW(r.Next(-1), std::invalid_argument);
  EXPECT_THROW(r.Next(3, 2), std::invalid_argument);
  for (int i = 0; i < 100; ++i) {
    int v = r.Range(10, 5);  // reversed bounds: (5, 10]
    ASSERT_GT(v, 5);
    ASSERT_LE(v, 10);
  }
}

TEST(Random, FloatRangesIncludeBothEnds) {
  FixedRandom top(~uint64_t{0}), bottom(0);
  EXPECT_EQ(top.Value(), 1.0f);
  EXPECT_EQ(top.Range(2.0f, 5.0f), 5.0f);
  EXPECT_EQ(bottom.Range(2.0f, 5.0f), 2.0f);
  EXPECT_LT(top.NextDouble(), 1.0);
  EXPECT_EQ(top.Next(10), 9);
  Random r(3);
  for (int i = 0; i < 1000; ++i) {
    float v = r.Range(-1.5f, 0.25f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 0.25f);
  }
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, UnitShapes) {
  Random r(9);
  double sumX = 0;
  for (int i = 0; i < 2000; ++i) {
    RandomPoint2 c = r.InsideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    RandomPoint3 s = r.InsideUnitSphere();
    ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
    RandomPoint3 o = r.OnUnitSphere();
    ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 1.0, 1e-5);
    sumX += o.x;
  }
  EXPECT_NEAR(sumX / 2000, 0.0, 0.1);
}

TEST(Random, DefaultInstanceCanBeReplaced) {
  Random::SetDefault(std::make_shared<Random>(42));
  Random expected(42);
  EXPECT_EQ(Random::Default().Next(), expected.Next());
  Random::SetDefault(nullptr);
  Random::Default().Next();
}

}  // namespace
}  // namespace base

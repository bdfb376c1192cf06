#include "base/Event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Event, RaisesInOrderAndUnsubscribes) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  EventHandle a = event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  EXPECT_EQ(event.Count(), 2u);
  event.Raise(1, "x");
  EXPECT_TRUE(event.Unsubscribe(a));
  EXPECT_FALSE(event.Unsubscribe(a));
  EXPECT_FALSE(event.Unsubscribe(EventHandle{}));
  event(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
}

TEST(Event, ChangesDuringARaiseTakeEffectNextTime) {
  Event<> event;
  std::vector<std::string> calls;
  EventHandle second;
  event.Subscribe([&] {
    calls.push_back("first");
    event.Unsubscribe(second);  // still called in this raise
    event.Subscribe([&] { calls.push_back("added"); });
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, HandlerMayDestroyItsOwnSubscription) {
  Event<> event;
  int calls = 0;
  EventHandle self;
  self = event.Subscribe([&] {
    event.Unsubscribe(self);  // destroys this std::function's owner entry mid-call
    ++calls;
  });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, ScopedSubscriptionsEndWithTheirScope) {
  Event<int> event;
  int total = 0;
  {
    ScopedSubscription scoped = event.SubscribeScoped([&](int n) { total += n; });
    event.Raise(1);
    ScopedSubscription moved = std::move(scoped);
    event.Raise(2);
  }
  event.Raise(4);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(event.Count(), 0u);

  ScopedSubscription outlives;
  {
    Event<int> shortLived;
    outlives = shortLived.SubscribeScoped([](int) {});
  }
  outlives.Reset();  // the event is gone: nothing to do, nothing to crash
  SUCCEED();
}

}  // namespace
}  // namespace base

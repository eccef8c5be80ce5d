// The tick and time limit of the waits on a virtual clock: poll order, the one pending tick
// after a slow poll, the limit checked only between polls, and failed polls retried within
// the limit.
#include "pkg/infra/wait/ticker.h"

#include <gtest/gtest.h>

#include "pkg/infra/wait/wait_testing.h"

namespace tkctl::wait {
namespace {

using testing::CapturedLog;
using testing::VirtualClock;

struct Recorder {
  VirtualClock clock;
  CapturedLog log;
  std::vector<double> polls;
  Options options() { return Options{&clock, &log.logger(), Timing{}}; }
};

TEST(TickerTest, ProductionTimingIsThirtySecondsAndTwoHoursAndOneSecond) {
  Timing t;
  EXPECT_EQ(t.poll, Seconds(30));
  EXPECT_EQ(t.limit, Seconds(7201));
  EXPECT_EQ(t.settle, Seconds(30));
  // A wait runs on the clock its command hands in.
  VirtualClock handed;
  Options o{.clock = &handed, .logger = nullptr, .timing = {}};
  EXPECT_EQ(&o.Clock(), &handed);
  // A wait logs on its command's logger; without one it tells nobody, never the process.
  EXPECT_NE(&o.Logger(), &log::GetLogger());
  CapturedLog mine;
  const Options given{.clock = nullptr, .logger = &mine.logger(), .timing = {}};
  EXPECT_EQ(&given.Logger(), &mine.logger());
}

TEST(TickerTest, PollFirstPollsAtOnceThenOnTheGridUntilTheLimit) {
  Recorder r;
  Ticker ticker(r.clock, Seconds(30), Seconds(7201));
  auto result = RunPolls(
      ticker, r.options(),
      {Order::kPollFirst, "create cluster command timed out", "Provision in progress, will check in %d seconds", {}},
      [&] {
        r.polls.push_back(r.clock.Elapsed());
        return Step::Continue();
      });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Text(), "create cluster command timed out");
  ASSERT_EQ(r.polls.size(), 241u);  // 0, 30, ..., 7200
  EXPECT_EQ(r.polls.front(), 0);
  EXPECT_EQ(r.polls[1], 30);
  EXPECT_EQ(r.polls.back(), 7200);
  EXPECT_EQ(r.clock.Elapsed(), 7201);
  EXPECT_EQ(r.log.Count("Provision in progress, will check in 30 seconds"), 240);
}

TEST(TickerTest, TickFirstNeverPollsBeforeTheFirstTick) {
  Recorder r;
  Ticker ticker(r.clock, Seconds(30), Seconds(7201));
  int n = 0;
  auto result = RunPolls(ticker, r.options(), {Order::kTickFirst, "upgrade cluster command timed out", "", {}}, [&] {
    r.polls.push_back(r.clock.Elapsed());
    return ++n == 2 ? Step::Success() : Step::Continue();
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(r.polls, (std::vector<double>{30, 60}));
}

// A poll that outlasts the period is followed at once by the next one (the one tick kept
// pending); the ticks that fell meanwhile are dropped and the grid goes on.
TEST(TickerTest, AtMostOneTickIsPendingAfterASlowPoll) {
  Recorder r;
  Ticker ticker(r.clock, Seconds(30), Seconds(7201));
  auto result = RunPolls(ticker, r.options(), {Order::kPollFirst, "t", "", {}}, [&] {
    r.polls.push_back(r.clock.Elapsed());
    if (r.polls.size() == 2) r.clock.Advance(Seconds(95));  // 30 -> 125: ticks of 60, 90, 120 fell
    return r.polls.size() == 4 ? Step::Success() : Step::Continue();
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(r.polls, (std::vector<double>{0, 30, 125, 150}));
}

// The limit never interrupts a poll: a poll that runs past it still decides, and only the
// wait for the next tick sees the limit.
TEST(TickerTest, TheLimitIsCheckedOnlyBetweenPolls) {
  Recorder r;
  Ticker ticker(r.clock, Seconds(30), Seconds(7201));
  auto result = RunPolls(ticker, r.options(), {Order::kPollFirst, "t", "", {}}, [&] {
    r.polls.push_back(r.clock.Elapsed());
    if (r.clock.Elapsed() == 7200) {
      r.clock.Advance(Seconds(500));
      return Step::Success();
    }
    return Step::Continue();
  });
  EXPECT_TRUE(result);
  EXPECT_EQ(r.polls.back(), 7200);

  Recorder late;
  Ticker ticker2(late.clock, Seconds(30), Seconds(7201));
  auto timed_out = RunPolls(ticker2, late.options(), {Order::kPollFirst, "t", "", {}}, [&] {
    late.polls.push_back(late.clock.Elapsed());
    late.clock.Advance(Seconds(8000));  // the first poll alone outlasts the limit
    return Step::Continue();
  });
  ASSERT_FALSE(timed_out);
  EXPECT_EQ(late.polls.size(), 1u);
}

// A poll that fails is tried again on the next tick; at the limit the time-out error carries
// the last poll's error, and a poll that answers in between clears it.
TEST(TickerTest, FailedPollsAreRetriedWithinTheLimit) {
  Recorder r;
  Ticker ticker(r.clock, Seconds(30), Seconds(7201));
  int n = 0;
  auto ok = RunPolls(ticker, r.options(), {Order::kPollFirst, "t", "", {}}, [&] {
    ++n;
    if (n <= 2) return Step::Retry(utils::Error("error while get cluster: boom"));
    return Step::Success();
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(r.log.Count("error while get cluster: boom; will check again in 30 seconds"), 2);

  Recorder failing;
  Ticker ticker2(failing.clock, Seconds(30), Seconds(7201));
  auto bad = RunPolls(ticker2, failing.options(), {Order::kPollFirst, "delete cluster command timed out", "", {}},
                      [&] { return Step::Retry(utils::Error("error while listing clusters: down")); });
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "delete cluster command timed out: error while listing clusters: down");

  Recorder recovered;
  Ticker ticker3(recovered.clock, Seconds(30), Seconds(7201));
  int m = 0;
  auto plain = RunPolls(ticker3, recovered.options(), {Order::kPollFirst, "t", "", {}},
                        [&] { return ++m == 1 ? Step::Retry(utils::Error("once")) : Step::Continue(); });
  EXPECT_EQ(plain.error().Text(), "t");
}

}  // namespace
}  // namespace tkctl::wait

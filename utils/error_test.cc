/*
 * Checks how error chains are built and searched: the text, the identity of sentinels, payloads
 * and the Result helpers.
 */
#include "utils/error.h"

#include <gtest/gtest.h>

namespace tkctl::utils {
namespace {

// Wraps twice, so the last message added comes first in the text, and Cause() gives the rest of
// the chain with its own text.
TEST(Error, WrapBuildsMessageColonCauseChain) {
  Error inner("connection refused");
  Error outer = inner.Wrap("get project").Wrap("config");
  EXPECT_EQ(outer.Text(), "config: get project: connection refused");
  EXPECT_EQ(outer.Message(), "config");
  ASSERT_NE(outer.Cause(), nullptr);
  EXPECT_EQ(outer.Cause()->Text(), "get project: connection refused");
}

TEST(Error, SentinelSurvivesWrappingAndIsDistinct) {
  // Same message on purpose: identity comes from the id each Sentinel() call takes, not from the
  // text.
  static const Error kA = Error::Sentinel("resource does not exist");
  static const Error kB = Error::Sentinel("resource does not exist");
  Error wrapped = kA.Wrap("get cluster");
  EXPECT_TRUE(wrapped.Is(kA));
  EXPECT_FALSE(wrapped.Is(kB));
  EXPECT_FALSE(Error("resource does not exist").Is(kA));
  // Ordinary errors share id 0, so without the early return in Is() this would match the outer
  // link.
  EXPECT_FALSE(wrapped.Is(Error("plain")));
}

// The lambda shows both ways into a Result: a plain value converts, and Failf gives the unexpected
// side. The last check goes through the fmt formatter, which prints Text().
TEST(Error, ResultCarriesValueOrError) {
  auto parse = [](int v) -> Result<int> {
    if (v < 0) return Failf("negative value {}", v);
    return v * 2;
  };
  EXPECT_EQ(parse(2).value(), 4);
  ASSERT_FALSE(parse(-1).has_value());
  EXPECT_EQ(parse(-1).error().Text(), "negative value -1");
  EXPECT_EQ(fmt::format("{}", parse(-3).error()), "negative value -3");
}

}  // namespace
}  // namespace tkctl::utils

namespace tkctl::utils {
namespace {

// The identity stays on the copied link while the detail becomes its cause, so Is() works directly
// and through a further wrap. The last line has a cause already, and the detail lands after it.
TEST(Error, WithDetailKeepsIdentity) {
  const Error sentinel = Error::Sentinel("apiversion or kind not registered");
  Error e = sentinel.WithDetail("Cluster");
  EXPECT_EQ(e.Text(), "apiversion or kind not registered: Cluster");
  EXPECT_TRUE(e.Is(sentinel));
  EXPECT_TRUE(e.Wrap("decode").Is(sentinel));
  EXPECT_EQ(Error("a").Wrap("b").WithDetail("c").Text(), "b: a: c");
}

}  // namespace
}  // namespace tkctl::utils

namespace tkctl::utils {
namespace {

struct StatusPayload {
  int code;
};

// The payload stays on the link it was given to and is found from outer links by walking the
// causes. A request for another type, or on an error without payload, gives null, and the text is
// unaffected.
TEST(Error, PayloadTravelsThroughWraps) {
  Error e = Error("unable to complete request code 404, body x").WithPayload(StatusPayload{404});
  ASSERT_NE(e.Payload<StatusPayload>(), nullptr);
  EXPECT_EQ(e.Payload<StatusPayload>()->code, 404);
  EXPECT_EQ(e.Wrap("get").Payload<StatusPayload>()->code, 404);
  EXPECT_EQ(e.Payload<int>(), nullptr);
  EXPECT_EQ(Error("plain").Payload<StatusPayload>(), nullptr);
  EXPECT_EQ(e.Text(), "unable to complete request code 404, body x");
}

}  // namespace
}  // namespace tkctl::utils

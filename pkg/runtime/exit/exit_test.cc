/*
 * Pins the text and JSON forms of exit records, the replacement rule of the pending slot, and the
 * carrying of a record by an error. The slot is shared by the whole process, so the tests that
 * look at it clear it first.
 */
#include "pkg/runtime/exit/exit.h"

#include <gtest/gtest.h>

namespace tkctl::exit {
namespace {

TEST(CliExit, TextForms) {
  struct Case {
    CliExit record;
    const char* want;
  } cases[] = {
      {NewExitWithError(utils::Error("no such file"), 1, "Failed to load config file from /h/config.json"),
       "Error: Failed to load config file from /h/config.json [Err = no such file ]"},
      {NewExit(1, "Config check failed"), "Error: Config check failed"},
      {NewExitWithError(utils::Error("api key not defined"), 1, ""), "Error: [err = api key not defined]"},
      {NewExit(1, ""), "Error: [err = %!s(<nil>)]"},
      {NewExitWithError(utils::Error("inner").Wrap("outer"), 1, "m"), "Error: m [Err = outer: inner ]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.record.String(), c.want);
}

TEST(CliExit, LastRecordSetWins) {
  // Drops whatever an earlier test in the same process may have left pending; the call at the end
  // does the same for later tests.
  ClearExit();
  EXPECT_FALSE(PendingExit().has_value());
  SetExitWithError(utils::Error("first"), 1, "one");
  SetExitWithError(utils::Error("second"), 1, "two");
  ASSERT_TRUE(PendingExit().has_value());
  EXPECT_EQ(PendingExit()->String(), "Error: two [Err = second ]");
  EXPECT_EQ(PendingExit()->ReturnCode, 1);
  ClearExit();
}

TEST(CliExit, CarriedByAnError) {
  EXPECT_EQ(ExitOf(utils::Error("plain")), nullptr);
  const utils::Error inner = WithExit(utils::Error("refused"), 1, "Failed to list workloads");
  EXPECT_EQ(inner.Text(), "refused");
  ASSERT_NE(ExitOf(inner), nullptr);
  EXPECT_EQ(ExitOf(inner)->String(), "Error: Failed to list workloads [Err = refused ]");
  // Wrapped it still carries its record; a record set further out replaces it.
  EXPECT_EQ(ExitOf(inner.Wrap("listing"))->Message, "Failed to list workloads");
  // Attaching a record does not change the error's text, so the outer record still shows "refused"
  // as its cause, without the inner record's message.
  const utils::Error outer = WithExit(inner, 2, "Failed to determine the workload id");
  EXPECT_EQ(ExitOf(outer)->String(), "Error: Failed to determine the workload id [Err = refused ]");
  EXPECT_EQ(ExitOf(outer)->ReturnCode, 2);
  // Carrying a record leaves the pending one alone.
  ClearExit();
  (void)WithExit(utils::Error("x"), 1, "y");
  EXPECT_FALSE(PendingExit().has_value());
}

TEST(CliExit, JsonLeavesOutEmptyFields) {
  // The return code stays even when everything else is left out. The dumps are compared as
  // strings, so member order counts too.
  EXPECT_EQ(NewExit(1, "").ToJson().dump(), R"({"return_code":1})");
  EXPECT_EQ(NewExitWithError(utils::Error("e"), 1, "m").ToJson().dump(), R"({"err":"e","return_code":1,"message":"m"})");
}

}  // namespace
}  // namespace tkctl::exit

#include "pkg/commands/registry.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/commands/testing/test_factory.h"

namespace tkctl::commands {
namespace {

// Options objects that say which maker built them.
struct MadeBy : CmdOptions {
  explicit MadeBy(char by) : by(by) {}
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  char by;
};
std::shared_ptr<CmdOptions> MakeA(Factory&) { return std::make_shared<MadeBy>('a'); }
std::shared_ptr<CmdOptions> MakeB(Factory&) { return std::make_shared<MadeBy>('b'); }

char MakerOf(const OptionsRegistry& registry, std::string_view type, Factory& factory) {
  auto made = registry.Make(type, factory);
  return made ? static_cast<MadeBy&>(*made).by : '-';
}

// The registration lines hash a name when the program is compiled and the look-ups when it
// runs: both hashes must agree on every length, across the eight-byte words the hash reads.
TEST(OptionsRegistry, TheCompileTimeHashIsTheRunTimeOne) {
  static constexpr std::string_view kNames[] = {"",         "A",         "Options",        "GetOption",
                                                "AbcdefgH", "GetClusterOptions", "Get16CharOptions",
                                                "GetClusterOptionsV3AndMore"};
  static constexpr uint32_t kHashes[] = {OptionsTypeHash(kNames[0]), OptionsTypeHash(kNames[1]),
                                         OptionsTypeHash(kNames[2]), OptionsTypeHash(kNames[3]),
                                         OptionsTypeHash(kNames[4]), OptionsTypeHash(kNames[5]),
                                         OptionsTypeHash(kNames[6]), OptionsTypeHash(kNames[7])};
  OptionsRegistry registry;
  test::TestFactory factory;
  for (size_t i = 0; i < std::size(kNames); ++i) {
    std::string at_run_time(kNames[i]);  // a copy, so that nothing is folded at compile time
    EXPECT_EQ(kHashes[i], OptionsTypeHash(at_run_time)) << kNames[i];
    registry.Add(kNames[i], kHashes[i], i % 2 ? MakeB : MakeA);
  }
  for (size_t i = 0; i < std::size(kNames); ++i)
    EXPECT_EQ(MakerOf(registry, std::string(kNames[i]), factory), i % 2 ? 'b' : 'a') << kNames[i];
}

// Names of the program's shape and length, many more than the table first holds, so that it
// grows several times while names are added; every name finds its own maker and no other.
TEST(OptionsRegistry, FindsEachNameItHoldsAndNoOther) {
  std::vector<std::string> names;
  for (int i = 0; i < 700; ++i)
    names.push_back((i % 3 ? "GetClusterOptions" : "Opts") + std::to_string(i) + (i % 2 ? "V3" : ""));
  OptionsRegistry registry;
  for (size_t i = 0; i < names.size(); ++i) registry.Add(names[i], i % 2 ? MakeB : MakeA);
  test::TestFactory factory;
  EXPECT_EQ(registry.Size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(registry.Has(names[i])) << names[i];
    EXPECT_EQ(MakerOf(registry, names[i], factory), i % 2 ? 'b' : 'a') << names[i];
  }
  for (std::string_view absent : {"", "Opts", "Opts0V3", "opts0", "GetClusterOptions1V", "GetClusterOptions1V3x",
                                  "Opts699", "xOpts0"}) {
    EXPECT_FALSE(registry.Has(absent)) << absent;
    EXPECT_EQ(MakerOf(registry, absent, factory), '-') << absent;
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(registry.Types(), sorted);
}

TEST(OptionsRegistry, AnEmptyRegistryHoldsNothing) {
  OptionsRegistry registry;
  test::TestFactory factory;
  EXPECT_FALSE(registry.Has("Any"));
  EXPECT_EQ(registry.Make("Any", factory), nullptr);
  EXPECT_TRUE(registry.Types().empty());
}

// A name added again keeps its first maker, and is noted each time, for the test of the
// program's tree to report; the names added once are not.
TEST(OptionsRegistry, ANameAddedTwiceKeepsItsFirstMakerAndIsNoted) {
  OptionsRegistry registry(4);
  registry.Add("Twice", MakeA);
  registry.Add("Other", MakeB);
  EXPECT_TRUE(registry.Twice().empty());
  registry.Add("Twice", MakeB);
  registry.Add("Twice", MakeB);
  test::TestFactory factory;
  EXPECT_EQ(MakerOf(registry, "Twice", factory), 'a');
  EXPECT_EQ(MakerOf(registry, "Other", factory), 'b');
  EXPECT_EQ(registry.Size(), 2u);
  EXPECT_EQ(registry.Twice(), (std::vector<std::string_view>{"Twice", "Twice"}));
}

}  // namespace
}  // namespace tkctl::commands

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

TEST(OptionsRegistryDeathTest, ANameAddedTwiceAborts) {
  EXPECT_DEATH(
      {
        OptionsRegistry registry(4);
        registry.Add("Twice", MakeA);
        registry.Add("Other", MakeB);
        registry.Add("Twice", MakeB);
      },
      "options type Twice registered twice");
}

}  // namespace
}  // namespace tkctl::commands

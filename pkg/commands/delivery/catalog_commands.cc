// The catalog commands: catalogs exist only in their current form, so create, update,
// delete and get always take the typed road, whatever the v3 flag says.
#include "pkg/commands/common.h"
#include "pkg/commands/delivery/common.h"
#include "pkg/commands/registry.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/delete.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::delivery {
namespace {

using utils::gofmt::Sprintf;

// Shown by delete and get when they refuse their arguments; create and update show the command's
// own Example instead. The leading newline sets the sample off from the sentence before it.
constexpr char kSampleCatalog[] =
    "\n"
    "apiVersion: apps.plexora/v3\n"
    "kind: Catalog\n"
    "metadata:\n"
    "  name: new-catalog\n"
    "  project: defaultproject\n"
    "spec:\n"
    "  type: HelmRepository\n"
    "  repository: default-bitnami\n"
    "  autoSync: true\n"
    "  sharing:\n"
    "    enabled: false\n";

// The catalog a resource file names: its name and project.
struct Named {
  std::string name, project;
};
// Decodes the file as a catalog resource and keeps just the two fields that delete and get need.
// The metadata pointer may be null, so it is tested before the copy; a decoding error goes back to
// the caller unchanged.
utils::Result<Named> FromFile(const std::string& path) {
  auto object = ::tkctl::hub::client::road::DecodeV3File(::tkctl::delivery::kCatalog, path);
  if (!object) return std::unexpected(object.error());
  Named out;
  if (const auto* md = (*object)->GetMetadata()) out = {md->name, md->project};
  return out;
}

// Create and update: a resource file and nothing else.
class CatalogApplyOptions : public FactoryOptions {
 public:
  // The usage text is the one thing the derived commands hand in; the flag, its check and the path
  // are shared here.
  CatalogApplyOptions(Factory& factory, std::string usage) : FactoryOptions(factory), usage_(std::move(usage)) {}

  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, usage_); }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The test is whether the flag was given, not whether its path is any good: a missing file
    // first shows up when Run applies it.
    if (!cmd.Flags().Changed("config-file"))
      return utils::Fail(Sprintf("please provide config file for creating a catalog. See examples: \n%s", cmd.Example));
    return NoWordBesideFile(cmd, args, SeeExamples(cmd.Example));
  }

  std::string YamlConfigFilePath;

 private:
  std::string usage_;
};

// Differs from update in its usage text and its opening debug line; both end in the same
// CatalogV3Apply call.
class CreateCatalogOptions : public CatalogApplyOptions {
 public:
  explicit CreateCatalogOptions(Factory& factory)
      : CatalogApplyOptions(factory, "Use this flag to create an catalog using a YAML file") {}
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    Log().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    return ::tkctl::delivery::CatalogV3Apply(factory_.Call(cmd), YamlConfigFilePath);
  }
};

class UpdateCatalogOptions : public CatalogApplyOptions {
 public:
  explicit UpdateCatalogOptions(Factory& factory)
      : CatalogApplyOptions(factory, "Use this flag to update a catalog using a YAML file") {}
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    return ::tkctl::delivery::CatalogV3Apply(factory_.Call(cmd), YamlConfigFilePath);
  }
};

class DeleteCatalogOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to delete a catalog using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // File and names exclude each other, so Run finds either names or a path to work from. With
    // neither, the refusal below prints the sample.
    if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(kSampleCatalog));
    if (args.empty())
      return utils::Fail(
          Sprintf("please provide config file or name for deleting a catalog. See examples: \n%s", kSampleCatalog));
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    // Names are deleted one by one in the order given, and the first failure ends the loop. For "a
    // b c" with b failing, a is already gone and c is never tried.
    for (const auto& name : args)
      if (auto gone = ::tkctl::delivery::CatalogV3Delete(factory_.Call(cmd), name, ""); !gone) return gone;
    // An empty path means the names were the whole job. Otherwise the file supplies both name and
    // project for one more delete.
    if (YamlConfigFilePath.empty()) return {};
    auto named = FromFile(YamlConfigFilePath);
    if (!named) return std::unexpected(named.error());
    return ::tkctl::delivery::CatalogV3Delete(factory_.Call(cmd), named->name, named->project);
  }

  std::string YamlConfigFilePath;
};

class GetCatalogOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to get a catalog using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // With the flag, the file must stand alone and have a non-empty path, because Run tells the
    // two roads apart by that path being empty.
    if (cmd.Flags().Changed("config-file")) {
      if (!args.empty()) return std::unexpected(OnlyTheFile(kSampleCatalog));
      // Neither a file to read nor a name to get.
      if (YamlConfigFilePath.empty()) return utils::Fail("the -f flag needs the path of a catalog resource file");
      return {};
    }
    // Several names would list every catalog instead of the ones asked for.
    if (auto n = cli::MaximumNArgs(1)(cmd, args); !n) return n;
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    // The file goes first: its name and project select one catalog. The flag's path was checked in
    // Validate, so a non-empty path here means no names were given.
    if (!YamlConfigFilePath.empty()) {
      auto named = FromFile(YamlConfigFilePath);
      if (!named) return std::unexpected(named.error());
      return ::tkctl::hub::client::road::Get(factory_.Call(cmd), ::tkctl::delivery::kCatalogRoad, named->name,
                                             named->project);
    }
    // Validate lets at most one name through, so this branch means no name at all: list every
    // catalog. One name falls through to the single get below.
    if (args.size() != 1)
      return ::tkctl::hub::client::road::ListAll(factory_.Call(cmd), ::tkctl::delivery::kCatalogRoad);
    return ::tkctl::hub::client::road::Get(factory_.Call(cmd), ::tkctl::delivery::kCatalogRoad, args[0], "");
  }

  std::string YamlConfigFilePath;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateCatalogOptions);
TKCTL_REGISTER_OPTIONS(UpdateCatalogOptions);
TKCTL_REGISTER_OPTIONS(DeleteCatalogOptions);
TKCTL_REGISTER_OPTIONS(GetCatalogOptions);

}  // namespace tkctl::commands::delivery

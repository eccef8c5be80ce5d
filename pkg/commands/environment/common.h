// What the environment-manager commands share: the connection mode of the kind clients, the
// example document of each kind that their usage errors show, and the options types of each
// verb, filled per kind by a row (a member is an entry of its verb's table of rows,
// pkg/commands/kind_table.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/commands/options.h"
#include "pkg/environment/environment.h"
#include "pkg/hub/client/factory/factory.h"

namespace tkctl::commands::environment {

// What the kinds' connection holds beyond the configured platform, key, user agent,
// certificate check and project name: nothing. Their requests carry no debug value, so no
// request trace is written for them.
inline constexpr hub::client::factory::ConnectionMode kConnectionMode = {};

// The kind's example document (YAML, from an empty line on) for its usage errors; applying it
// as it stands creates the example object.
std::string_view ExampleOf(std::string_view kind);

// The kind row of a command: the kind and the texts its commands differ in.
struct NounRow {
  std::string_view kind;
  std::string_view usage = {};    // help of the -f flag
  std::string_view refusal = {};  // the usage error of update or delete without a file ("%s" the examples)
};

const ::tkctl::environment::Kind& KindOf(std::string_view kind);

// What create, update and delete share: the member's row and the -f flag (the row's `usage`
// its help).
class FileKindOptions : public FactoryOptions {
 public:
  FileKindOptions(Factory& factory, NounRow row) : FactoryOptions(factory), row_(row) {}
  void AddFlags(cli::Command& cmd) override;

 protected:
  NounRow row_;
  std::string YamlConfigFilePath;
};

// create: a file, or exactly one name.
class CreateKindOptions : public FileKindOptions {
 public:
  using FileKindOptions::FileKindOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override;
};

// update: the file alone.
class UpdateKindOptions : public CreateKindOptions {
 public:
  using CreateKindOptions::CreateKindOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override;
};

// delete: names, or the object a file names, always in the configured project.
class DeleteKindOptions : public FileKindOptions {
 public:
  using FileKindOptions::FileKindOptions;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override;
};

// get: one object by name, or one page of the configured project's objects (the row declares
// the count: at most one name).
class GetKindOptions : public FactoryOptions {
 public:
  GetKindOptions(Factory& factory, NounRow row) : FactoryOptions(factory), kind_(row.kind) {}
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override;

 private:
  std::string_view kind_;
  int Limit = 50;
  int Offset = 0;
};

}  // namespace tkctl::commands::environment

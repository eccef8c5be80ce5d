// What the environment-manager commands share: the connection mode of the kind clients, and
// the options types of each verb, filled per kind by a member's row (a member is an entry of
// its verb's table of rows, pkg/commands/kind_table.h, named in the command tree by
// members.h; its kind is named by its facts, pkg/environment/facts.h, and its example document
// is one of samples.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/commands/options.h"
#include "pkg/environment/environment.h"
#include "pkg/hub/client/factory/factory.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::environment {

// What the kinds' connection holds beyond the configured platform, key, user agent,
// certificate check and project name: nothing. Their requests carry no debug value, so no
// request trace is written for them.
inline constexpr hub::client::factory::ConnectionMode kConnectionMode = {};

// A member's row: its kind and the texts its commands differ in.
struct Member {
  // The environment-manager kind (`&typed::DriverFacts`), whose row the road reads.
  const hub::client::typed::KindFacts* kind;
  // The example document the usage errors of create and delete show (samples.h).
  std::string_view sample = {};
  // The help of the -f flag.
  std::string_view usage = {};
  // The usage error of update or delete without a file ("%s" the examples).
  utils::gofmt::CheckedFormat<std::string> refusal = {};
};

// What create, update and delete share: the member's row and the -f flag (the row's `usage`
// its help).
class FileKindOptions : public FactoryOptions {
 public:
  FileKindOptions(Factory& factory, const Member& member) : FactoryOptions(factory), member_(member) {}
  void AddFlags(cli::Command& cmd) override;

 protected:
  const Member& member_;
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
  GetKindOptions(Factory& factory, const Member& member) : FactoryOptions(factory), member_(member) {}
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override;

 private:
  const Member& member_;
  int Limit = 50;
  int Offset = 0;
};

}  // namespace tkctl::commands::environment

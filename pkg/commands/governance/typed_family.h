// The commands over the governance kinds, told once per verb: each member of a verb is a row
// of data (its kind's facts, flag help, refusal texts, sample document and the few ways its
// client departs from the common road), and the options type of a member is the verb's
// options class over that row, one table of rows per verb (members.cc,
// pkg/commands/kind_table.h), named in the command tree by members.h.
// The work itself is the typed road's (pkg/hub/client/road), over the kind's governance row
// (pkg/governance).
//
//   create  -f only (a role, a constraint) or -f or one name (a profile): applies the file, or
//           the minimal object a name stands for
//   get     one name shows the object, none lists the configured project's objects
//   delete  names one after another (the first failure ends the command), or the object -f
//           names
#pragma once

#include <string>
#include <string_view>

#include "pkg/commands/options.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::hub::client::typed {
struct KindFacts;
}

namespace tkctl::commands::governance {

// Where a member's client departs from the common one.
struct Road {
  // The typed client's own user agent, certificates always checked.
  bool plain_client = false;
  // The request context carries the command's debug switch (the typed client's trace).
  bool debug_context = false;
};

struct CreateMember {
  // The governance kind (`&typed::CostProfileFacts`), whose row the road reads.
  const hub::client::typed::KindFacts* kind;
  // What the help of -f names: "Use this flag to create a <noun> using a YAML file".
  std::string_view noun;
  std::string_view sample;
  // The file-only form, with what its refusal without -f names ("please provide config file
  // for creating a <file_only>. See examples: " and a line break, then the sample). Empty: -f
  // or exactly one name.
  std::string_view file_only = {};
  // What the minimal object of a bare name carries beside its name.
  bool named_description = true;
  bool named_project = false;
  Road road = {};
};

struct GetMember {
  const hub::client::typed::KindFacts* kind;
  enum List {
    kPlain,        // the configured project, no order
    kNewestFirst,  // ordered "DESC" by "createdAt"
    kOneGet,       // the kind keeps one object per project: a get without a name
    kTableOnly,    // always the table, whatever --output says
  } list = kPlain;
  bool status = false;  // one object is read from its status path
  Road road = {};
};

struct DeleteMember {
  const hub::client::typed::KindFacts* kind;
  std::string_view usage;    // help of -f
  utils::gofmt::CheckedFormat<std::string> refusal;  // neither names nor -f, "%s" the sample
  std::string_view sample;
  // Deleting the object a file names uses the file's project (else the configured one).
  bool file_project = false;
  Road road = {};
};

// The help of a member's -f.
std::string UsageOf(const CreateMember& member);
std::string UsageOf(const DeleteMember& member);

utils::Result<void> ValidateCreate(const CreateMember& member, cli::Command& cmd, const cli::Args& args);
utils::Result<void> RunCreate(Factory& factory, const CreateMember& member, cli::Command& cmd, const cli::Args& args,
                              const std::string& file);
utils::Result<void> RunGet(Factory& factory, const GetMember& member, cli::Command& cmd, const cli::Args& args);
utils::Result<void> ValidateDelete(const DeleteMember& member, cli::Command& cmd, const cli::Args& args);
utils::Result<void> RunDelete(Factory& factory, const DeleteMember& member, cli::Command& cmd, const cli::Args& args,
                              const std::string& file);

// The verbs over a member's row; a member's options type is the verb over its entry of the
// verb's table (pkg/commands/kind_table.h). Create and delete take -f (the member's `usage` its
// help) beside the names (UsageOf the member the help of -f), and differ only in their checks
// and their work.
template <class Member, utils::Result<void> (*kValidate)(const Member&, cli::Command&, const cli::Args&),
          utils::Result<void> (*kRun)(Factory&, const Member&, cli::Command&, const cli::Args&, const std::string&)>
class FileTypedOptions : public FactoryOptions {
 public:
  FileTypedOptions(Factory& factory, const Member& member) : FactoryOptions(factory), member_(member) {}
  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&file_, cmd, UsageOf(member_)); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return kValidate(member_, cmd, args);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return kRun(factory_, member_, cmd, args, file_);
  }

 private:
  const Member& member_;
  std::string file_;
};
using CreateTypedOptions = FileTypedOptions<CreateMember, ValidateCreate, RunCreate>;
using DeleteTypedOptions = FileTypedOptions<DeleteMember, ValidateDelete, RunDelete>;

// The row declares the count (at most one name).
class GetTypedOptions : public FactoryOptions {
 public:
  GetTypedOptions(Factory& factory, const GetMember& member) : FactoryOptions(factory), member_(member) {}
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return RunGet(factory_, member_, cmd, args);
  }

 private:
  const GetMember& member_;
};

}  // namespace tkctl::commands::governance

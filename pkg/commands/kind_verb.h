// The one way a family whose commands are a verb over a kind writes them: the verb is one
// options class that does the verb's work for whichever kind a row of data names, and each
// member of the family (each command) is that verb over its own row.
//
//   // the verb: an options class made with the factory and the member's row
//   struct NounRow { const typed::KindFacts* kind; std::string_view usage; };
//   class GetKindOptions : public FactoryOptions {
//    public:
//     GetKindOptions(Factory& factory, const NounRow& row) : FactoryOptions(factory), row_(row) {}
//     ...  // AddFlags, Validate and Run read row_
//    private:
//     const NounRow& row_;
//   };
//
//   // a member: its row, the verb over the row, and its registration
//   constexpr NounRow kGetDriver{&typed::DriverFacts};
//   using GetDriverOptions = OfKind<GetKindOptions, kGetDriver>;
//   TKCTL_REGISTER_OPTIONS(GetDriverOptions);
//
// The row holds what the members of a verb differ in (the kind, named by its facts so that a
// misspelt kind does not compile, the help of a flag, a refusal text, the functions of the
// kind's client); it has static storage, so the verb may keep a reference to it. A fixed
// count of positional arguments is not the row's nor the verb's but the command's tree row
// (`.args` in cmd/), checked before Validate.
//
// The flags of a verb are the verb's AddFlags, the same for every member. A member that takes
// flags of its own derives from its OfKind and overrides MemberFlags, binding them to its own
// fields (and overrides Validate or Run where they change what the verb does):
//
//   class GetDriverOptions : public OfKind<GetKindOptions, kGetDriver> {
//    public:
//     using OfKind::OfKind;
//     void MemberFlags(cli::Command& cmd) override { cmd.Flags().BoolVar(&all_, "all", "", false, "..."); }
//    private:
//     bool all_ = false;
//   };
#pragma once

#include "pkg/commands/factory.h"
#include "pkg/runtime/cli/command.h"

namespace tkctl::commands {

template <class Verb, const auto& kRow>
class OfKind : public Verb {
 public:
  explicit OfKind(Factory& factory) : Verb(factory, kRow) {}

  // The verb's flags, then the member's.
  void AddFlags(cli::Command& cmd) final {
    Verb::AddFlags(cmd);
    MemberFlags(cmd);
  }

 protected:
  // The member's own flags; none unless the member declares them.
  virtual void MemberFlags(cli::Command&) {}
};

}  // namespace tkctl::commands

// `workload show`: one workload, or the objects its last published version made.
#include "pkg/commands/workload/common.h"

#include "pkg/commands/registry.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::workload {
namespace {

using utils::gofmt::Sprintf;

// Looks the workload up by name first, then asks for one of its two views and prints the reply as
// trimmed text rather than through a table or JSON printer.
class WorkloadShowOptions : public StaticCommand {
 public:
  using StaticCommand::StaticCommand;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().BoolVar(&published_, "published", "b", false,
                        "Show the Kubernetes objects that were created by the last published version of the workload.");
  }

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    documents::ShowDeprecatedMessageOutput("Deprecated, please use 'tkctl get workload <workload name>' from now on",
                                           OutputFormat(cmd), Out(cmd));
    Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), name));
    auto ref = WorkloadOf(cmd, name);
    if (!ref) return;
    // The choice becomes the last path segment of the request; without the flag the current view
    // is read.
    const char* view = published_ ? "published_view" : "current_view";
    auto reply = Profile().AuthAndRequest(WorkloadPath(ref->project_id, ref->id) + view + "/?", "GET", std::nullopt);
    if (!reply) {
      // For this type a failed request ends the run with no output, whatever the error; the
      // not-found test below is therefore reached by the other types alone.
      if (ref->type == "NativeHelm") return;
      // A missing view is an ordinary answer here: the message goes to the output and no failure
      // is recorded.
      if (IsNotFound(reply.error())) {
        Out(cmd) << "Workload is not published yet.\n";
        return;
      }
      return Fail("Failed to get workload components", reply.error());
    }
    auto b = reply->find_first_not_of(" \t\r\n\v\f");
    // The npos test must come first, since a reply of blanks has no last character to measure to.
    // For "\n ab \n" b is 2, the last position is 3 and the length is 2.
    std::string text = b == std::string::npos ? "" : reply->substr(b, reply->find_last_not_of(" \t\r\n\v\f") - b + 1);
    if (!text.empty()) {
      Out(cmd) << text << "\n";
    } else {
      Out(cmd) << (published_ ? "Workload is not published yet." : "Workload is empty.") << "\n";
    }
    Log().Info(Sprintf("End [%s %s]", cmd.CommandPath(), name));
  }

 private:
  bool published_ = false;
};

TKCTL_REGISTER_OPTIONS(WorkloadShowOptions);

}  // namespace
}  // namespace tkctl::commands::workload

// `workload set-image`: new images for the components of a workload.
#include "pkg/commands/workload/common.h"

#include "pkg/commands/registry.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::workload {
namespace {

using utils::gofmt::Sprintf;

// Turns the arguments after the workload name into component and image pairs and sends them in one
// request, so a malformed pair stops the run before any image is changed.
class WorkloadSetImageOptions : public StaticCommand {
 public:
  using StaticCommand::StaticCommand;

 protected:
  void Execute(cli::Command& cmd, const cli::Args& args) override {
    const std::string& name = args[0];
    Log().Info(Sprintf("Start [%s %s]", cmd.CommandPath(), name));
    auto ref = WorkloadOf(cmd, name);
    if (!ref) return;
    // The name takes one place and each component takes two: "shop web repo/app:1.2" leaves 2 and
    // passes, "shop web" leaves 1 and fails.
    if ((args.size() - 1) % 2 != 0)
      return Fail("Invalid number of arguments. After workload name, repeated component image:tag should be present.");
    Json components = Json::array();
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
      const std::string& image = args[i + 1];
      // The last colon splits the image, so a registry port stays in the name: "reg:5000/app:1.2"
      // gives "reg:5000/app" and "1.2". A colon at position 0 would leave no name.
      auto colon = image.rfind(':');
      if (colon == std::string::npos || colon == 0)
        return Fail("Invalid image:tag argument. It should be of the format repository/image:tag.");
      Json c = Json::object();
      if (!args[i].empty()) c["name"] = args[i];
      c["image_name"] = image.substr(0, colon);
      // "repo/app:" is accepted and sent without an image_tag member.
      if (colon + 1 < image.size()) c["image_tag"] = image.substr(colon + 1);
      components.push_back(std::move(c));
    }
    auto reply = Profile().AuthAndRequest(WorkloadPath(ref->project_id, ref->id) + "set_image/", "POST",
                                          Json{{"components", components}});
    if (!reply) return Fail(Sprintf("Failed to set image for workload %s. Response was %s", name, ""), reply.error());
  }
};

TKCTL_REGISTER_OPTIONS(WorkloadSetImageOptions);

}  // namespace
}  // namespace tkctl::commands::workload

#include "pkg/services/models/debug_command.h"

#include "proto/models/user.rec.h"

namespace tkctl::models {

utils::Result<std::string> DebugCommandRequestJSON(const std::string& command, const std::string& context) {
  DebugCommandRequest req;
  req.Command = command;
  req.Context = context;
  return req.MarshalJSON();
}

utils::Result<std::string> DebugCommandOutput(std::string_view reply) {
  DebugCommandResponse resp;
  if (auto read = resp.UnmarshalJSON(reply); !read) return std::unexpected(read.error());
  return std::move(resp.Output);
}

}  // namespace tkctl::models

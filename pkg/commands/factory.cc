#include "pkg/commands/factory.h"

#include <iostream>

#include "pkg/config/config.h"
#include "pkg/context/context.h"
#include "pkg/log/log.h"
#include "utils/home.h"

namespace tkctl::commands {
namespace {

class ProcessFactory : public Factory {
 public:
  log::Logger& Logger() override { return log::GetLogger(); }
  config::Config& Config() override { return config::GetConfig(); }
  config::ConfigTracker& Tracker() override { return config::GetTracker(); }
  context::CliContext& Context() override { return context::GetContext(); }
  IOStreams Streams() override { return {std::cin, std::cout, std::cerr}; }
  utils::Clock& Clock() override { return utils::SystemClock(); }
  std::string Home() override { return utils::GetUserHome(); }
};

}  // namespace

Factory& DefaultFactory() {
  static ProcessFactory factory;
  return factory;
}

}  // namespace tkctl::commands

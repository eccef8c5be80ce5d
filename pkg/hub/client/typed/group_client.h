// The base of every group client: the API group and version it serves and the dynamic
// client that all kind clients of one combined client share.
#pragma once

#include <memory>
#include <string>

#include "pkg/hub/client/dynamic/dynamic.h"

namespace tkctl::hub::client::typed {

// A group client: the API group and version it serves and the shared dynamic client.
class GroupClient {
 public:
  GroupClient(std::shared_ptr<dynamic::Client> dynamic, std::string api_version)
      : dynamic_(std::move(dynamic)), api_version_(std::move(api_version)) {}
  const std::string& APIVersion() const { return api_version_; }
  const std::shared_ptr<dynamic::Client>& Dynamic() const { return dynamic_; }

 private:
  std::shared_ptr<dynamic::Client> dynamic_;
  std::string api_version_;
};

}  // namespace tkctl::hub::client::typed

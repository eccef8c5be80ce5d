// The typed road of the delivery kinds: a fresh typed client per operation (the
// configuration's key, an impersonated user's included), the group client of the object's
// API version, and the apply and delete of a decoded object through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pkg/services/context/call.h"
#include "pkg/hub/client/options/options.h"
#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::delivery {

namespace typed = hub::client::typed;

struct V3Call {
  hub::client::options::Context context;
  std::unique_ptr<typed::Client> client;
  const typed::GroupClient* group = nullptr;
};

// The group client that serves an API version ("infra.plexora/v3"); null when none does.
const typed::GroupClient* GroupFor(const typed::Client& client, std::string_view api_version);

// Builds the client for the call (its configuration and debug switch). `plain_context`: the
// calls carry no debug value.
utils::Result<V3Call> ConnectV3(const context::Call& run, std::string_view api_version, bool plain_context = false);

// Apply with fail-on-exists off.
utils::Result<void> ApplyV3(const context::Call& run, const hub::Hub& object, bool plain_context = false);

// Delete of the object's name in its project, or in `fallback_project` when it names none.
utils::Result<void> DeleteV3(const context::Call& run, hub::Hub& object, const std::string& fallback_project);

}  // namespace tkctl::delivery

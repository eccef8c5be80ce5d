// Hooks of resource templates, environment templates, schedules and actions: the hook with its
// options (approval, notification, script, container, HTTP), and the per-provider hooks of a
// resource template.
#pragma once

#include "pkg/hub/conversion/types/storage/eaas/util.h"
#include "proto/eaas/types/v1/hook.rec.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"
#include "proto/types/hub/eaaspb/hook.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"

namespace tkctl::hub::storage::eaas {

// One hook, either direction. The stored type 6 is the hub "workflowHandler" (the hub never
// gets "driver"); towards the store exactly "workflowHandler" gives 6, any other text goes by
// name.
eaaspb::Hook toHubHook(const ev1::Hook& in);
ev1::Hook toSpokeHook(const eaaspb::Hook& in);
// A hub list, element by element; an empty list gives an empty list.
std::vector<ev1::Hook> toSpokeHooks(const std::vector<eaaspb::Hook>& in);

// A list of hooks, either direction (for the lists of records that hold hooks).
inline constexpr struct {
  void operator()(const std::vector<ev1::Hook>& in, std::vector<eaaspb::Hook>& out) const {
    out = MapList<eaaspb::Hook>(in, toHubHook);
  }
  void operator()(const std::vector<eaaspb::Hook>& in, std::vector<ev1::Hook>& out) const { out = toSpokeHooks(in); }
} hooksInto{};

// The per-provider hooks: each provider's deploy and destroy steps with their before and after
// hooks (absent stays absent at every level); the pulumi member is not carried.
eaaspb::ResourceTemplateProviderHooks toHubProviderHooks(const ev1::ResourceTemplateProviderHooks& in);
ev1::ResourceTemplateProviderHooks toSpokeProviderHooks(const eaaspb::ResourceTemplateProviderHooks& in);

}  // namespace tkctl::hub::storage::eaas

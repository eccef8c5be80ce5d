// The hand-written hooks of the GitOps group's agent pools (gitops.plexora/v3): the empty hook
// the platform's tooling asks a pool for. The generator composes the kind's class from this
// mixin and its schema's settings (hydration, audit details); include gitops.h for the group.
#pragma once

namespace tkctl::hub::gitops {

class AgentPoolMixin {
 public:
  // Nothing happens inside the platform when a pool changes.
  void TriggerInternal() {}
};

}  // namespace tkctl::hub::gitops

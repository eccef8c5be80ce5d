// The GitOps storage package: the storage wrappers of the kinds of gitops.plexora/v3 and the
// registration of their convertors (AddToScheme, run by the schemes right after the group's hub
// kinds). The package keeps no logger: none of its conversions writes a log line, so secret
// texts (webhook secrets, secure variables, secret groups) only ever move between records.
//
// The conversions append to the lists of the bound stored records (stages, edges, variables,
// sharing rows, triggers, secrets) after what those already hold: bind them to freshly made
// stored records.
#pragma once

#include <vector>

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/config/config.rec.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"
#include "proto/types/pipeline/pipeline.rec.h"

namespace tkctl::hub::storage::gitops {

namespace config = ::tkctl::types::config;
namespace pipeline = ::tkctl::types::pipeline;
namespace infraprovisioner = ::tkctl::types::infraprovisioner;

// ----- storage wrappers, in registration order ----------------------------------------------

// The provisioner registers its stored record itself, without a wrapper: Init takes an
// infraprovisioner::InfraProvisioner pointer (its type text "*infraprovisioner.InfraProvisioner").
struct InfraProvisionerRecord : StoredRecord<infraprovisioner::InfraProvisioner> {
  static const TypeInfo& StaticType() {
    static const TypeInfo t{"InfraProvisioner", "infraprovisioner", nullptr};
    return t;
  }
  static constexpr std::string_view kNilText = "storage infra provisioner is nil";
};

// A pipeline and the triggers that belong to it, in order. The wrapper holds the trigger list
// itself (ConvertFrom appends the new triggers to it); Init tests the wrapper and its Object.
struct StoragePipeline {
  pipeline::Pipeline* Object = nullptr;
  std::vector<pipeline::Trigger> Triggers;
  TK_STORAGE_WRAPPER(StoragePipeline, "gitops", "storage pipeline is nil", w.Object != nullptr)
};

// (The provisioner registers its stored record itself, above.)

TK_OBJECT_WRAPPER(StorageAgent, config::Agent, "gitops", "storage agent object is nil")

// The pool's Init shares the agent's text.
TK_OBJECT_WRAPPER(StorageAgentPool, config::AgentPool, "gitops", "storage agent object is nil")

TK_OBJECT_WRAPPER(StorageSecretGroup, pipeline::SecretGroup, "gitops", "storage secret group object is nil")

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every wrapper above with the scheme, in order (Pipeline,
// InfraProvisioner, Agent, AgentPool, SecretGroup). The GitOps hub kinds must be registered
// before.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::gitops

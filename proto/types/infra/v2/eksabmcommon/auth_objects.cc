// The GitOps, IAM authenticator and OIDC objects: their checks. The document's own check does
// not call them; callers run them on the objects they hold.
#include "proto/types/infra/v2/eksabmcommon/eksabm.h"

namespace tkctl::types::infra::v2::eksabmcommon {

// Shared by the GitOps, IAM and OIDC checks, which is why the message speaks of an entity and
// names no particular object. The name is the only field looked at.
VoidResult Validate(const Metadata& md) {
  if (md.name.empty()) return utils::Fail("entity name is required");
  return {};
}

// Checks run in a fixed order and the first failure is returned, so a document with both a wrong
// version and a wrong kind reports only the version. The metadata test must come before the
// dereference that follows it.
VoidResult Validate(const GitOpsConfig& cfg) {
  if (cfg.apiVersion != kEksaApiVersion) return utils::Fail("incorrect git ops config api version");
  if (cfg.kind != "GitOpsConfig") return utils::Fail("incorrect git ops config kind");
  if (!cfg.metadata) return utils::Fail("git ops config metadata is required");
  if (auto r = Validate(*cfg.metadata); !r) return r;
  // An object without a spec is checked as one with an empty spec, which passes.
  return Validate(*cfg.spec);
}

// Both sources are optional and a spec with neither passes. When both are present git is checked
// first, so its error hides one in github. A flux entry is not examined here; it has its own
// check.
VoidResult Validate(const GitOpsConfigSpec& spec) {
  if (spec.git) {
    if (auto r = Validate(*spec.git); !r) return r;
  }
  if (spec.github) return Validate(*spec.github);
  return {};
}

VoidResult Validate(const Git& git) {
  if (git.repositoryUrl.empty()) return utils::Fail("git repository url is required");
  return {};
}

VoidResult Validate(const Github& gh) {
  if (gh.repository.empty()) return utils::Fail("github repository is required");
  if (gh.owner.empty()) return utils::Fail("github owner is required");
  return {};
}

// The github part is mandatory here, while in GitOpsConfigSpec it may be absent.
VoidResult Validate(const Flux& flux) {
  if (!flux.github) return utils::Fail("git configuration is required");
  return Validate(*flux.github);
}

VoidResult Validate(const IAMAuthConfig& cfg) {
  if (cfg.apiVersion != kEksaApiVersion) return utils::Fail("incorrect IAM auth config api version");
  if (cfg.kind != "AWSIamConfig") return utils::Fail("incorrect IAM auth config kind");
  if (!cfg.metadata) return utils::Fail("IAM auth config metadata is required");
  if (auto r = Validate(*cfg.metadata); !r) return r;
  // The spec goes down as a pointer, so an absent one arrives as null and fails there. This
  // differs from GitOpsConfig, where a missing spec passes.
  return Validate(cfg.spec.get());
}

// The numbers 3 and 4 used with IsPresent select the two mapping lists, so they must stay in step
// with the record's field numbers.
VoidResult Validate(const IAMAuthConfigSpec* spec) {
  if (spec == nullptr) return utils::Fail("IAM auth config spec cannot be empty");
  if (spec->awsRegion.empty()) return utils::Fail("aws region is required");
  if (spec->backendMode.empty()) return utils::Fail("backend mode is required");
  // A present list of no entries counts: only two absent lists fail.
  if (!record::IsPresent(*spec, 3) && !record::IsPresent(*spec, 4))
    return utils::Fail("one of map roles or user roles is required");
  // An absent list has no entries to visit, so no presence test is needed here. Roles are checked
  // before users, and a bad role hides a bad user.
  for (const MapRoles& role : spec->mapRoles) {
    if (auto r = Validate(role); !r) return r;
  }
  for (const MapUsers& user : spec->mapUsers) {
    if (auto r = Validate(user); !r) return r;
  }
  return {};
}

VoidResult Validate(const MapRoles& role) {
  if (role.roleARN.empty()) return utils::Fail("role ARN is required");
  if (role.username.empty()) return utils::Fail("username is required");
  // Having no groups is fine, but an empty name among them is not: [] passes and ["g", ""] fails.
  for (const std::string& g : role.groups)
    if (g.empty()) return utils::Fail("map roles group cannot be empty");
  return {};
}

// Follows the same rules as for roles. The username message is also the same text, so it does not
// tell the caller which list the bad entry came from.
VoidResult Validate(const MapUsers& user) {
  if (user.userARN.empty()) return utils::Fail("user ARN is required");
  if (user.username.empty()) return utils::Fail("username is required");
  for (const std::string& g : user.groups)
    if (g.empty()) return utils::Fail("map users group cannot be empty");
  return {};
}

VoidResult Validate(const OIDCConfig& cfg) {
  if (cfg.apiVersion != kEksaApiVersion) return utils::Fail("incorrect oidc auth config api version");
  if (cfg.kind != "OIDCConfig") return utils::Fail("incorrect oidc auth config kind");
  if (!cfg.metadata) return utils::Fail("oidc auth config metadata is required");
  if (auto r = Validate(*cfg.metadata); !r) return r;
  return Validate(cfg.spec.get());
}

// Required claims are optional as a list, but each one given must be complete. The loop stops at
// the first bad claim.
VoidResult Validate(const OIDCConfigSpec* spec) {
  if (spec == nullptr) return utils::Fail("OIDC config spec is required");
  if (spec->clientId.empty()) return utils::Fail("OIDC client ID cannot be empty");
  if (spec->issuerUrl.empty()) return utils::Fail("OIDC issuer url cannot be empty");
  for (const RequiredClaims& claim : spec->requiredClaims) {
    if (auto r = Validate(claim); !r) return r;
  }
  return {};
}

VoidResult Validate(const RequiredClaims& claim) {
  if (claim.claim.empty()) return utils::Fail("required claim cannot be empty");
  if (claim.value.empty()) return utils::Fail("required claim value cannot be empty");
  return {};
}

}  // namespace tkctl::types::infra::v2::eksabmcommon

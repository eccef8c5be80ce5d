// Operations of the object headers TovikMeta and TovikMetaV2: name/label/annotation
// validation (every problem at once, joined with ", "), the insert and update hooks that the
// database layer calls, the conversion of a TovikMeta into a TovikMetaV2, and the setters.
//
// Records are values here: a setter stores a copy of what it is given (no aliasing between the
// caller's map or list and the header's).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "proto/types/common/common.rec.h"
#include "utils/error.h"

namespace tkctl::common {

using ::tkctl::types::common::NamespaceData;
using ::tkctl::types::common::ProjectData;
using ::tkctl::types::common::TovikMeta;
using ::tkctl::types::common::TovikMetaV2;

// Kubernetes-style checks; each returns its messages (empty when valid).
std::vector<std::string> IsDNS1123Subdomain(std::string_view value);
std::vector<std::string> IsQualifiedName(std::string_view value);
std::vector<std::string> IsValidLabelValue(std::string_view value);

utils::Result<void> ValidateMeta(const TovikMeta& m);
utils::Result<void> ValidateV2Meta(const TovikMetaV2& m);

// The clock the hooks stamp with, handed in by their caller (record::LocalNow of its clock
// gives its time in the local zone).
using NowFn = std::function<record::Time()>;

// Validate, fill an empty display name from the name, stamp createdAt (insert) or a new
// modifiedAt (update). A failing hook changes nothing. The database layer's context passes
// through unchanged, so it is not part of these functions.
utils::Result<void> BeforeInsert(TovikMeta& m, const NowFn& now);
utils::Result<void> BeforeInsert(TovikMetaV2& m, const NowFn& now);
utils::Result<void> BeforeUpdate(TovikMeta& m, const NowFn& now);
utils::Result<void> BeforeUpdate(TovikMetaV2& m, const NowFn& now);

// The V2 header of a TovikMeta: numeric ids become hash-id texts (0 gives the text of 0; a
// negative number, which cannot be encoded, an empty text); the processing flags are dropped.
TovikMetaV2 ToTovikMetaV2(const TovikMeta& m);

// Setters of both headers (the request part's fields included).
#define TK_HEADER_SETTERS(H)                                                                        \
  inline void SetName(H& m, std::string v) { m.name = std::move(v); }                             \
  inline void SetDisplayName(H& m, std::string v) { m.displayName = std::move(v); }               \
  inline void SetCreatedAt(H& m, const record::Time& t) { m.createdAt = t; }                      \
  inline void SetModifiedAt(H& m, const record::Time& t) { m.modifiedAt = t; }                    \
  inline void SetDeletedAt(H& m, const record::Time& t) { m.deletedAt = t; }                      \
  inline void SetLabels(H& m, std::map<std::string, std::string> v) { m.labels = std::move(v); }  \
  inline void SetAnnotations(H& m, std::map<std::string, std::string> v) { m.annotations = std::move(v); } \
  inline void SetGlobalScope(H& m, bool v) { m.requestMeta.globalScope = v; }                     \
  inline void SetIgnoreScopeDefault(H& m, bool v) { m.requestMeta.ignoreScopeDefault = v; }       \
  inline void SetUrlScope(H& m, std::string v) { m.urlScope = std::move(v); }                     \
  inline void SetIsSSOUser(H& m, bool v) { m.requestMeta.isSSOUser = v; }                         \
  inline void SetGroups(H& m, std::vector<std::string> v) { m.requestMeta.groups = std::move(v); } \
  inline void SetUsername(H& m, std::string v) { m.requestMeta.username = std::move(v); }         \
  inline void SetID(H& m, std::string v) { m.ID = std::move(v); }                                 \
  inline void SetProject(H& m, record::Ptr<ProjectData> v) { m.requestMeta.project = std::move(v); } \
  inline void SetIdp(H& m, std::string v) { m.requestMeta.idp = std::move(v); }                   \
  inline void SetIsOrgAdmin(H& m, std::map<std::string, bool> v) { m.requestMeta.is_org_admin = std::move(v); } \
  inline void SetIsReadonlyOrgAdmin(H& m, std::map<std::string, bool> v) {                        \
    m.requestMeta.is_readonly_org_admin = std::move(v);                                            \
  }                                                                                                \
  inline void SetClientType(H& m, std::string v) { m.requestMeta.client_type = std::move(v); }    \
  inline void SetIsAllNsAccess(H& m, std::map<std::string, bool> v) { m.requestMeta.is_all_ns_access = std::move(v); } \
  inline void SetNamespaces(H& m, std::vector<NamespaceData> v) { m.requestMeta.namespaces = std::move(v); } \
  inline void SetIsSuperAdmin(H& m, bool v) { m.requestMeta.is_super_admin = v; }                 \
  inline void SetIsPartnerAdmin(H& m, bool v) { m.requestMeta.is_partner_admin = v; }             \
  inline void SetAuthType(H& m, std::string v) { m.requestMeta.auth_type = std::move(v); }        \
  inline void SetRegoQuery(H& m, std::map<std::string, std::string> v) { m.requestMeta.rego_query = std::move(v); }
TK_HEADER_SETTERS(TovikMeta)
TK_HEADER_SETTERS(TovikMetaV2)
#undef TK_HEADER_SETTERS

inline void SetPartnerID(TovikMeta& m, int64_t v) { m.requestMeta.partnerID = v; }
inline void SetOrganizationID(TovikMeta& m, int64_t v) { m.requestMeta.organizationID = v; }
inline void SetProjectID(TovikMeta& m, int64_t v) { m.requestMeta.projectID = v; }
inline void SetAccountID(TovikMeta& m, int64_t v) { m.requestMeta.accountID = v; }
inline void SetIncludeLineage(TovikMeta& m, bool v) { m.requestMeta.includeLineage = v; }
inline void SetIncludeSystemLabels(TovikMeta& m, bool v) { m.requestMeta.includeSystemLabels = v; }
inline void SetSuppressApplyCacheInvalidation(TovikMeta& m, bool v) { m.requestMeta.suppressApplyCacheInvalidation = v; }
inline void SetPartnerID(TovikMetaV2& m, std::string v) { m.requestMeta.partnerID = std::move(v); }
inline void SetOrganizationID(TovikMetaV2& m, std::string v) { m.requestMeta.organizationID = std::move(v); }
inline void SetProjectID(TovikMetaV2& m, std::string v) { m.requestMeta.projectID = std::move(v); }
inline void SetAccountID(TovikMetaV2& m, std::string v) { m.requestMeta.accountID = std::move(v); }

}  // namespace tkctl::common

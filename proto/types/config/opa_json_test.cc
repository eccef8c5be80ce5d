// The JSON form of the OPA records: which keys are always written and which are left out when
// empty, family by family (specs and statuses that may be absent, the installation parameters'
// mixed rules, always-written lists), keys that differ from the field names, and reading.
// Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/json_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace opa_json_test {

// An empty object header and an empty list header in JSON; empty records that recur.
#define OPA_JH R"({"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""})"
#define OPA_JL R"({"metadata":{"count":0,"offset":0,"limit":0}})"
#define OPA_ARTIFACT R"({"artifactType":"ArtifactTypeNotSet","extra":{}})"
#define OPA_PARAMS                                                                                   \
  R"({"auditFromCache":false,"auditMatchKindOnly":false,"enableDeleteOperations":false,"auditChunkSize":0,)" \
  R"("experimentalEnableMutation":false,"logDenies":false,"emitAdmissionEvents":false,"emitAuditEvents":false})"
#define OPA_H "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "

const json_cases::JsonWriteCase kWrites[] = {
    // The always/omit rules, family by family: each record as new.
    {"OPAConstraintTemplate", "", R"({"metadata":)" OPA_JH R"(,"spec":)" OPA_ARTIFACT R"(,"status":{"published":false}})"},
    {"OPAConstraintTemplateList", "", OPA_JL},
    {"OPAConstraintTemplateSpec", "", OPA_ARTIFACT},
    {"OPAConstraintTemplateStatus", "", R"({"published":false})"},
    {"OPAConstraintSpec", "", R"({"artifactType":"ArtifactTypeNotSet"})"},
    {"OPAConstraintStatus", "", "{}"},
    {"OPAConstraint", "", R"({"metadata":)" OPA_JH R"(,"spec":{"artifactType":"ArtifactTypeNotSet"},"status":{}})"},
    {"OPAConstraintVersion", "", R"({"metadata":)" OPA_JH "}"},
    {"OPAConstraintVersionStatus", "", R"({"totalViolations":0,"published":false})"},
    {"OPAConstraintVersionSpec", "", OPA_ARTIFACT},
    {"OPAConstraintVersionList", "", OPA_JL},
    {"OPAConstraintList", "", OPA_JL},
    {"Violations", "", "{}"},
    {"OPAProfile", "", R"({"metadata":)" OPA_JH R"(,"spec":{"opaVersion":""}})"},
    {"OPAProfileRef", "", R"({"profile":)" OPA_JH R"(,"version":)" OPA_JH R"(,"enforced":false})"},
    {"OPAProfileSpec", "", R"({"opaVersion":""})"},
    {"OPAProfileStatus", "", "{}"},
    {"OPAProfileVersion", "", R"({"metadata":)" OPA_JH "}"},
    {"OPAProfileList", "", OPA_JL},
    {"OPAProfileVersionList", "", OPA_JL},
    {"OPAProfileVersionSpec", "", R"({"profileName":""})"},
    {"OPAProfileVersionStatus", "", R"({"profileId":""})"},
    {"ProjectOPAProfile", "", R"({"project_id":""})"},
    {"OPAProfileSummaryView", "", R"({"metadata":)" OPA_JH R"(,"spec":{"opaVersion":""},"status":{}})"},
    {"OPAProfileSummaryViewList", "", OPA_JL},
    {"OPAPolicy", "", R"({"metadata":)" OPA_JH R"(,"spec":{}})"},
    {"OPAPolicySpec", "", "{}"},
    {"OPAPolicyStatus", "", "{}"},
    {"OPAPolicyVersion", "", R"({"metadata":)" OPA_JH "}"},
    {"OPAPolicyList", "", OPA_JL},
    {"OPAPolicyVersionList", "", OPA_JL},
    {"OPAPolicyVersionSpec", "", R"({"policyName":""})"},
    {"OPAPolicyVersionStatus", "", R"({"policyId":""})"},
    {"OPAPolicyConstraint", "",
     R"({"policyId":"","policyVersionId":"","constraintId":"","constraintName":"","constraintVersionID":"",)"
     R"("constraintVersionName":""})"},
    {"OPASyncObject", "", R"({"group":"","version":"","kind":""})"},
    {"OPAExcludedNamespaces", "", R"({"excludedNamespaces":null,"processes":null})"},
    {"OPAInstallationParams", "", OPA_PARAMS},
    {"OPASetting", "",
     R"({"metadata":)" OPA_JH R"(,"spec":{"enabled":false,"enforced":false,"policyId":"","policyVersionId":""}})"},
    {"OPASettingSpec", "", R"({"enabled":false,"enforced":false,"policyId":"","policyVersionId":""})"},
    {"OPAPolicyRef", "", R"({"OPAPolicies":null,"profile":)" OPA_JH R"(,"profileVersion":)" OPA_JH "}"},
    {"OPAPolicies", "", R"({"policy":)" OPA_JH R"(,"version":)" OPA_JH R"(,"enforced":false})"},
    {"ProjectOPAPolicy", "", R"({"project_id":""})"},
    {"OPAPolicySummaryView", "", R"({"metadata":)" OPA_JH R"(,"spec":{},"status":{}})"},
    {"OPAPolicySummaryViewList", "", OPA_JL},
    // Filled records: omitted keys once set, absent parts once present, renamed keys.
    {"OPAConstraintVersion", "22 00",
     R"({"metadata":)" OPA_JH R"(,"status":{"totalViolations":0,"published":false}})"},
    {"OPAConstraintVersion", "1A 00", R"({"metadata":)" OPA_JH R"(,"spec":)" OPA_ARTIFACT "}"},
    {"OPAConstraintVersionStatus", "0A 03 22 01 78 12 00 18 01 20 01",
     R"({"violations":[{"name":"x"}],"auditTimestamp":"1970-01-01T00:00:00Z","totalViolations":-1,"published":true})"},
    {"OPAConstraintVersionStatus", "12 02 08 05 12 02 10 07",
     R"({"auditTimestamp":"1970-01-01T00:00:00.000000007Z","totalViolations":0,"published":false})"},
    {"Violations", "0A 04 64 65 6E 79 12 03 50 6F 64 1A 01 6D 22 01 70",
     R"({"enforcementAction":"deny","kind":"Pod","message":"m","name":"p"})"},
    {"OPAConstraintVersionSpec", "08 02 32 01 63 3A 01 6E 42 01 74 4A 01 6D",
     R"({"artifactType":"HelmChart","extra":{},"opaConstraintId":"c","opaConstraintName":"n",)"
     R"("opaConstraintTemplateId":"t","opaConstraintTemplateName":"m"})"},
    {"OPAConstraintSpec", "0A 01 74 12 01 6E", R"({"opaConstraintTemplateId":"t","opaConstraintTemplateName":"n","artifactType":"ArtifactTypeNotSet"})"},
    {"OPAProfile", "22 00", R"({"metadata":)" OPA_JH R"(,"spec":{"opaVersion":""},"status":{}})"},
    {"OPAProfileSpec", "08 02 12 05 33 2E 37 2E 31", R"({"shareMode":"CUSTOM","opaVersion":"3.7.1"})"},
    {"OPAProfileRef", "18 01", R"({"profile":)" OPA_JH R"(,"version":)" OPA_JH R"(,"enforced":true})"},
    {"OPAProfileStatus", "12 00", R"({"projects":[{"project_id":""}]})"},
    {"OPAProfileVersionSpec", "0A 00 12 00 22 01 70",
     R"({"installationParams":)" OPA_PARAMS R"(,"syncObjects":[{"group":"","version":"","kind":""}],"profileName":"p"})"},
    {"ProjectOPAProfile", "0A 01 61 12 01 62", R"({"opaprofileID":"a","project_id":"b"})"},
    {"OPAInstallationParams", "08 78 28 06 40 E7 07 58 01 70 01 82 01 01 78",
     R"({"auditInterval":60,"auditFromCache":false,"auditMatchKindOnly":false,"replicas":3,)"
     R"("enableDeleteOperations":false,"auditChunkSize":-500,"experimentalEnableMutation":false,"logDenies":true,)"
     R"("emitAdmissionEvents":false,"emitAuditEvents":false,"disableValidatingWebhook":true,"image":"x"})"},
    {"OPASyncObject", "12 02 76 31 1A 03 50 6F 64", R"({"group":"","version":"v1","kind":"Pod"})"},
    {"OPAExcludedNamespaces", "0A 0B 6B 75 62 65 2D 73 79 73 74 65 6D 0A 00 12 01 2A",
     R"({"excludedNamespaces":["kube-system",""],"processes":["*"]})"},
    {"OPAPolicy", "22 00", R"({"metadata":)" OPA_JH R"(,"spec":{},"status":{}})"},
    {"OPAPolicySpec", "08 02", R"({"shareMode":"CUSTOM"})"},
    {"OPAPolicyStatus", "12 04 12 02 70 31", R"({"projects":[{"project_id":"p1"}]})"},
    {"OPAPolicyVersion", "22 05 0A 03 61 62 63", R"({"metadata":)" OPA_JH R"(,"status":{"policyId":"abc"}})"},
    {"OPAPolicyConstraint", "2A 01 78",
     R"({"policyId":"","policyVersionId":"","constraintId":"","constraintName":"","constraintVersionID":"x",)"
     R"("constraintVersionName":""})"},
    {"OPAPolicyVersionSpec", "0A 00 12 01 70",
     R"({"opaConstraintIdList":[{"policyId":"","policyVersionId":"","constraintId":"","constraintName":"",)"
     R"("constraintVersionID":"","constraintVersionName":""}],"policyName":"p"})"},
    {"OPASettingSpec", "08 01 10 01 1A 01 70", R"({"enabled":true,"enforced":true,"policyId":"p","policyVersionId":""})"},
    {"OPAPolicyRef", "0A 00",
     R"({"OPAPolicies":[{"policy":)" OPA_JH R"(,"version":)" OPA_JH R"(,"enforced":false}],"profile":)" OPA_JH
     R"(,"profileVersion":)" OPA_JH "}"},
    {"OPAPolicies", "0A 03 0A 01 70 18 01",
     R"({"policy":{"name":"p","createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""},"version":)" OPA_JH
     R"(,"enforced":true})"},
};

TEST(OpaRecordsJson, Writing) { json_cases::ExpectJsonWrites(kWrites); }

const json_cases::JsonReadCase kReads[] = {
    // A spec or status that may be absent is made present by an object, left absent by null.
    {"OPAConstraintVersion", R"({"spec":{},"status":null})", "0A 00 12 0F " OPA_H "1A 02 1A 00", nullptr},
    {"OPAPolicy", R"({"status":{}})", "0A 00 12 0F " OPA_H "1A 00 22 00", nullptr},
    {"OPAProfileVersion", R"({"status":{"profileId":"abc"}})", "0A 00 12 0F " OPA_H "22 05 0A 03 61 62 63", nullptr},
    // Keys by their JSON names; the always-written lists tell [] from null.
    {"Violations", R"({"enforcementAction":"d","kind":"k"})", "0A 01 64 12 01 6B", nullptr},
    {"OPAPolicyConstraint", R"({"constraintVersionID":"x"})", "2A 01 78", nullptr},
    {"OPAPolicyRef", R"({"OPAPolicies":[{"enforced":true}],"profile":{"name":"p"}})",
     "0A 24 0A 0F " OPA_H "12 0F " OPA_H "18 01 12 12 0A 01 70 " OPA_H "1A 0F " OPA_H, nullptr},
    {"OPAExcludedNamespaces", R"({"excludedNamespaces":[],"processes":null})", "",
     R"({"excludedNamespaces":[],"processes":null})"},
    {"OPAInstallationParams", R"({"auditChunkSize":500,"podCountLimit":"3"})", "40 E8 07 9A 01 01 33", nullptr},
    {"OPASettingSpec", R"({"enabled":true,"policyVersionId":"v"})", "08 01 22 01 76", nullptr},
    {"OPAConstraintVersionStatus", R"({"auditTimestamp":"1970-01-01T00:00:00Z","totalViolations":-1})", "12 00 18 01",
     nullptr},
};

TEST(OpaRecordsJson, Reading) { json_cases::ExpectJsonReads(kReads); }

}  // namespace opa_json_test
}  // namespace tkctl::types::config

#undef OPA_JH
#undef OPA_JL
#undef OPA_ARTIFACT
#undef OPA_PARAMS
#undef OPA_H

// The JSON form of the add-on summary, secret sealer, catalog, catalog app, Helm chart and
// secret provider class records: which keys are always written and which are left out when
// empty, family by family; keys that differ from the field names; declaration order where it
// differs from the numbers; fields JSON never holds; and reading. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/json_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace catalog_json_test {

// An empty object header and an empty list header in JSON.
#define CAT_JH R"({"createdAt":"0001-01-01T00:00:00Z","namespaces":null,"id":""})"
// An empty list as JSON. The metadata is written with its zero counters, but there is no items
// key, since an empty list of items is left out. The same text serves each of the list records
// below.
#define CAT_JL R"({"metadata":{"count":0,"offset":0,"limit":0}})"
// Defined again with the same bytes as in the binary test, which undefines its own copy at its end
// so that both can share one unity file. It carries its length but no tag, so a row puts 3A, 32 or
// 22 in front to choose the field.
#define CAT_T0 "0B 08 80 92 B8 C3 98 FE FF FF FF 01 "
// The same instant as CAT_T0 in JSON text, without quotation marks. The raw strings around it
// supply them, so the piece before must end in a quotation mark and the piece after must begin
// with one.
#define CAT_ZERO "0001-01-01T00:00:00Z"
// An empty secret provider class spec, used alone and inside both the class and its summary view.
// Extra is an empty object because that record is held by value, while parameters is null because
// it may be absent. The share mode has no key until it is set.
#define CAT_SPC_SPEC \
  R"({"artifactType":"ArtifactTypeNotSet","extra":{},"provider":"ProviderNotSet","parameters":null,"secretObjects":null})"

// Each row builds a record from bytes and gives the JSON expected from it. Key order follows the
// declarations, not the field numbers: a catalog status writes its conditions (field 9) before its
// projects (field 2). Zigzag counts show their real value, so 28 01 is -1 and 28 02 is 1. Presence
// matters as well: rawIcon is null when absent, "" for 3A 00 and "Af8=" for the bytes 01 FF. A
// zero retry count is written for a catalog condition but left out for a catalog app condition. A
// revision's key and the files' dirty flag are decoded yet do not appear.
const json_cases::JsonWriteCase kWrites[] = {
    // The always/omit rules, family by family: each record as new.
    {"AddonSummary", "",
     R"({"createdAt":")" CAT_ZERO R"(","partnerID":"","organizationID":"","projectID":"","labels":null})"},
    {"ProjectAddon", "", R"({"project_id":""})"},
    {"AddonLabels", "", "{}"},
    {"AddonLabel", "", "{}"},
    {"AddonSummaryList", "", CAT_JL},
    {"SecretSealer", "", R"({"metadata":)" CAT_JH R"(,"spec":{},"status":{"revisions":null}})"},
    {"SecretSealerSpec", "", "{}"},
    {"SecretSealerStatus", "", R"({"revisions":null})"},
    {"ProjectSecretSealer", "", R"({"projectID":""})"},
    {"SecretSealerRevision", "", R"({"name":"","createdAt":")" CAT_ZERO R"("})"},
    {"SecretSealerList", "", CAT_JL},
    {"Catalog", "", R"({"metadata":)" CAT_JH R"(,"spec":{"helmRepository":{}},"status":{}})"},
    {"CatalogView", "", R"({"metadata":)" CAT_JH R"(,"spec":{"helmRepository":{}},"status":{}})"},
    {"CatalogSpec", "", R"({"helmRepository":{}})"},
    {"HelmRepoCatalog", "", "{}"},
    {"RepositoryMeta", "", "{}"},
    {"CatalogStatus", "", "{}"},
    {"CatalogCondition", "", R"({"type":"CatalogSync","status":"NotSet","lastUpdated":")" CAT_ZERO R"(","retryCount":0})"},
    {"ProjectCatalog", "", R"({"projectID":""})"},
    {"CatalogSetting", "", R"({"metadata":)" CAT_JH R"(,"spec":{"disabled":false},"status":{}})"},
    {"CatalogSettingSpec", "", R"({"disabled":false})"},
    {"CatalogSettingStatus", "", "{}"},
    {"CatalogList", "", CAT_JL},
    {"CatalogViewList", "", CAT_JL},
    {"CatalogSettingList", "", CAT_JL},
    {"CatalogApp", "", R"({"metadata":)" CAT_JH R"(,"status":{}})"},
    {"CatalogAppStatus", "", "{}"},
    {"CatalogAppCondition", "", R"({"type":"CatalogAppSync","status":"NotSet","lastUpdated":")" CAT_ZERO R"("})"},
    {"CatalogAppList", "", CAT_JL},
    {"HelmChartMaintainer", "", "{}"},
    {"HelmChartVersionFiles", "", R"({"readMe":"","values":"","schema":""})"},
    {"HelmChartVersionList", "", CAT_JL},
    {"HelmChartVersion", "",
     R"({"version":"","appVersion":"","created":null,"digest":"","urls":null,"deprecated":false,"removed":false,)"
     R"("kubeVersion":""})"},
    {"CatalogHelmChart", "",
     R"({"icon":"","description":"","home":"","keywords":null,"maintainers":null,"sources":null,"rawIcon":null,)"
     R"("iconContentType":"","chartVersions":null})"},
    {"SecretProviderClass", "", R"({"metadata":)" CAT_JH R"(,"spec":)" CAT_SPC_SPEC R"(,"status":{"published":false}})"},
    {"SecretProviderClassSummaryView", "",
     R"({"metadata":)" CAT_JH R"(,"spec":)" CAT_SPC_SPEC R"(,"status":{"published":false}})"},
    {"SecretProviderClassList", "", CAT_JL},
    {"SecretProviderClassSummaryViewList", "", CAT_JL},
    {"SecretProviderClassSpec", "", CAT_SPC_SPEC},
    {"SecretObject", "", "{}"},
    {"SecretObjectData", "", "{}"},
    {"SecretProviderClassParameters", "", R"({"awsSecretParameters":null,"vaultSecretParameters":null})"},
    {"SecretProviderClassStatus", "", R"({"published":false})"},
    {"VaultSecretParameters", "", "{}"},
    {"AWSSecretParameters", "", "{}"},
    {"AWSSecretParameterObject", "", "{}"},
    {"AWSJMESPathEntry", "", "{}"},
    {"ProjectSecretProviderClass", "", R"({"project_id":""})"},
    // Filled records: omitted keys once set, declaration order, renamed keys.
    {"AddonSummary", "0A 01 61 28 01 3A " CAT_T0 "62 00 6A 05 0A 01 6B 12 00 72 00",
     R"({"addonName":"a","versionCount":-1,"createdAt":")" CAT_ZERO R"(","modifiedAt":")" CAT_ZERO
     R"(","partnerID":"","organizationID":"","projectID":"","projects":[{"project_id":""}],"labels":{"k":""},)"
     R"("versions":[""]})"},
    {"SecretSealerSpec", "08 01 10 02", R"({"type":"KubeSeal","shareMode":"CUSTOM"})"},
    {"SecretSealerStatus", "12 00", R"({"revisions":null,"projects":[{"projectID":""}]})"},
    {"SecretSealerRevision", "0A 01 6E 10 02 2A 01 63 32 03 6B 65 79 38 01",
     R"({"name":"n","revision":1,"createdAt":")" CAT_ZERO R"(","cert":"c","status":"RevisionStatusActive"})"},
    {"CatalogSpec", "08 01 12 01 69 18 01 22 03 12 01 65 28 02",
     R"({"type":"HelmCatalog","iconURL":"i","autoSync":true,"helmRepository":{"endpoint":"e"},"shareMode":"CUSTOM"})"},
    {"HelmRepoCatalog", "0A 00 2A 00 32 00", R"({"repository":{},"credentials":{},"includedCharts":[""]})"},
    {"CatalogStatus", "12 06 0A 01 63 12 01 70 4A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 28 01",
     R"({"conditions":[{"type":"CatalogSync","status":"NotSet","lastUpdated":")" CAT_ZERO
     R"(","retryCount":-1}],"projects":[{"catalogID":"c","projectID":"p"}]})"},
    {"CatalogCondition", "10 04 1A 00 22 01 72",
     R"({"type":"CatalogSync","status":"Failed","lastUpdated":"1970-01-01T00:00:00Z","reason":"r","retryCount":0})"},
    {"CatalogAppCondition", "1A 00 28 02",
     R"({"type":"CatalogAppSync","status":"NotSet","lastUpdated":"1970-01-01T00:00:00Z","retryCount":1})"},
    {"CatalogApp", "12 01 63 18 01 2A 00",
     R"({"metadata":)" CAT_JH
     R"(,"catalog":"c","type":"HelmChartApp","helmChart":{"icon":"","description":"","home":"","keywords":null,)"
     R"("maintainers":null,"sources":null,"rawIcon":null,"iconContentType":"","chartVersions":null},"status":{}})"},
    {"HelmChartVersionFiles", "0A 01 72 20 01", R"({"readMe":"r","values":"","schema":""})"},
    {"HelmChartVersion", "1A 00 2A 00",
     R"({"version":"","appVersion":"","created":"1970-01-01T00:00:00Z","digest":"","urls":[""],"deprecated":false,)"
     R"("removed":false,"kubeVersion":""})"},
    {"CatalogHelmChart", "3A 00 2A 00",
     R"({"icon":"","description":"","home":"","keywords":null,"maintainers":[{}],"sources":null,"rawIcon":"",)"
     R"("iconContentType":"","chartVersions":null})"},
    {"CatalogHelmChart", "3A 02 01 FF",
     R"({"icon":"","description":"","home":"","keywords":null,"maintainers":null,"sources":null,"rawIcon":"Af8=",)"
     R"("iconContentType":"","chartVersions":null})"},
    {"SecretProviderClassSpec", "08 09 28 01 32 02 0A 00 3A 00 40 01",
     R"({"artifactType":"TovikWizardSecretProviderClass","extra":{},"provider":"AWS",)"
     R"("parameters":{"awsSecretParameters":{},"vaultSecretParameters":null},"secretObjects":[{}],"shareMode":"ALL"})"},
    {"SecretObject", "0A 01 73 1A 07 0A 03 61 70 70 12 00 2A 06 0A 01 6F 12 01 6B",
     R"({"secretName":"s","labels":{"app":""},"data":[{"objectName":"o","key":"k"}]})"},
    {"SecretProviderClassStatus", "08 01 12 03 0A 01 78",
     R"({"published":true,"projects":[{"secretProviderClassID":"x","project_id":""}]})"},
    {"AWSSecretParameterObject", "0A 02 64 62 32 06 0A 01 70 12 01 61",
     R"({"objectName":"db","jmesPath":[{"path":"p","objectAlias":"a"}]})"},
};

// Expected texts are compact, with no spaces between tokens, and new rows should keep that form.
TEST(CatalogRecordsJson, Writing) { json_cases::ExpectJsonWrites(kWrites); }

// Each row gives JSON to read, the binary form the record must then have and, where it matters,
// the JSON written back; null there states none. The second text is needed where bytes cannot tell
// values apart: labels of {} and null both add nothing to the binary form, yet are written back as
// {} and null. Times lose their offset in binary only: 07:08:09.5+02:00 becomes the UTC second
// 1714972089 with 500000000 nanoseconds, while the JSON keeps +02:00. Unknown keys are skipped,
// and the unknown share mode "Sometimes" leaves the field unset without failing.
const json_cases::JsonReadCase kReads[] = {
    // Fields that JSON never holds stay unset; other keys are read by their JSON names.
    {"SecretSealerRevision", R"({"key":"k","name":"n"})", "0A 01 6E 22 " CAT_T0, nullptr},
    {"HelmChartVersionFiles", R"({"dirty":true,"readMe":"r"})", "0A 01 72", nullptr},
    {"ProjectAddon", R"({"projectID":"x","addonID":"a"})", "0A 01 61", nullptr},
    {"ProjectAddon", R"({"project_id":"x"})", "12 01 78", nullptr},
    {"SecretProviderClassSpec", R"({"SecretObject":[{}]})", "1A 00", nullptr},
    {"SecretProviderClassSpec", R"({"secretObjects":[{"secretName":"s"}],"provider":"VAULT"})", "1A 00 28 02 3A 03 0A 01 73",
     nullptr},
    {"HelmChartVersion", R"({"urls":["a",""],"created":"2024-05-06T07:08:09.5+02:00"})",
     "1A 0C 08 B9 CB E1 B1 06 10 80 CA B5 EE 01 2A 01 61 2A 00",
     R"({"version":"","appVersion":"","created":"2024-05-06T07:08:09.5+02:00","digest":"","urls":["a",""],)"
     R"("deprecated":false,"removed":false,"kubeVersion":""})"},
    {"SecretSealerSpec", R"({"type":"KubeSeal","shareMode":"Sometimes"})", "08 01", nullptr},
    {"CatalogSpec", R"({"type":"HelmCatalog","helmRepository":{"credentials":{}}})", "08 01 22 02 2A 00", nullptr},
    // Absent, present and empty lists, maps and bytes.
    {"AddonSummary", R"({"labels":{}})", "32 " CAT_T0,
     R"({"createdAt":")" CAT_ZERO R"(","partnerID":"","organizationID":"","projectID":"","labels":{}})"},
    {"AddonSummary", R"({"labels":null,"versions":[]})", "32 " CAT_T0,
     R"({"createdAt":")" CAT_ZERO R"(","partnerID":"","organizationID":"","projectID":"","labels":null})"},
    {"CatalogHelmChart", R"({"rawIcon":"","keywords":[],"chartVersions":null})", "",
     R"({"icon":"","description":"","home":"","keywords":[],"maintainers":null,"sources":null,"rawIcon":"",)"
     R"("iconContentType":"","chartVersions":null})"},
    {"SecretProviderClassParameters", R"({"vaultSecretParameters":{}})", "12 00",
     R"({"awsSecretParameters":null,"vaultSecretParameters":{}})"},
    {"SecretSealerStatus", R"({"revisions":[]})", "", R"({"revisions":[]})"},
};

// Covers only input that must be accepted, including input that is partly ignored; refused input
// is in the next test.
TEST(CatalogRecordsJson, Reading) { json_cases::ExpectJsonReads(kReads); }

// Has its own table and loop because these rows expect an error and so have no record to compare
// in binary or JSON form.
TEST(CatalogRecordsJson, ReadingFailures) {
  struct Case {
    const char* record;
    const char* json;
    const char* error;  // null: any error
  };
  // One row for each kind of bad value: an empty ID, an ID with a character it may not hold, a
  // number given as text, bytes that are not base64, and a time that does not parse. Only the
  // empty ID has its message fixed. An ID present but empty is refused rather than taken as unset.
  const Case cases[] = {
      {"SecretSealerStatus", R"({"projectTovikID":""})", "empty TovikID"},
      {"SecretSealerStatus", R"({"projectTovikID":"a!"})", nullptr},
      {"AddonSummary", R"({"versionCount":"1"})", nullptr},
      {"CatalogHelmChart", R"({"rawIcon":"*"})", nullptr},
      {"HelmChartVersion", R"({"created":"yesterday"})", nullptr},
  };
  for (const auto& c : cases) {
    // Adds the record and its JSON to any failure reported in this pass, since the checks below
    // share the same lines for each row.
    SCOPED_TRACE(std::string(c.record) + " " + c.json);
    auto out = json_cases::ReadJson(c.record, c.json);
    // Must stop the test here: if the read succeeded there is no error to look at below. The rows
    // after it are then not run.
    ASSERT_FALSE(out.has_value());
    if (c.error) {
      EXPECT_EQ(out.error().Text(), c.error);
    }
  }
}

}  // namespace catalog_json_test
}  // namespace tkctl::types::config

#undef CAT_JH
#undef CAT_JL
#undef CAT_T0
#undef CAT_ZERO
#undef CAT_SPC_SPEC

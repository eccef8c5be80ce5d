// The binary form of the add-on summary, secret sealer, catalog, catalog app, Helm chart and
// secret provider class records: the byte sequences they fix, how decoding merges, appends,
// replaces and skips, and the exact error texts. One table of cases over the records by name.
#include <gtest/gtest.h>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace catalog_binary_test {

// An empty object header (its zero creation time and empty request part), and the same header
// as field 1 and as field 2 of a record.
#define CAT_H "1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// The object header as field 1 of a record: 0A is field 1 with a length, and 0F says that 15 bytes
// follow. Those are the 13 bytes of the creation time (1A, 0B and 11 of content) and the two of
// the empty request part (42 00). The length is typed by hand, so a change to CAT_H must change 0F
// here and in CAT_META2 as well. The catalog app rows use this form, as that record has no type
// header before its metadata.
#define CAT_META1 "0A 0F " CAT_H
// The same 15-byte header as field 2, tag 12, for records whose field 1 is the type header. In the
// expected outputs it follows 0A 00, the empty type header, because fields are written in rising
// number order. Like the other hex macros it ends with a space, so that the literal joined after
// it starts a new byte pair rather than running into the last one.
#define CAT_META2 "12 0F " CAT_H
// The zero instant 0001-01-01T00:00:00Z inside a timestamp field.
#define CAT_T0 "0B 08 80 92 B8 C3 98 FE FF FF FF 01 "
// The creation time of an add-on summary, field 6 (32). CAT_T0 starts with its own length, 0B, so
// one tag byte in front makes a complete field. It is expected even for empty input, because an
// unset time is written as the zero instant. It also marks the place of field 6: the version count
// (28) comes before it in the expected bytes, and the modified time (3A), projects (62), labels
// (6A) and versions (72) come after it.
#define CAT_ADDON "32 " CAT_T0
// The creation time of a sealer revision, field 4 (22), 13 bytes in all: the tag, the length 0B
// and 11 bytes of content. That is why the sealer status row puts 0D before it when an empty
// revision, sent as 0A 00, is written back as 0A 0D and this field. The revision number (10) goes
// before it; the key (32) and the status (38) go after it.
#define CAT_REVISION "22 " CAT_T0
// The last-updated time of a condition, field 3 (1A), shared by the catalog and the catalog app
// conditions because both use the same number. It is expected only where the input has no field 3.
// An input of 1A 00 is a present timestamp with no seconds, which means 1970, and it comes back as
// 1A 00. The field takes 13 bytes, hence the 0D after 4A wherever a status holds an otherwise
// empty condition.
#define CAT_CONDITION "1A " CAT_T0
// An empty catalog as written, and an empty catalog view too: empty type header, object header, a
// spec holding only an empty repository (1A 02 22 00), and an empty status (22 00). It comes to 2
// + 17 + 4 + 2 = 25 bytes, which is the 19 after 1A in the list rows. Any change to its parts must
// be carried into that hex 19. The last two fields look alike but sit at different levels: the
// first 22 00 is the repository inside the spec, the second is the catalog's own status.
#define CAT_CATALOG "0A 00 " CAT_META2 "1A 02 22 00 22 00 "

using by_name::BinaryCase;
using by_name::ErrorCase;

// Each row gives a record name, the bytes to decode and the bytes expected when it is written
// again; null means the input comes back unchanged, while an empty string means nothing is
// written. Number forms differ by field: 08 FF FF FF FF 0F in a sealer spec is an enumeration of
// -1 and grows to ten bytes, but the same varint in a retry count is zigzag and stays at five.
// Repeated value records merge, so 22 03 12 01 65 and 22 02 18 01 become 22 05 12 01 65 18 01,
// while a repeated timestamp replaces the earlier one whole.
const BinaryCase kCases[] = {
    // Records with no fields: nothing written, every well-formed field skipped.
    {"CatalogSettingStatus", "", nullptr},
    {"CatalogSettingStatus", "08 05", ""},
    {"VaultSecretParameters", "", nullptr},
    {"VaultSecretParameters", "08 01", ""},
    // Value forms: flags, zigzag numbers, enumerations sign-extended, texts in lists.
    {"CatalogSettingSpec", "10 01", nullptr},
    {"CatalogSettingSpec", "10 02", "10 01"},
    {"CatalogCondition", "28 03", CAT_CONDITION "28 03"},
    {"CatalogCondition", "28 FF FF FF FF 0F", CAT_CONDITION "28 FF FF FF FF 0F"},
    {"AddonSummary", "28 80 01", "28 80 01 " CAT_ADDON},
    {"SecretSealerSpec", "08 FF FF FF FF FF FF FF FF FF 01", nullptr},
    {"SecretSealerSpec", "08 FF FF FF FF 0F", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"AddonSummary", "72 00 72 01 61", CAT_ADDON "72 00 72 01 61"},
    // Undeclared fields are dropped; a second text, timestamp or value record replaces or merges.
    {"RepositoryMeta", "9A 06 01 61", ""},
    {"CatalogAppList", "0A 01 61", "12 00"},
    {"HelmChartVersionList", "0A 01 61", "12 00"},
    {"RepositoryMeta", "0A 01 61 0A 01 62", "0A 01 62"},
    {"CatalogSpec", "22 03 12 01 65 22 02 18 01", "22 05 12 01 65 18 01"},
    {"CatalogCondition", "1A 02 08 05 1A 02 10 07", "1A 02 10 07"},
    {"HelmRepoCatalog", "32 01 61 32 01 62", nullptr},
    // Add-on summaries: the creation time always, maps entry by entry in key order.
    {"AddonSummary", "", CAT_ADDON},
    {"AddonSummary", "3A " CAT_T0, CAT_ADDON "3A " CAT_T0},
    {"AddonSummary", "28 01", "28 01 " CAT_ADDON},
    {"AddonSummary", "28 02", "28 02 " CAT_ADDON},
    {"AddonSummary", "6A 05 0A 01 61 12 00", CAT_ADDON "6A 05 0A 01 61 12 00"},
    {"AddonSummary", "6A 04 0A 00 12 00", CAT_ADDON "6A 04 0A 00 12 00"},
    {"AddonSummary", "6A 00", CAT_ADDON "6A 04 0A 00 12 00"},
    {"AddonSummary", "6A 03 0A 01 6B", CAT_ADDON "6A 05 0A 01 6B 12 00"},
    {"AddonSummary", "6A 06 0A 01 6B 12 01 31 6A 06 0A 01 6B 12 01 32", CAT_ADDON "6A 06 0A 01 6B 12 01 32"},
    {"AddonSummary", "6A 06 0A 01 62 12 01 32 6A 06 0A 01 61 12 01 31",
     CAT_ADDON "6A 06 0A 01 61 12 01 31 6A 06 0A 01 62 12 01 32"},
    {"AddonSummary", "72 00", CAT_ADDON "72 00"},
    {"AddonSummary", "62 00", CAT_ADDON "62 00"},
    {"ProjectAddon", "", nullptr},
    {"AddonLabels", "", nullptr},
    {"AddonLabel", "", nullptr},
    {"AddonLabels", "0A 00 0A 06 0A 01 6B 12 01 76", nullptr},
    {"AddonSummaryList", "", "0A 00 12 00"},
    // Secret sealers: the key written like any text.
    {"SecretSealerRevision", "", CAT_REVISION},
    {"SecretSealerRevision", "10 02", "10 02 " CAT_REVISION},
    {"SecretSealerRevision", "10 01", "10 01 " CAT_REVISION},
    {"SecretSealerRevision", "38 01", CAT_REVISION "38 01"},
    {"SecretSealerRevision", "32 01 6B", CAT_REVISION "32 01 6B"},
    {"SecretSealerSpec", "", nullptr},
    {"SecretSealerSpec", "08 01 10 02", nullptr},
    {"SecretSealerStatus", "", nullptr},
    {"SecretSealerStatus", "18 02", nullptr},
    {"SecretSealerStatus", "18 01", nullptr},
    {"SecretSealerStatus", "12 00 0A 00", "0A " "0D " CAT_REVISION "12 00"},
    {"ProjectSecretSealer", "", nullptr},
    {"SecretSealer", "", "0A 00 " CAT_META2 "1A 00 22 00"},
    {"SecretSealer", "1A 02 08 01", "0A 00 " CAT_META2 "1A 02 08 01 22 00"},
    {"SecretSealerList", "", "0A 00 12 00"},
    // Catalogs: the repository always, conditions after the projects whatever the input order.
    {"Catalog", "", CAT_CATALOG},
    {"CatalogView", "", CAT_CATALOG},
    {"CatalogSetting", "", "0A 00 " CAT_META2 "1A 00 22 00"},
    {"CatalogSetting", "1A 02 10 01", "0A 00 " CAT_META2 "1A 02 10 01 22 00"},
    {"CatalogSpec", "", "22 00"},
    {"CatalogSpec", "08 01 18 01 22 03 12 01 65 28 02", nullptr},
    {"CatalogCondition", "", CAT_CONDITION},
    {"CatalogCondition", "28 01", CAT_CONDITION "28 01"},
    {"CatalogCondition", "28 06", CAT_CONDITION "28 06"},
    {"CatalogCondition", "1A 00", nullptr},
    {"CatalogStatus", "12 06 0A 01 63 12 01 70 4A 0D " CAT_CONDITION, nullptr},
    {"CatalogStatus", "4A 0D " CAT_CONDITION "12 06 0A 01 63 12 01 70", "12 06 0A 01 63 12 01 70 4A 0D " CAT_CONDITION},
    {"CatalogStatus", "22 01 78 18 03", "18 03 22 01 78"},
    {"HelmRepoCatalog", "32 01 61 32 00", nullptr},
    {"HelmRepoCatalog", "0A 00", nullptr},
    {"HelmRepoCatalog", "2A 00 0A 03 12 01 69", "0A 03 12 01 69 2A 00"},
    {"CatalogSettingSpec", "", nullptr},
    {"CatalogList", "", "0A 00 12 00"},
    {"CatalogViewList", "", "0A 00 12 00"},
    {"CatalogSettingList", "", "0A 00 12 00"},
    {"CatalogList", "1A 00 1A 02 22 00", "0A 00 12 00 1A 19 " CAT_CATALOG "1A 19 " CAT_CATALOG},
    {"CatalogViewList", "1A 00", "0A 00 12 00 1A 19 " CAT_CATALOG},
    {"ProjectCatalog", "12 01 70 0A 01 63", "0A 01 63 12 01 70"},
    // Catalog apps and Helm charts.
    {"CatalogAppStatus", "", nullptr},
    {"HelmChartMaintainer", "", nullptr},
    {"HelmChartVersionFiles", "", nullptr},
    {"HelmChartVersion", "", nullptr},
    {"CatalogHelmChart", "", nullptr},
    {"CatalogAppList", "", "12 00"},
    {"HelmChartVersionList", "", "12 00"},
    {"CatalogAppCondition", "", CAT_CONDITION},
    {"CatalogAppCondition", "1A 00", nullptr},
    {"CatalogAppCondition", "28 01", CAT_CONDITION "28 01"},
    {"CatalogAppCondition", "28 02", CAT_CONDITION "28 02"},
    {"HelmChartVersion", "1A 00", nullptr},
    {"HelmChartVersion", "2A 00", nullptr},
    {"HelmChartVersionFiles", "20 01", nullptr},
    {"CatalogApp", "", CAT_META1 "32 00"},
    {"CatalogApp", "2A 00", CAT_META1 "2A 00 32 00"},
    {"CatalogApp", "2A 05 0A 01 61 22 00 2A 06 0A 01 62 22 01 78", CAT_META1 "2A 08 0A 01 62 22 00 22 01 78 32 00"},
    {"CatalogApp", "32 02 4A 00 32 02 4A 00", CAT_META1 "32 1E 4A 0D " CAT_CONDITION "4A 0D " CAT_CONDITION},
    {"CatalogHelmChart", "3A 00", ""},
    {"CatalogHelmChart", "4A 00 4A 02 1A 00 2A 00", "2A 00 4A 00 4A 02 1A 00"},
    // Secret provider classes: extra always, parameters when present, maps in key order.
    {"SecretProviderClass", "", "0A 00 " CAT_META2 "1A 02 1A 00 22 00"},
    {"SecretProviderClassSummaryView", "", "0A 00 " CAT_META2 "1A 02 1A 00 22 00"},
    {"SecretProviderClassList", "", "0A 00 12 00"},
    {"SecretProviderClassSummaryViewList", "", "0A 00 12 00"},
    {"SecretProviderClassSpec", "", "1A 00"},
    {"SecretProviderClassSpec", "1A 00", nullptr},
    {"SecretProviderClassSpec", "1A 00 28 02 32 02 12 00", nullptr},
    {"SecretProviderClassSpec", "32 00", "1A 00 32 00"},
    {"SecretProviderClassParameters", "", nullptr},
    {"SecretProviderClassParameters", "0A 00", nullptr},
    {"SecretProviderClassParameters", "12 02 08 01", "12 00"},
    {"AWSSecretParameters", "0A 04 0A 02 64 62 12 02 75 73", nullptr},
    {"SecretObject", "1A 07 0A 03 61 70 70 12 00", nullptr},
    {"SecretObject", "0A 01 73 2A 06 0A 01 6F 12 01 6B", nullptr},
    {"SecretObject", "1A 06 0A 01 62 12 01 32 1A 06 0A 01 61 12 01 31", "1A 06 0A 01 61 12 01 31 1A 06 0A 01 62 12 01 32"},
    {"SecretObject", "22 06 0A 01 6B 12 01 31 22 06 0A 01 6B 12 01 32", "22 06 0A 01 6B 12 01 32"},
    {"SecretObject", "22 03 12 01 76", "22 05 0A 00 12 01 76"},
    {"SecretProviderClassStatus", "08 01 12 03 0A 01 78", nullptr},
    {"SecretProviderClassStatus", "12 00 12 00", nullptr},
    {"AWSSecretParameterObject", "32 00 32 04 0A 02 24 2E", nullptr},
};

// Runs the rows above as one test, so a new example needs only a new row. A row belongs here only
// if its input decodes; bytes that must be refused go into kErrors with their message. Expected
// bytes have to follow the written order, with fields by number and map entries by key, even when
// the input is shuffled.
TEST(CatalogRecordsBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// Each row gives a record name, bytes that must fail to decode and the exact message. Most use a
// tag with the wrong wire type: 18 is 3 * 8 + 0, field 3 as a varint, where a spec with a length
// is expected. The type is checked before the value is read, so a lone 18 gives the same message
// as 18 00. An error inside a nested record names the innermost one: in 1A 05 22 03 2A 01 00 the
// zero tag lies three levels below the catalog, in the credentials. Field names in messages can
// differ from the JSON keys, as SecretObject does from secretObjects.
const ErrorCase kErrors[] = {
    // The generic failures, on a record of each kind of field.
    {"RepositoryMeta", "00", "proto: RepositoryMeta: illegal tag 0 (wire type 0)"},
    {"RepositoryMeta", "0C", "proto: RepositoryMeta: wiretype end group for non-group"},
    {"RepositoryMeta", "08 01", "proto: wrong wireType = 0 for field Name"},
    {"RepositoryMeta", "FF FF FF FF FF FF FF FF FF FF 01", "proto: integer overflow"},
    {"RepositoryMeta", "0A 05 61", "unexpected EOF"},
    {"RepositoryMeta", "0A FF FF FF FF FF FF FF FF FF 01", "proto: negative length found during unmarshaling"},
    {"CatalogSettingSpec", "0F", "proto: illegal wireType 7"},
    {"AddonSummary", "6A 04 0A 05 6B 12", "unexpected EOF"},
    {"CatalogCondition", "1A 07 08 80 83 D1 FF AF 07",
     "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01"},
    {"CatalogAppCondition", "1A 06 10 80 94 EB DC 03",
     "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
    {"HelmChartVersion", "1A 0B 08 FF 91 B8 C3 98 FE FF FF FF 01",
     "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01"},
    // Add-on summaries.
    {"AddonSummary", "30 00", "proto: wrong wireType = 0 for field CreatedAt"},
    {"AddonSummary", "2A 00", "proto: wrong wireType = 2 for field VersionCount"},
    {"AddonSummary", "68 00", "proto: wrong wireType = 0 for field Labels"},
    {"AddonSummaryList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"ProjectAddon", "08 00", "proto: wrong wireType = 0 for field AddonID"},
    {"AddonLabels", "08 00", "proto: wrong wireType = 0 for field Result"},
    // Secret sealers: embedded parts named by their records.
    {"SecretSealer", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"SecretSealer", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"SecretSealer", "18 00", "proto: wrong wireType = 0 for field SecretSealerSpec"},
    {"SecretSealer", "20 00", "proto: wrong wireType = 0 for field SecretSealerStatus"},
    {"SecretSealerList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"SecretSealerStatus", "1A 00", "proto: wrong wireType = 2 for field ProjectTovikID"},
    {"ProjectSecretSealer", "08 00", "proto: wrong wireType = 0 for field SealerID"},
    {"SecretSealerRevision", "30 00", "proto: wrong wireType = 0 for field Key"},
    // Catalogs.
    {"Catalog", "18 00", "proto: wrong wireType = 0 for field CatalogSpec"},
    {"Catalog", "20 00", "proto: wrong wireType = 0 for field CatalogStatus"},
    {"CatalogView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"CatalogSetting", "18 00", "proto: wrong wireType = 0 for field CatalogSettingSpec"},
    {"CatalogSetting", "20 00", "proto: wrong wireType = 0 for field CatalogSettingStatus"},
    {"CatalogList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"CatalogViewList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"CatalogSettingList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"CatalogSpec", "10 00", "proto: wrong wireType = 0 for field IconURL"},
    {"HelmRepoCatalog", "20 00", "proto: wrong wireType = 0 for field CaCert"},
    {"HelmRepoCatalog", "30 00", "proto: wrong wireType = 0 for field IncludedCharts"},
    {"RepositoryMeta", "10 00", "proto: wrong wireType = 0 for field Id"},
    {"ProjectCatalog", "08 00", "proto: wrong wireType = 0 for field CatalogID"},
    {"ProjectCatalog", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    {"CatalogCondition", "18 00", "proto: wrong wireType = 0 for field LastUpdated"},
    {"CatalogCondition", "2A 00", "proto: wrong wireType = 2 for field RetryCount"},
    {"CatalogSettingSpec", "12 00", "proto: wrong wireType = 2 for field Disabled"},
    {"CatalogSettingStatus", "00", "proto: CatalogSettingStatus: illegal tag 0 (wire type 0)"},
    {"CatalogSettingStatus", "0C", "proto: CatalogSettingStatus: wiretype end group for non-group"},
    {"CatalogStatus", "22 01 78 4A 05 28", "unexpected EOF"},
    {"Catalog", "1A 05 22 03 2A 01 00", "proto: RepoUserPassCredentials: illegal tag 0 (wire type 0)"},
    // Catalog apps and Helm charts.
    {"CatalogApp", "08 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"CatalogApp", "30 00", "proto: wrong wireType = 0 for field CatalogAppStatus"},
    {"CatalogApp", "28 00", "proto: wrong wireType = 0 for field HelmChart"},
    {"CatalogAppStatus", "48 00", "proto: wrong wireType = 0 for field Conditions"},
    {"CatalogAppList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"HelmChartVersion", "28 00", "proto: wrong wireType = 0 for field URLs"},
    {"HelmChartVersionFiles", "22 00", "proto: wrong wireType = 2 for field Dirty"},
    {"CatalogHelmChart", "38 00", "proto: wrong wireType = 0 for field RawIcon"},
    {"HelmChartMaintainer", "18 00", "proto: wrong wireType = 0 for field Url"},
    // Secret provider classes.
    {"SecretProviderClass", "18", "proto: wrong wireType = 0 for field SecretProviderClassSpec"},
    {"SecretProviderClass", "18 00", "proto: wrong wireType = 0 for field SecretProviderClassSpec"},
    {"SecretProviderClass", "20 00", "proto: wrong wireType = 0 for field SecretProviderClassStatus"},
    {"SecretProviderClass", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"SecretProviderClassSummaryView", "10 00", "proto: wrong wireType = 0 for field TovikMetaV2"},
    {"SecretProviderClassSummaryViewList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"SecretProviderClassList", "18 00", "proto: wrong wireType = 0 for field Items"},
    {"SecretProviderClassSpec", "38 00", "proto: wrong wireType = 0 for field SecretObject"},
    {"SecretProviderClassParameters", "08 00", "proto: wrong wireType = 0 for field AwsSecretParameters"},
    {"AWSSecretParameterObject", "30 00", "proto: wrong wireType = 0 for field JmesPath"},
    {"ProjectSecretProviderClass", "08 00", "proto: wrong wireType = 0 for field SecretProviderClassID"},
    {"ProjectSecretProviderClass", "10 00", "proto: wrong wireType = 0 for field ProjectID"},
    {"VaultSecretParameters", "00", "proto: VaultSecretParameters: illegal tag 0 (wire type 0)"},
    {"VaultSecretParameters", "0C", "proto: VaultSecretParameters: wiretype end group for non-group"},
    {"VaultSecretParameters", "0E", "proto: illegal wireType 6"},
};

// Compares the messages as whole texts, so renaming a field or rewording an error breaks this test
// even if decoding still fails at the same byte. Failures reached after good fields count too: in
// 22 01 78 4A 05 28 the text x is read first, then a condition claims five bytes where one is
// left.
TEST(CatalogRecordsBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace catalog_binary_test
}  // namespace tkctl::types::config

#undef CAT_H
#undef CAT_META1
#undef CAT_META2
#undef CAT_T0
#undef CAT_ADDON
#undef CAT_REVISION
#undef CAT_CONDITION
#undef CAT_CATALOG

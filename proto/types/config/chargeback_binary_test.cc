// The binary form of the chargeback records: groups with their filters, aggregation and
// report status, reports with their time points, shares and common-services policies. The
// byte sequences they fix, optional statuses written when present, time points replaced whole
// and range-checked, and the exact error texts. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/config_cases_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace chargeback_binary_test {

using by_name::BinaryCase;
using by_name::ErrorCase;

// An empty object header as field 2 of a kind: its zero creation time and request metadata.
#define CB_META "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "
// A kind with an empty spec and no status (21 bytes).
#define CB_EMPTY_KIND "0A 00 " CB_META "1A 00 "

// Each row gives a record name, the bytes read and the bytes then written; nullptr marks input
// that comes back unchanged. Field 4 of the group spec is a 32-bit number: `ff ff ff ff 0f` is
// 4294967295, kept as -1 and written as a ten-byte varint, while `81 80 80 80 10` is 2^32 + 1 and
// keeps only its low 32 bits, 1. A repeated sub-record merges, so two aggregates holding `08 01`
// and `10 01` become one of length 4. A repeated time point does not: `08 05` followed by `10 07`
// leaves only the nanos, and the 5 seconds are gone.
const BinaryCase kCases[] = {
    // Group specs: filters and aggregate, the type widened with its sign.
    {"ChargebackGroupSpec", "", nullptr},
    {"ChargebackGroupSpec", "0a 04 0a 02 70 31 12 0d 1a 0b 6b 75 62 65 2d 73 79 73 74 65 6d 1a 02 08 01 20 01", nullptr},
    {"ChargebackGroupSpec", "1a 00", nullptr},
    {"ChargebackGroupSpec", "0a 00 0a 00", nullptr},
    {"ChargebackGroupSpec", "1a 02 08 01 1a 02 10 01", "1a 04 08 01 10 01"},
    {"ChargebackGroupSpec", "20 ff ff ff ff 0f", "20 ff ff ff ff ff ff ff ff ff 01"},
    {"ChargebackGroupSpec", "20 81 80 80 80 10", "20 01"},
    {"ChargebackFilter", "22 00", nullptr},
    {"ChargebackFilter", "0a 01 61 12 01 62 1a 01 63 22 01 64 22 01 65 2a 01 66 32 01 67", nullptr},
    {"ChargebackAggregate", "10 01 22 04 74 65 61 6d 2a 03 61 70 70", nullptr},
    {"ChargebackAggregate", "08 02", "08 01"},
    {"ChargebackAggregate", "18 00", ""},
    // Group statuses: numbers widened with their sign, reports and project links in order.
    {"ChargebackGroupStatus", "", nullptr},
    {"ChargebackGroupStatus", "08 03 10 02 22 00", nullptr},
    {"ChargebackGroupStatus", "10 ff ff ff ff ff ff ff ff ff 01", nullptr},
    {"ChargebackGroupStatus", "1a 00", "1a 15 " CB_EMPTY_KIND},
    {"ChargebackGroupStatus", "22 00 22 03 0a 01 61", nullptr},
    {"ChargebackGroupProject", "", nullptr},
    {"ChargebackGroupProject", "0a 01 61 12 01 62", nullptr},
    // Groups: the status written when present, also empty.
    {"ChargebackGroup", "", CB_EMPTY_KIND},
    {"ChargebackGroup", "22 00", CB_EMPTY_KIND "22 00"},
    {"ChargebackGroup", "22 02 08 01 22 02 10 02", CB_EMPTY_KIND "22 04 08 01 10 02"},
    {"ChargebackGroupList", "", "0a 00 12 00"},
    {"ChargebackGroupList", "1a 00", "0a 00 12 00 1a 15 " CB_EMPTY_KIND},
    // Report statuses.
    {"ChargebackGroupReportStatus", "", nullptr},
    {"ChargebackGroupReportStatus", "08 03", nullptr},
    {"ChargebackGroupReportStatus", "08 04", nullptr},
    {"ChargebackGroupReportStatus", "08 ff ff ff ff ff ff ff ff ff 01", nullptr},
    {"ChargebackGroupReportStatus", "08 03 12 01 67", nullptr},
    // Report specs: time points as Timestamp records, replaced whole by a later field.
    {"ChargebackGroupReportSpec", "", nullptr},
    {"ChargebackGroupReportSpec", "12 00", nullptr},
    {"ChargebackGroupReportSpec", "12 0b 08 ff ff ff ff ff ff ff ff ff 01", nullptr},
    {"ChargebackGroupReportSpec", "12 0c 08 80 81 c8 ac 06 10 80 ca b5 ee 01", nullptr},
    {"ChargebackGroupReportSpec", "0a 01 75 12 00 22 01 67", nullptr},
    {"ChargebackGroupReportSpec", "12 0b 08 80 92 b8 c3 98 fe ff ff ff 01", nullptr},
    {"ChargebackGroupReportSpec", "12 07 08 ff 82 d1 ff af 07", nullptr},
    {"ChargebackGroupReportSpec", "12 02 08 05 12 02 10 07", "12 02 10 07"},
    {"ChargebackGroupReportSpec", "1a 02 08 01 2a 01 6c 32 02 10 01", nullptr},
    {"ChargebackGroupReportSpec", "12 04 08 01 18 05", "12 02 08 01"},
    // Reports and their list: a field 4 of length 0 makes the status present.
    {"ChargebackGroupReport", "", CB_EMPTY_KIND},
    {"ChargebackGroupReport", "22 00", CB_EMPTY_KIND "22 00"},
    {"ChargebackGroupReportList", "", "0a 00 12 00"},
    {"ChargebackGroupReportList", "1a 02 22 00", "0a 00 12 00 1a 17 " CB_EMPTY_KIND "22 00"},
    // Shares.
    {"ChargebackShareSpec", "", nullptr},
    {"ChargebackShareSpec", "08 01 10 01 18 01 20 01", nullptr},
    {"ChargebackShareSpec", "18 01", nullptr},
    {"ChargebackShareSpec", "20 ff ff ff ff ff ff ff ff ff 01", nullptr},
    {"ChargebackShareSpec", "08 02", "08 01"},
    {"ChargebackShareStatus", "", nullptr},
    {"ChargebackShareStatus", "08 01", ""},
    {"ChargebackShareStatus", "12 01 61 1d 00 00 00 00", ""},
    {"ChargebackShare", "", CB_EMPTY_KIND},
    {"ChargebackShare", "22 00", CB_EMPTY_KIND "22 00"},
    {"ChargebackShare", "22 02 08 01", CB_EMPTY_KIND "22 00"},
    // Common-services policies: every list element written, empty ones as a key and 00.
    {"ChargebackPolicyLabels", "", nullptr},
    {"ChargebackPolicyLabels", "0a 03 65 6e 76 12 04 70 72 6f 64", nullptr},
    {"ChargebackPolicyLabels", "12 04 70 72 6f 64", nullptr},
    {"ChargebackCommonServicesPolicySpec", "", nullptr},
    {"ChargebackCommonServicesPolicySpec", "08 02 1a 01 61 1a 00", nullptr},
    {"ChargebackCommonServicesPolicySpec", "22 00", nullptr},
    {"ChargebackCommonServicesPolicySpec", "22 0b 0a 03 65 6e 76 12 04 70 72 6f 64", nullptr},
    {"ChargebackCommonServicesPolicySpec",
     "08 01 12 01 70 1a 02 63 31 22 0b 0a 03 65 6e 76 12 04 70 72 6f 64 2a 02 6e 73 32 0b 0a 03 65 6e 76 12 04 70 72 6f 64",
     nullptr},
    {"ChargebackCommonServicesPolicySpec", "32 00 2a 00 22 00 1a 00", "1a 00 22 00 2a 00 32 00"},
    {"ChargebackCommonServicesPolicy", "", CB_EMPTY_KIND},
    {"ChargebackCommonServicesPolicyList", "", "0a 00 12 00"},
    {"ChargebackCommonServicesPolicyList", "1a 00", "0a 00 12 00 1a 15 " CB_EMPTY_KIND},
};

// Records are picked by text, so the compiler won't catch a misspelled name in a row. The length
// bytes in front of CB_EMPTY_KIND are written by hand: `15` is its 21 bytes and `17` adds the two
// of `22 00`, so a change to the object header's empty form means correcting the macro and these
// lengths together. Rows whose output differs also fix what reading normalises: any nonzero bool
// becomes 1, a false one is dropped, unknown fields vanish whether varint, length-delimited or
// fixed32, and fields come out in ascending number whatever order they arrived in.
TEST(ChargebackBinary, Examples) { by_name::ExpectBinaryCases(kCases); }

// Each row gives a record name, bytes that must fail to read and the full error text. A tag byte
// is the field number times 8 plus the wire type: `22` is field 4 with wire type 2, refused
// because Type is a varint. Wire type 4 is reported as an end group even when the field number is
// 0, as in `04`; other tags with number 0, such as `00` or `02`, are illegal. Field names in the
// texts are neither the JSON keys nor uniform: field 2 is TovikMeta in a group but Metadata in its
// list, and a kind's field 3 goes by its spec's type name.
const ErrorCase kErrors[] = {
    // Groups.
    {"ChargebackGroupSpec", "22 00", "proto: wrong wireType = 2 for field Type"},
    {"ChargebackGroupSpec", "04", "proto: ChargebackGroupSpec: wiretype end group for non-group"},
    {"ChargebackGroupSpec", "08 00", "proto: wrong wireType = 0 for field Inclusions"},
    {"ChargebackGroupSpec", "18 00", "proto: wrong wireType = 0 for field Aggregate"},
    {"ChargebackGroupSpec", "1a 02 20 00", "proto: wrong wireType = 0 for field NamespaceLabel"},
    {"ChargebackGroup", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"ChargebackGroup", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"ChargebackGroup", "18 00", "proto: wrong wireType = 0 for field ChargebackGroupSpec"},
    {"ChargebackGroup", "20 00", "proto: wrong wireType = 0 for field ChargebackGroupStatus"},
    {"ChargebackGroupStatus", "0a 00", "proto: wrong wireType = 2 for field ReportStatus"},
    {"ChargebackGroupStatus", "12 00", "proto: wrong wireType = 2 for field ReportCount"},
    {"ChargebackGroupStatus", "18 00", "proto: wrong wireType = 0 for field Reports"},
    {"ChargebackGroupStatus", "22 02 10 00", "proto: wrong wireType = 0 for field ProjectID"},
    {"ChargebackGroupProject", "00", "proto: ChargebackGroupProject: illegal tag 0 (wire type 0)"},
    {"ChargebackGroupProject", "08 00", "proto: wrong wireType = 0 for field ChargebackGroupID"},
    {"ChargebackFilter", "20 00", "proto: wrong wireType = 0 for field Label"},
    {"ChargebackFilter", "30 00", "proto: wrong wireType = 0 for field ClusterName"},
    {"ChargebackAggregate", "0a 00", "proto: wrong wireType = 2 for field Project"},
    {"ChargebackAggregate", "20 00", "proto: wrong wireType = 0 for field NamespaceLabel"},
    {"ChargebackGroupList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
    {"ChargebackGroupList", "10 00", "proto: wrong wireType = 0 for field Metadata"},
    {"ChargebackGroupList", "18 00", "proto: wrong wireType = 0 for field Items"},
    // Reports, their time points and the Timestamp records inside.
    {"ChargebackGroupReport", "0c", "proto: ChargebackGroupReport: wiretype end group for non-group"},
    {"ChargebackGroupReport", "10 00", "proto: wrong wireType = 0 for field TovikMeta"},
    {"ChargebackGroupReport", "18 00", "proto: wrong wireType = 0 for field ChargebackGroupReportSpec"},
    {"ChargebackGroupReport", "20 00", "proto: wrong wireType = 0 for field ChargebackGroupReportStatus"},
    {"ChargebackGroupReportSpec", "00", "proto: ChargebackGroupReportSpec: illegal tag 0 (wire type 0)"},
    {"ChargebackGroupReportSpec", "08 00", "proto: wrong wireType = 0 for field ReportUrl"},
    {"ChargebackGroupReportSpec", "10 00", "proto: wrong wireType = 0 for field StartDate"},
    {"ChargebackGroupReportSpec", "20 00", "proto: wrong wireType = 0 for field GroupName"},
    {"ChargebackGroupReportSpec", "30 00", "proto: wrong wireType = 0 for field UrlExpiry"},
    {"ChargebackGroupReportSpec", "12 01 02", "proto: Timestamp: illegal tag 0 (wire type 2)"},
    {"ChargebackGroupReportSpec", "12 02 12 00", "proto: wrong wireType = 2 for field Nanos"},
    {"ChargebackGroupReportSpec", "12 0b 08 ff 91 b8 c3 98 fe ff ff ff 01",
     "timestamp: &Timestamp{Seconds:-62135596801, Nanos:0} before 0001-01-01"},
    {"ChargebackGroupReportSpec", "32 07 08 80 83 d1 ff af 07",
     "timestamp: &Timestamp{Seconds:253402300800, Nanos:0} after 10000-01-01"},
    {"ChargebackGroupReportSpec", "1a 06 10 80 94 eb dc 03",
     "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
    {"ChargebackGroupReportSpec", "12 03 08 01", "unexpected EOF"},
    {"ChargebackGroupReportStatus", "10 00", "proto: wrong wireType = 0 for field CbgroupId"},
    {"ChargebackGroupReportStatus", "0a 00", "proto: wrong wireType = 2 for field Status"},
    {"ChargebackGroupReportList", "18 00", "proto: wrong wireType = 0 for field Items"},
    // Shares and common-services policies.
    {"ChargebackShareStatus", "0c", "proto: ChargebackShareStatus: wiretype end group for non-group"},
    {"ChargebackShareStatus", "00", "proto: ChargebackShareStatus: illegal tag 0 (wire type 0)"},
    {"ChargebackShare", "20 00", "proto: wrong wireType = 0 for field ChargebackShareStatus"},
    {"ChargebackShare", "22 01 0c", "proto: ChargebackShareStatus: wiretype end group for non-group"},
    {"ChargebackShare", "18 00", "proto: wrong wireType = 0 for field ChargebackShareSpec"},
    {"ChargebackShareSpec", "22 00", "proto: wrong wireType = 2 for field ShareType"},
    {"ChargebackShareSpec", "0a 00", "proto: wrong wireType = 2 for field ShareUnallocatedCost"},
    {"ChargebackShareSpec", "1a 00", "proto: wrong wireType = 2 for field ShareControlPlaneCost"},
    {"ChargebackPolicyLabels", "08 00", "proto: wrong wireType = 0 for field Key"},
    {"ChargebackCommonServicesPolicySpec", "00", "proto: ChargebackCommonServicesPolicySpec: illegal tag 0 (wire type 0)"},
    {"ChargebackCommonServicesPolicySpec", "0a 00", "proto: wrong wireType = 2 for field SelectionType"},
    {"ChargebackCommonServicesPolicySpec", "20 00", "proto: wrong wireType = 0 for field ClusterLabels"},
    {"ChargebackCommonServicesPolicySpec", "30 00", "proto: wrong wireType = 0 for field CommonServicesNamespaceLabels"},
    {"ChargebackCommonServicesPolicySpec", "22 02 10 00", "proto: wrong wireType = 0 for field Value"},
    {"ChargebackCommonServicesPolicy", "18 00", "proto: wrong wireType = 0 for field ChargebackCommonServicesPolicySpec"},
    {"ChargebackCommonServicesPolicyList", "08 00", "proto: wrong wireType = 0 for field TovikTypeMeta"},
};

// An error inside a nested record surfaces unchanged, without the holder's name: `22 01 0c` read
// as a ChargebackShare names ChargebackShareStatus, and a bad tag in a start date names Timestamp.
// Time points are range-checked while reading, with the lower bound included and the upper one
// excluded. Second -62135596800 reads back in kCases and -62135596801 fails here; 253402300799
// reads and 253402300800 fails, although its text says "after 10000-01-01". Nanos stop at
// 999999999, so exactly 1000000000 is refused. In `12 03 08 01` the length promises three bytes
// and two remain, which gives the unexpected EOF.
TEST(ChargebackBinary, ErrorTexts) { by_name::ExpectErrorCases(kErrors); }

}  // namespace chargeback_binary_test
}  // namespace tkctl::types::config

#undef CB_META
#undef CB_EMPTY_KIND

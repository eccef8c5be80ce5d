// The archives of the snapshot reader's tests, shared with its fuzz seeds: metadata documents
// the reader refuses and archives it refuses under small limits, each with its error.
#pragma once

#include <string>
#include <vector>

#include "pkg/archive/archive.h"
#include "pkg/archive/zip_testing.h"

namespace tkctl::archive::testing {

// A metadata document that is valid JSON but has a value of the wrong type, and the whole error
// text expected for it.
struct MetadataError {
  const char* meta;  // the "metadata.json" member beside a member "a"
  const char* want;
};

// The key "orginal" is spelled as the format has it, so correcting it would make these cases test
// an unknown key. 9223372036854775808 is one more than the largest int64. The fuzz seeds are
// numbered by position, so inserting a case in the middle renames the later ones.
inline constexpr MetadataError kMetadataErrors[] = {
    {R"({"files":[{"name":"a","orginal":"3"}]})",
     "json: cannot unmarshal string into Go struct field File.files.orginal of type int64"},
    {R"({"files":[{"name":"a","orginal":1.5}]})",
     "json: cannot unmarshal number 1.5 into Go struct field File.files.orginal of type int64"},
    {R"({"files":[{"name":"a","orginal":9223372036854775808}]})",
     "json: cannot unmarshal number 9223372036854775808 into Go struct field File.files.orginal of type int64"},
    {R"({"files":{"name":"a"}})", "json: cannot unmarshal object into Go struct field Metadata.files of type []archive.File"},
    {R"({"files":["a"]})", "json: cannot unmarshal string into Go struct field Metadata.files of type archive.File"},
    {R"({"version":2})", "json: cannot unmarshal number 2 into Go struct field Metadata.version of type string"},
    {R"([])", "json: cannot unmarshal array into Go struct field Metadata of type archive.Metadata"},
};

// The limits the hostile archives are refused under.
inline constexpr Limits kSmallLimits{3, 1000};

// The label appears in test failures and, with spaces turned into underscores, in the fuzz seed's
// name, so keep it unique. The bytes are a std::string because they can contain NULs.
struct HostileArchive {
  const char* what;
  std::string bytes;
  const char* want;
};

inline std::vector<HostileArchive> HostileArchives() {
  // The base for the damaged archives. Cutting five bytes off the end breaks the end record. A
  // local header is 30 bytes long, so dropping bytes 30 to 39 removes the member's name and shifts
  // everything behind it.
  std::string good = Zip({{"a.yaml", "kind: A\n"}});
  std::string bomb_data(200000, '\0');
  // The expected errors rely on kSmallLimits, 3 members and 1000 bytes. Two members of 600 bytes
  // each fit alone but make 1200 together. The member that inflates beyond its size declares
  // exactly 1000, so the limit lets it through and the false size is what gets caught.
  std::vector<HostileArchive> cases = {
      {"not a zip", "PK\x03\x04 this is no archive", "zip: not a valid zip file"},
      {"nothing", "", "zip: not a valid zip file"},
      {"cut short", good.substr(0, good.size() - 5), "zip: not a valid zip file"},
      {"data cut out", good.substr(0, 30) + good.substr(40), "zip: not a valid zip file"},
      {"absolute", Zip({{"/etc/passwd", "x"}}), "zip: insecure file path"},
      {"backslash absolute", Zip({{"\\windows\\x", "x"}}), "zip: insecure file path"},
      {"drive", Zip({{"C:x", "x"}}), "zip: insecure file path"},
      {"parent", Zip({{"../x", "x"}}), "zip: insecure file path"},
      {"inner parent", Zip({{"a/../../x", "x"}}), "zip: insecure file path"},
      {"backslash parent", Zip({{"a\\..\\..\\x", "x"}}), "zip: insecure file path"},
      {"bare parent", Zip({{"..", "x"}}), "zip: insecure file path"},
      {"nul in name", Zip({{std::string("a\0b", 3), "x"}}), "zip: insecure file path"},
      {"method", Zip({{"a", "x", 0, {}, {}, 12}}), "zip: unsupported compression algorithm"},
      {"encrypted", Zip({{"a", "x", 0, {}, {}, {}, 1}}), "zip: encrypted members are not supported"},
      {"checksum", Zip({{"a", "data", 8, {}, 12345u}}), "zip: checksum error"},
      {"inflates beyond its size", Zip({{"a", bomb_data, 8, 1000u}}), "zip: not a valid zip file"},
      {"inflates short of its size", Zip({{"a", "abc", 8, 4u}}), "zip: not a valid zip file"},
      {"stored size lies", Zip({{"a", "abc", 0, 2u}}), "zip: not a valid zip file"},
      {"deflate data is garbage", Zip({{"a", "\xff\xff\xff\xff", 0, 100u, {}, 8}}), "zip: not a valid zip file"},
      {"too many members", Zip({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}}), "zip: more than 3 members"},
      {"inflated total", Zip({{"a", std::string(600, 'x')}, {"b", std::string(600, 'y')}}),
       "zip: members inflate to more than 1000 bytes"},
      {"declared size", Zip({{"a", bomb_data}}), "zip: members inflate to more than 1000 bytes"},
  };
  // Zip64 markers and a directory that claims more than it holds.
  std::string zip64 = good;
  // The end record is the last 22 bytes when no comment follows it. Offsets 12 and 11 from the end
  // are the total member count, where 0xffff marks zip64, and offsets 10 and 9 are the low half of
  // the directory size.
  zip64[zip64.size() - 12] = zip64[zip64.size() - 11] = zip64[zip64.size() - 10] = zip64[zip64.size() - 9] = '\xff';
  cases.push_back({"zip64", zip64, "zip: zip64 archives are not supported"});
  std::string claims = good;
  // This is the third byte of the little-endian directory size, so the archive of a few dozen
  // bytes claims at least 0x7f0000, or 8323072, bytes.
  claims[claims.size() - 8] = '\x7f';  // directory size far past the end
  cases.push_back({"directory size", claims, "zip: not a valid zip file"});
  return cases;
}

}  // namespace tkctl::archive::testing

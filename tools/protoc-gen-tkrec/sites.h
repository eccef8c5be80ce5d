// The places below a kind's record that its schema marks: the artifact operations' candidate
// files (the kind option `artifact`), the secret-bearing fields (the field options
// `secret_site` and, for a secret the data decides, `secret_when`) and the sealed-secret file
// of its spec (the field option `sealed`). They are
// printed as constants of the kind's record (record::FieldSite rows), which the hub's kind
// parts walk over the record tables.
#pragma once

#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

namespace tkrec {

struct Site {
  std::vector<int> numbers;  // field numbers from the kind's record down
  std::string text;          // the secret path (secret sites)
  int setting = 0;           // the artifact members (artifact sites)
};

// The artifact sites of a kind record, one per `artifact` path, in order. False with *error for
// a path that names no field or does not end at a record field.
bool ArtifactSites(const google::protobuf::Descriptor* kind, std::vector<Site>* out, std::string* error);

// Every text field marked `secret_site` that the record reaches through its record fields,
// depth first in declaration order (a record already on the way is not entered again). False
// with *error for a marked field that is not text, or a path deeper than a site holds.
bool SecretSites(const google::protobuf::Descriptor* kind, std::vector<Site>* out, std::string* error);

// A text field marked `secret_when` that the record reaches through its record fields: the
// field numbers and `secret_path` segments on the way ("{<name>}" made "{<number>}"), and each
// test as the field numbers from the text's record and the text it must equal (`has_equals`
// false: a bool that must be true).
struct WhenSite {
  std::vector<int> numbers;
  std::vector<std::string> segments;
  struct Test {
    std::vector<int> numbers;
    bool has_equals = false;
    std::string equals;
  };
  std::vector<Test> tests;
};

// Every text field marked `secret_when` that the record reaches, depth first in declaration
// order (a record already on the way is not entered again). False with *error for a marked
// field that is not a single text, a test that does not lead through single record fields to
// a single text (with `equals`) or bool (without), more tests or a deeper path than a site
// holds, or a segment naming a field that is not a single text of the record entered.
bool WhenSites(const google::protobuf::Descriptor* kind, std::vector<WhenSite>* out, std::string* error);

// Static constants of the record struct: `static constexpr ::tkctl::record::WhenSite <name>[]`.
std::string WhenSiteConstant(const std::string& name, const std::vector<WhenSite>& sites);

// The field of the kind's `spec` record marked `sealed`, or null. False with *error when the
// marked field is not the File record `secret` (the sealed-secret operations' member).
bool SealedField(const google::protobuf::Descriptor* kind, const google::protobuf::FieldDescriptor** out,
                 std::string* error);

// Static constants of the record struct: `static constexpr ::tkctl::record::FieldSite <name>[]`.
std::string SiteConstant(const std::string& name, const std::vector<Site>& sites);

}  // namespace tkrec

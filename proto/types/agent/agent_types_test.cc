// The pipeline agent's types against protoc (a filled sample of every record of both schema
// files, their registered descriptors) and the bytes, texts and JSON they fix: times always
// written, present empty chunks, error texts with the records' short names, enumeration text
// forms, and the bootstrap messages registered under "infracmd.proto" in the name-table registry
// only.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/agent/infracmd.rec.h"
#include "proto/types/agent/pipeline_agent.rec.h"

namespace tkctl::types::agent {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace agent_types_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

// Both lists follow declaration order in their schema files; these records are expected in both
// registries, those of the next list in one.
const record::MessageTable* const kAgentRecords[] = {
    &GitRevisionMetadata::kTable, &GitManifest::kTable, &HelmEntry::kTable, &HelmVersion::kTable};
const record::MessageTable* const kBootstrapRecords[] = {
    &InfraBootstrapRequest::kTable, &InfraBootstrapResponse::kTable, &FileNameRequest::kTable,
    &FileChunksResponse::kTable};

// Field 2 holding the zero time: tag 12, length 0b (11), then a Timestamp whose tag 08 is followed
// by a ten-byte varint. The varint is -62135596800, the seconds from 1970 back to the start of
// year 1. No nanos follow, as they are zero.
constexpr const char* kZeroTimeField2 = "12 0b 08 80 92 b8 c3 98 fe ff ff ff 01";

TEST(AgentTypes, SchemaFilesAgreeWithProtoc) {
  tu::ExpectEveryRecordAgreesWithProtoc(kAgentRecords, "types/agent/pipeline_agent.proto");
  tu::ExpectEveryRecordAgreesWithProtoc(kBootstrapRecords, "types/agent/infracmd.proto");
  // The last two arguments differ on purpose: the schema lies under types/agent, but its
  // descriptor is registered under the bare file name.
  tu::ExpectRegisteredDescriptorIsProtocs(*GitManifest::kTable.file(), "types/agent/pipeline_agent.proto",
                                          "pipeline_agent.proto");
  tu::ExpectRegisteredDescriptorIsProtocs(*FileNameRequest::kTable.file(), "types/agent/infracmd.proto",
                                          "infracmd.proto");
}

TEST(AgentTypes, Registration) {
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto* t : kAgentRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    EXPECT_EQ(record::FindEnum("corvane.pipeline_agent.types.v2.ManifestContentType", reg), &ManifestContentType_table);
    EXPECT_NE(record::FindFile("pipeline_agent.proto", reg), nullptr);
  }
  // The bootstrap messages: the name-table registry only.
  for (const auto* t : kBootstrapRecords) {
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kNameTable), t) << t->full_name();
    // The miss is part of the contract: a lookup through the descriptor registry must not find
    // these messages.
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr) << t->full_name();
  }
  EXPECT_STREQ(FileChunksResponse::kTable.full_name(), "corvane.pipeline_agent.types.v2.FileChunksResponse");
  // The path holds the zero-based position of the message in its file, so 3 is the fourth message.
  EXPECT_EQ(FileChunksResponse{}.Descriptor().path[0], 3);
  EXPECT_EQ(HelmVersion{}.Descriptor().path[0], 3);
  EXPECT_EQ(GitRevisionMetadata::XXX_MessageName(), "corvane.pipeline_agent.types.v2.GitRevisionMetadata");
}

TEST(AgentTypes, BytesTheRecordsFix) {
  HelmEntry entry;
  // One default version is enough to show the nesting: its 13 bytes (0d) are the tag, the length
  // and the 11 bytes of the zero time.
  entry.versions.resize(1);
  GitManifest archive;
  archive.type = ManifestContentType::Archive;
  GitRevisionMetadata tags;
  // The empty middle tag has to be written as "1a 00"; leaving it out would turn three list
  // elements into two.
  tags.tags = {"a", "", "c"};
  InfraBootstrapResponse failure;
  failure.failure_reason = "no";
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty helm version", tu::MarshalHex(HelmVersion{}), kZeroTimeField2},
      {"empty revision metadata", tu::MarshalHex(GitRevisionMetadata{}), kZeroTimeField2},
      {"entry with an empty version", tu::MarshalHex(entry), std::string("12 0d ") + kZeroTimeField2},
      {"empty helm entry", tu::MarshalHex(HelmEntry{}), ""},
      {"archive", tu::MarshalHex(archive), "10 01"},
      {"three tags, the middle empty", tu::MarshalHex(tags), std::string(kZeroTimeField2) + " 1a 01 61 1a 00 1a 01 63"},
      {"empty bootstrap request", tu::MarshalHex(InfraBootstrapRequest{}), ""},
      {"only a failure reason", tu::MarshalHex(failure), "1a 02 6e 6f"},
  };
  // The expected text goes through Unhex and Hex so that both sides have the same spacing.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  HelmVersion back;
  // Starts from another time, so that IsZero below can only hold if decoding replaced the value.
  back.created = record::Time::Unix(9);
  ASSERT_TRUE(back.Unmarshal(Unhex(kZeroTimeField2)));
  EXPECT_TRUE(back.created.IsZero());
  EXPECT_EQ(*GitRevisionMetadata{}.MarshalJSON(), R"({"date":"0001-01-01T00:00:00Z"})");
  EXPECT_EQ(*failure.MarshalJSON(), R"({"failure_reason":"no"})");
  // A present but empty chunk encodes to nothing and is left out of JSON; the last chunk wins.
  FileChunksResponse chunk;
  // Filled beforehand, so the empty text must come from the decoded field "0a 00" and not from the
  // default.
  chunk.chunk = "a longer chunk";
  ASSERT_TRUE(chunk.Unmarshal(Unhex("0a 00")));
  EXPECT_EQ(chunk.chunk, "");
  EXPECT_EQ(tu::MarshalHex(chunk), "");
  EXPECT_EQ(*chunk.MarshalJSON(), "{}");
  // Two occurrences of field 1, "A" and then "B": the second replaces the first and isn't appended
  // to it.
  ASSERT_TRUE(chunk.Unmarshal(Unhex("0a 01 41 0a 01 42")));
  EXPECT_EQ(chunk.chunk, "B");
  // An undeclared field is decoded past and dropped.
  InfraBootstrapRequest req;
  // Fields 1, 4 and 3 in that order. Field 4 ("22 01 78") is the undeclared one, and encoding
  // again yields fields 1 and 3 only.
  ASSERT_TRUE(req.Unmarshal(Unhex("0a 01 63 22 01 78 1a 01 64")));
  EXPECT_EQ(tu::MarshalHex(req), "0a 01 63 1a 01 64");
  // Decoding twice into one record doubles its lists and keeps its scalars.
  GitRevisionMetadata twice;
  std::string once = Unhex("0a 01 61 1a 01 74");
  ASSERT_TRUE(twice.Unmarshal(once));
  // Unmarshal merges into the record without clearing it first. A caller that reuses a record has
  // to reset it, or lists grow: one tag decoded twice gives two.
  ASSERT_TRUE(twice.Unmarshal(once));
  EXPECT_EQ(twice.tags.size(), 2u);
  EXPECT_EQ(twice.author, "a");
  // A date outside the Timestamp range cannot be written.
  GitRevisionMetadata early;
  // One second before the earliest allowed time; Marshal reports an error and returns no bytes.
  early.date = record::Time::Unix(record::kMinSeconds - 1);
  EXPECT_FALSE(early.Marshal());
}

// Fixes the exact error texts, which callers may see, and the lenient way in which the enumeration
// is read from JSON.
TEST(AgentTypes, DecodingErrorsAndEnumerationForms) {
  struct Case {
    // Holds the error text, or "no error" if the bytes decode. The last case does: groups 3 and 4,
    // one nested in the other ("1b 23 24 1c"), are skipped as a whole before field 1 is read.
    std::string got;
    // The tag bytes explain the texts: 38 is field 7 with wire type 0, and 3e is field 7 with wire
    // type 6. Nine ff bytes are an unfinished varint, hence the unexpected end, while a tenth
    // makes it overflow.
    const char* want;
  } cases[] = {
      {tu::UnmarshalError<GitManifest>("00"), "proto: GitManifest: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<GitManifest>("0c"), "proto: GitManifest: wiretype end group for non-group"},
      {tu::UnmarshalError<GitRevisionMetadata>("38 00"), "proto: wrong wireType = 0 for field Commitor"},
      {tu::UnmarshalError<GitRevisionMetadata>("10 00"), "proto: wrong wireType = 0 for field Date"},
      {tu::UnmarshalError<HelmEntry>("12 01"), "unexpected EOF"},
      {tu::UnmarshalError<HelmVersion>("ff ff ff ff ff ff ff ff ff ff"), "proto: integer overflow"},
      {tu::UnmarshalError<HelmVersion>("ff ff ff ff ff ff ff ff ff"), "unexpected EOF"},
      {tu::UnmarshalError<HelmVersion>("3e"), "proto: illegal wireType 6"},
      {tu::UnmarshalError<HelmVersion>("12 06 10 80 94 eb dc 03"),
       "timestamp: &Timestamp{Seconds:0, Nanos:1000000000}: nanos not in range [0, 1e9)"},
      {tu::UnmarshalError<FileNameRequest>("08 00"), "proto: wrong wireType = 0 for field FileName"},
      {tu::UnmarshalError<InfraBootstrapRequest>("02"), "proto: InfraBootstrapRequest: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<InfraBootstrapResponse>("18 00"), "proto: wrong wireType = 0 for field FailureReason"},
      {tu::UnmarshalError<FileChunksResponse>("0c"), "proto: FileChunksResponse: wiretype end group for non-group"},
      {tu::UnmarshalError<GitManifest>("1b 23 24 1c 0a 01 41"), "no error"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  GitManifest seven;
  // A number without a name is written to JSON as a quoted decimal, but the first input below
  // shows that "7" isn't read back as 7.
  seven.type = static_cast<ManifestContentType>(7);
  EXPECT_EQ(*seven.MarshalJSON(), R"({"type":"7"})");
  for (const char* in : {R"({"type":"7"})", R"({"type":null})", R"({"type":"archive"})", R"({"type":1})"}) {
    GitManifest m;
    // Preset to Archive, so the result File shows that each input overwrote the value. Unknown
    // text, null, a name in the wrong case and a bare number are all accepted without an error,
    // even 1.
    m.type = ManifestContentType::Archive;
    ASSERT_TRUE(m.UnmarshalJSON(in)) << in;
    EXPECT_EQ(m.type, ManifestContentType::File) << in;
  }
  GitManifest a;
  // The name is accepted only in its exact spelling; "archive" above gave File.
  ASSERT_TRUE(a.UnmarshalJSON(R"({"type":"Archive"})"));
  EXPECT_EQ(a.type, ManifestContentType::Archive);
  // A value without a name prints as its decimal number, with the sign kept.
  EXPECT_EQ(String(static_cast<ManifestContentType>(-2)), "-2");
}

}  // namespace agent_types_test
}  // namespace tkctl::types::agent

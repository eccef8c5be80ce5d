// The pipeline agent's service files against protoc (a filled sample of every record of each
// file, the registered descriptors), their registration (the service file takes the name
// "infracmd.proto", the health enumeration registers as HealthCheckResponse_ServingStatus) and
// the bytes, texts and JSON their Parts fix: environment map entries, plain 64-bit positions,
// field-less replies, numeric health status, always-written path lists.
#include <gtest/gtest.h>

#include <string>

#include "pkg/services/common/ids.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/rpc/agent/agent_infra_provisioner.rec.h"
#include "proto/rpc/agent/agent_metrics.rec.h"
#include "proto/rpc/agent/agent_repository.rec.h"
#include "proto/rpc/agent/health.rec.h"

namespace tkctl::rpc::agent {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace agent_rpc_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;

// Each file's records in index order.
const record::MessageTable* const kRepository[] = {
    &GetGitRevisionMetadataRequest::kTable, &GetGitRevisionMetadataResponse::kTable,
    &GetGitManifestsRequest::kTable, &GetGitManifestsResponse::kTable, &GitPathManifest::kTable,
    &GitPathRevisionMetadata::kTable, &GetHelmChartRequest::kTable, &GetHelmChartResponse::kTable,
    &GetHelmChartEntryRequest::kTable, &GetHelmChartEntryResponse::kTable, &GetHelmRepoIndexRequest::kTable,
    &GetHelmRepoIndexResponse::kTable, &GetHelmChartFilesRequest::kTable, &GetHelmChartFilesResponse::kTable,
    &GetHelmRepoEntriesRequest::kTable, &GetHelmRepoEntriesResponse::kTable,
    &GetHelmChartLatestVersionRequest::kTable, &PathMeta::kTable, &GetGitManifestStreamRequest::kTable,
    &GetHelmChartStreamRequest::kTable, &GetGitRepoSnapshotRequest::kTable, &Filter::kTable,
    &GetGitRepoSnapshotFilterRequest::kTable, &GetGitRepoSnapshotFilterResponse::kTable,
    &GetGitRepoSnapshotDifferenceRequest::kTable, &ResourceInfo::kTable,
    &GetGitRepoSnapshotDifferenceResponse::kTable, &ChunkedResponse::kTable, &UserInfo::kTable,
    &CommitToGitRepoRequestChunk::kTable, &CommitToGitRepoResponse::kTable, &AcquireGitRepoLockRequest::kTable,
    &ReleaseGitRepoLockRequest::kTable, &GetGitCommitFileNamesRequest::kTable,
    &GetGitCommitFileNamesResponse::kTable, &RunCommandInRepoRequest::kTable, &RunCommandInRepoResponse::kTable,
};
// Position matters: SchemaFilesAgreeWithProtoc compares a record's place in this list with
// path()[0]. A new message goes in at its index in the proto file; put elsewhere, it shifts the
// ones after it and they fail too. The nested EnvEntry has no top-level index, so it is left out
// here and looked up by name in Registration.
const record::MessageTable* const kProvisioner[] = {
    &LoadTerraformChunkedPayload::kTable, &LoadTerraformResponse::kTable, &StartTerraformJobRequest::kTable,
    &StartTerraformJobResponse::kTable, &CheckTerraformJobRequest::kTable, &CheckTerraformJobResponse::kTable,
    &AbortTerraformJobRequest::kTable, &AbortTerraformJobResponse::kTable, &CleanupTerraformRequest::kTable,
    &CleanupTerraformResponse::kTable,
};
const record::MessageTable* const kMetrics[] = {&RunningJobsCountRequest::kTable, &RunningJobsCountResponse::kTable};
// Kept apart from the other lists in Registration as well, because these records are expected in
// one registry and absent from the other.
const record::MessageTable* const kHealth[] = {
    &HealthCheckRequest::kTable, &HealthCheckResponse::kTable,
    &RunningVersionRequest::kTable, &RunningVersionResponse::kTable};

// Searches by source path rather than registered name, since two files register as
// "infracmd.proto" and only the path tells them apart. Returns nullptr when no file has the path.
const record::FileTable* FileAt(std::string_view path) {
  for (const auto* f : record::Files())
    if (path == f->proto_path) return f;
  return nullptr;
}

TEST(AgentRpc, SchemaFilesAgreeWithProtoc) {
  struct File {
    std::span<const record::MessageTable* const> records;
    const char* path;
    // The name the file registers under, which here is the path without its directory.
    const char* registered;
  } files[] = {
      {kRepository, "rpc/agent/agent_repository.proto", "agent_repository.proto"},
      {kProvisioner, "rpc/agent/agent_infra_provisioner.proto", "agent_infra_provisioner.proto"},
      {kMetrics, "rpc/agent/agent_metrics.proto", "agent_metrics.proto"},
      {kHealth, "rpc/agent/health.proto", "health.proto"},
      {{}, "rpc/agent/infracmd.proto", "infracmd.proto"},
  };
  // The infracmd entry has an empty record list, so for it the inner loop does nothing and the
  // file's descriptor is what gets compared.
  for (const auto& f : files) {
    tu::ExpectEveryRecordAgreesWithProtoc(f.records, f.path);
    const auto* table = FileAt(f.path);
    // Must stop the test here, as the next call dereferences the table.
    ASSERT_NE(table, nullptr) << f.path;
    tu::ExpectRegisteredDescriptorIsProtocs(*table, f.path, f.registered);
    for (size_t i = 0; i < f.records.size(); ++i) {
      EXPECT_EQ(f.records[i]->file(), table);
      // path()[0] is the message's index among the file's top-level messages:
      // RunningJobsCountResponse, second in kMetrics, must give 1.
      EXPECT_EQ(f.records[i]->path()[0], static_cast<int32_t>(i)) << f.records[i]->full_name();
    }
  }
}

TEST(AgentRpc, Registration) {
  // Both "infracmd.proto" files register; the service file, later, keeps the name.
  const auto* infracmd = record::FindFile("infracmd.proto");
  ASSERT_NE(infracmd, nullptr);
  EXPECT_STREQ(infracmd->proto_path, "rpc/agent/infracmd.proto");
  EXPECT_EQ(infracmd->message_count, 0);
  // The file that lost the name is still listed and can be reached by its path.
  EXPECT_NE(FileAt("types/agent/infracmd.proto"), nullptr);
  EXPECT_EQ(record::FindFile("infracmd.proto", record::Registry::kDescriptor), nullptr);
  // The health file, its enumeration and messages: the name-table registry only.
  const auto* serving = record::FindEnum("grpc.health.v1.HealthCheckResponse_ServingStatus");
  // Compares addresses, so the lookup must return the generated table itself and not an equal
  // copy. Being fatal, it also guards the reads of serving below.
  ASSERT_EQ(serving, &HealthCheckResponse_ServingStatus_table);
  // The path leads from the outer message to the enumeration: 1 is HealthCheckResponse, second in
  // kHealth, and 0 is the first enumeration inside it.
  EXPECT_EQ(serving->path_len, 2);
  EXPECT_EQ(serving->path[0], 1);
  EXPECT_EQ(serving->path[1], 0);
  EXPECT_EQ(record::FindEnum("grpc.health.v1.HealthCheckResponse_ServingStatus", record::Registry::kDescriptor), nullptr);
  for (const auto* t : kHealth) {
    EXPECT_EQ(record::FindMessage(t->full_name()), t);
    EXPECT_EQ(record::FindMessage(t->full_name(), record::Registry::kDescriptor), nullptr);
  }
  EXPECT_STREQ(HealthCheckRequest::kTable.full_name(), "grpc.health.v1.HealthCheckRequest");
  // The others: both registries, the environment's map entry too.
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto& list : {std::span<const record::MessageTable* const>(kRepository),
                             std::span<const record::MessageTable* const>(kProvisioner),
                             std::span<const record::MessageTable* const>(kMetrics)})
      for (const auto* t : list) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    // A map field is carried as a repeated nested message, here EnvEntry. It is in none of the
    // lists above, so only this lookup covers its registration.
    EXPECT_NE(record::FindMessage("corvane.pipeline_agent.types.v2.StartTerraformJobRequest.EnvEntry", reg), nullptr);
  }
  EXPECT_EQ(RunningJobsCountResponse::XXX_MessageName(), "corvane.pipeline_agent.types.v2.RunningJobsCountResponse");
}

TEST(AgentRpc, ProvisionerBytes) {
  StartTerraformJobRequest one, empty_pair, args;
  // Written as tag 1a (field 3, length-delimited: 3 * 8 + 2), length 6, then the entry: key 0a 01
  // 41 and value 12 01 62.
  one.env["A"] = "b";
  // Map entries write key and value even when both are empty, so the entry body is 0a 00 12 00 and
  // not zero bytes long.
  empty_pair.env[""] = "";
  // An empty element of a repeated field still counts and is written as 12 00; dropping it would
  // shift the arguments after it.
  args.commandArgs = {"", "plan"};
  CheckTerraformJobRequest back_pos;
  // A plain varint extends the sign to 64 bits, so -1 takes ten bytes after the tag: nine ff and a
  // final 01. A zigzag field would write a single 01.
  back_pos.logPos = -1;
  CheckTerraformJobResponse done;
  done.done = true;
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"one pair", tu::MarshalHex(one), "1a 06 0a 01 41 12 01 62"},
      {"empty pair", tu::MarshalHex(empty_pair), "1a 04 0a 00 12 00"},
      {"empty request", tu::MarshalHex(StartTerraformJobRequest{}), ""},
      {"arguments", tu::MarshalHex(args), "12 00 12 04 70 6c 61 6e"},
      {"log position -1", tu::MarshalHex(back_pos), "18 ff ff ff ff ff ff ff ff ff 01"},
      {"done", tu::MarshalHex(done), "08 01"},
      {"not done", tu::MarshalHex(CheckTerraformJobResponse{}), ""},
      {"empty reply", tu::MarshalHex(AbortTerraformJobResponse{}), ""},
  };
  // The expected text goes through Unhex and Hex so that both sides have the same hex layout,
  // whatever the spacing in the table.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;
  // Two bytes of tag and length plus the six-byte entry; it must match what Marshal writes.
  EXPECT_EQ(one.Size(), 8u);

  // Entries as other writers may send them. A missing key or value reads as empty, an unknown
  // field inside the entry (18 05) is skipped, and when the key comes twice ("X", then "A") the
  // last one wins.
  struct Entry {
    const char* in;
    const char* name;
    const char* value;
  } entries[] = {
      {"1a 04 0a 00 12 00", "", ""},
      {"1a 03 12 01 62", "", "b"},
      {"1a 03 0a 01 41", "A", ""},
      {"1a 00", "", ""},
      {"1a 08 0a 01 41 18 05 12 01 62", "A", "b"},
      {"1a 06 0a 01 58 0a 01 41", "A", ""},
  };
  for (const auto& e : entries) {
    StartTerraformJobRequest r;
    ASSERT_TRUE(r.Unmarshal(Unhex(e.in))) << e.in;
    // Fatal because begin() is dereferenced next; it also shows that even the entry with no bytes,
    // 1a 00, adds a pair.
    ASSERT_EQ(r.env.size(), 1u) << e.in;
    EXPECT_EQ(r.env.begin()->first, e.name) << e.in;
    EXPECT_EQ(r.env.begin()->second, e.value) << e.in;
  }
  // Two entries with the same key "A", values "1" and "2": the later one replaces the earlier.
  StartTerraformJobRequest twice;
  ASSERT_TRUE(twice.Unmarshal(Unhex("1a 06 0a 01 41 12 01 31 1a 06 0a 01 41 12 01 32")));
  EXPECT_EQ(twice.env.at("A"), "2");
  StartTerraformJobRequest list;
  ASSERT_TRUE(list.Unmarshal(Unhex("12 00 12 04 70 6c 61 6e")));
  EXPECT_EQ(list.commandArgs, (std::vector<std::string>{"", "plan"}));
  // Any non-zero varint reads as true, not just 1.
  CheckTerraformJobResponse two;
  ASSERT_TRUE(two.Unmarshal(Unhex("08 02")));
  EXPECT_TRUE(two.done);
  // Unknown fields are accepted but not kept, so writing the record again gives no bytes.
  AbortTerraformJobResponse keeps_nothing;
  ASSERT_TRUE(keeps_nothing.Unmarshal(Unhex("08 01 0a 00")));
  EXPECT_EQ(tu::MarshalHex(keeps_nothing), "");
  EXPECT_EQ(*one.MarshalJSON(), R"({"env":{"A":"b"}})");
}

TEST(AgentRpc, HealthMetricsAndRepositoryMessages) {
  HealthCheckResponse serving;
  serving.status = HealthCheckResponse_ServingStatus::SERVING;
  RunningJobsCountResponse count1, count_neg;
  count1.count = 1;
  count_neg.count = -1;
  GitPathManifest empty_manifest;
  // Makes the nested message present without setting anything in it. Presence alone is written, as
  // tag 12 and length 0.
  empty_manifest.mainfest.emplace();
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"serving", tu::MarshalHex(serving), "08 01"},
      {"unknown", tu::MarshalHex(HealthCheckResponse{}), ""},
      {"count 1", tu::MarshalHex(count1), "08 01"},
      {"count -1", tu::MarshalHex(count_neg), "08 ff ff ff ff ff ff ff ff ff 01"},
      {"count 0", tu::MarshalHex(RunningJobsCountResponse{}), ""},
      {"present empty manifest", tu::MarshalHex(empty_manifest), "12 00"},
      {"empty path entry", tu::MarshalHex([] {
         GetGitManifestStreamRequest r;
         // One default element, which must still be written as an entry of length 0.
         r.paths.resize(1);
         return r;
       }()),
       "22 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;
  EXPECT_EQ(*serving.MarshalJSON(), R"({"status":1})");
  EXPECT_EQ(*HealthCheckResponse{}.MarshalJSON(), "{}");
  EXPECT_EQ(*RunningJobsCountResponse{}.MarshalJSON(), "{}");
  // Unlike the fields above, which are left out at their defaults, paths is written even when
  // unset, as null.
  EXPECT_EQ(*GetGitManifestStreamRequest{}.MarshalJSON(), R"({"paths":null})");
  ChunkedResponse chunk;
  chunk.PayloadChunk = "ab";
  // Bytes fields are base64 in JSON: 61 62 becomes "YWI=".
  EXPECT_EQ(*chunk.MarshalJSON(), R"({"PayloadChunk":"YWI="})");
  HealthCheckResponse seven;
  // A number the enumeration does not name is kept as it is, and its text is the number itself.
  ASSERT_TRUE(seven.Unmarshal(Unhex("08 07")));
  EXPECT_EQ(String(seven.status), "7");
  // Decodes into the same record, so the new value must replace the 7. The ten-byte varint is cut
  // to the enumeration's width and gives -1.
  ASSERT_TRUE(seven.Unmarshal(Unhex("08 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(static_cast<int>(seven.status), -1);
  HealthCheckResponse from_json;
  ASSERT_TRUE(from_json.UnmarshalJSON(R"({"status":3})"));
  EXPECT_EQ(from_json.status, HealthCheckResponse_ServingStatus::SERVICE_UNKNOWN);

  // got holds the decoder's message, or "no error". The same 0a 00 fails where field 1 is declared
  // as a varint and is skipped where the record has no field 1. In the "unexpected EOF" case the
  // key claims five bytes while only four are left in the input.
  struct Error {
    std::string got;
    const char* want;
  } errors[] = {
      {tu::UnmarshalError<HealthCheckResponse>("0a 00"), "proto: wrong wireType = 2 for field Status"},
      {tu::UnmarshalError<RunningJobsCountRequest>("0c"), "proto: RunningJobsCountRequest: wiretype end group for non-group"},
      {tu::UnmarshalError<RunningVersionRequest>("0a 00"), "no error"},
      {tu::UnmarshalError<RunningJobsCountRequest>("0a 00"), "no error"},
      {tu::UnmarshalError<RunningVersionRequest>("00"),
       "proto: RunningVersionRequest: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<StartTerraformJobRequest>("18 00"), "proto: wrong wireType = 0 for field Env"},
      {tu::UnmarshalError<StartTerraformJobRequest>("1a 03 0a 05 41 12 01 62"), "unexpected EOF"},
      {tu::UnmarshalError<AbortTerraformJobResponse>("0c"), "proto: AbortTerraformJobResponse: wiretype end group for non-group"},
      {tu::UnmarshalError<AbortTerraformJobResponse>("00"), "proto: AbortTerraformJobResponse: illegal tag 0 (wire type 0)"},
      {tu::UnmarshalError<GitPathManifest>("10 00"), "proto: wrong wireType = 0 for field Mainfest"},
      {tu::UnmarshalError<CommitToGitRepoRequestChunk>("30 00"), "proto: wrong wireType = 0 for field Comitter"},
      {tu::UnmarshalError<GetGitRepoSnapshotFilterResponse>("0c"),
       "proto: GetGitRepoSnapshotFilterResponse: wiretype end group for non-group"},
  };
  for (const auto& e : errors) EXPECT_EQ(e.got, e.want);
}

// A repository's credentials travel in the binary and JSON forms of the agent's requests but
// stay out of their text form.
TEST(AgentRpc, RepositoryCredentialsStayOutOfTheTextForm) {
  GetGitRevisionMetadataRequest req;
  // Each emplace() creates the optional message it is called on, so this line has to run before
  // the get() calls below can reach the same objects.
  req.repo.emplace().spec.credentials.userPass.emplace().password = "repo-pa55";
  req.repo.get()->spec.credentials.userPass.get()->username = "bot";
  EXPECT_NE(req.Marshal()->find("repo-pa55"), std::string::npos);
  EXPECT_NE(req.MarshalJSON()->find("repo-pa55"), std::string::npos);
  // On failure the whole text is printed, to show where the password got in.
  EXPECT_EQ(req.String().find("repo-pa55"), std::string::npos) << req.String();
  // The user name sits beside the password, so finding it proves the text does reach the
  // credentials and leaves out the password alone.
  EXPECT_NE(req.String().find("bot"), std::string::npos);
}

}  // namespace agent_rpc_test
}  // namespace tkctl::rpc::agent

// Operations of the blueprint, override and task-set records beyond their forms (the change
// log's greatest version, task names, the patch value's oneof and JSON form), float members,
// columns, and agreement with protoc on a filled sample of each family.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/config/config_cases_testing.h"
#include "proto/types/config/semver.h"
#include "proto/types/config/util.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace families_ops_test {

using by_name::ColumnsOf;

using record::testutil::Hex;
using record::testutil::Unhex;

// Keeps the given order, so an entry's index in changeLogs is its place in the argument list. The
// GetMaxVersion cases rely on this for their positions.
BlueprintChangeLog LogOf(std::initializer_list<const char*> versions) {
  BlueprintChangeLog log;
  for (const char* v : versions) log.spec.changeLogs.emplace_back().version = v;
  return log;
}

// The search behaves as if it began at 0.0.0 with position -1, and an entry takes over only when
// it is strictly greater. Equal versions therefore keep the first position, and a log whose
// entries do not exceed 0.0.0 gives -1 without an error. A text that does not parse ends the
// search with the greatest version so far: in 1.0.0, latest, 3.0.0 the answer is 1.0.0.
TEST(ConfigFamiliesOps, GetMaxVersion) {
  struct Case {
    // The list does not own its elements. The array behind it lives as long as cases because the
    // rows are brace-initialised in place; a Case returned from a function would be left with a
    // dangling list.
    std::initializer_list<const char*> versions;
    // Index into changeLogs, or -1 when no entry is above 0.0.0.
    int64_t position;
    // In normal form, not as entered: v1.10 gives 1.10.0 and 01.2.3 gives 1.2.3.
    const char* version;
  };
  // Parts compare as numbers, so 1.10 is above 1.9.9, and a pre-release is below its release. The
  // rows that begin with 0.0.1 probe what does not parse: a leading space, a fourth part, a
  // trailing newline, a capital V, an empty pre-release identifier and a number above the int64
  // maximum. The valid 2 that follows in several of them shows that the search has stopped.
  const Case cases[] = {
      {{"1.2.0", "v1.10", "1.9.9"}, 1, "1.10.0"},
      {{"2.0.0", "2.0.0"}, 0, "2.0.0"},
      {{"2.0.0+a", "2.0.0+b"}, 0, "2.0.0+a"},
      {{"1.0.0-beta", "1.0.0"}, 1, "1.0.0"},
      {{"1.0.0", "1.0.0-beta"}, 0, "1.0.0"},
      {{"1.0.0-alpha.2", "1.0.0-alpha.10"}, 1, "1.0.0-alpha.10"},
      {{"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1"},
       6, "1.0.0-rc.1"},
      {{"1.0.0-rc.1", "1.0.0-rc.1.1", "1.0.0-rc.1a"}, 2, "1.0.0-rc.1a"},  // numeric before alphanumeric
      {{"1.0.0-beta.11", "1.0.0-beta.2"}, 0, "1.0.0-beta.11"},
      {{"1.0.0", "latest", "3.0.0"}, 0, "1.0.0"},
      {{""}, -1, "0.0.0"},
      {{"0.0.0"}, -1, "0.0.0"},
      {{"v0"}, -1, "0.0.0"},
      {{"0.0.0-rc"}, -1, "0.0.0"},
      {{"0.0.1", " 1.0.0"}, 0, "0.0.1"},
      {{"0.0.1", "1.0.0.0"}, 0, "0.0.1"},
      {{"0.0.1", "1.0\n"}, 0, "0.0.1"},
      {{"0.0.1", "V1.0.0", "2"}, 0, "0.0.1"},
      {{"0.0.1", "1.0.0-", "2"}, 0, "0.0.1"},
      {{"0.0.1", "1.0.0-a..b", "2"}, 0, "0.0.1"},
      {{"0.0.1", "9223372036854775808.0.0", "2"}, 0, "0.0.1"},
      {{"9223372036854775807.0.0", "2"}, 0, "9223372036854775807.0.0"},
      {{"01.2.3-rc.1+b7"}, 0, "1.2.3-rc.1+b7"},
      {{"v1.2"}, 0, "1.2.0"},
      {{"1-x-y.0"}, 0, "1.0.0-x-y.0"},
  };
  for (const auto& c : cases) {
    auto log = LogOf(c.versions);
    // The last version stands for the row in failure messages. back() needs a non-empty log, so
    // the empty one is tested apart, after the loop.
    SCOPED_TRACE(log.spec.changeLogs.back().version);
    auto got = GetMaxVersion(log);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->position, c.position);
    EXPECT_EQ(got->version, c.version);
  }
  // A log without entries is an error, unlike a log whose entries are all 0.0.0 or less.
  auto none = GetMaxVersion(BlueprintChangeLog{});
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().Text(), "there are no change logs");
}

// Build metadata after the + takes no part in the comparison, which is why 2.0.0+a keeps its
// position against 2.0.0+b above.
TEST(ConfigFamiliesOps, SemVersionsOrderBuildMetadataOut) {
  auto a = ParseSemVersion("1.0.0+zzz");
  auto b = ParseSemVersion("1.0.0+aaa");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(CompareSemVersions(*a, *b), 0);
  // Numeric identifiers compare by value, so 01 and 1 are equal though their texts differ.
  EXPECT_EQ(CompareSemVersions(*ParseSemVersion("1.0.0-01"), *ParseSemVersion("1.0.0-1")), 0);
  // When one pre-release is a prefix of the other, the one with fewer identifiers is lower.
  EXPECT_LT(CompareSemVersions(*ParseSemVersion("1.0.0-alpha"), *ParseSemVersion("1.0.0-alpha.0")), 0);
}

TEST(ConfigFamiliesOps, Registration) {
  // protobuf gives a map field an entry message of its own, nested in the record that holds the
  // map, and it has to be found by that nested name too.
  EXPECT_NE(record::FindMessage("corvane.config.types.v2.DiscoveryConfig.LabelsEntry"), nullptr);
  for (const char* name : {"SnapshotRef", "PatchObjectValue", "TaskSetSnapshotList", "Blueprint"})
    EXPECT_NE(record::FindMessage(std::string("corvane.config.types.v2.") + name), nullptr) << name;
  EXPECT_EQ(record::Describe(SnapshotRef::kTable).path[0], 0);
  EXPECT_EQ(record::Describe(PatchObjectValue::kTable).path[0], 32);
  EXPECT_EQ(record::Describe(TaskSetSnapshotList::kTable).path[0], 66);
}

// The slash is written even when the namespace or both parts are empty, so a name can start with /
// or consist of it alone.
TEST(ConfigFamiliesOps, TaskNames) {
  TaskTemplate task;
  EXPECT_EQ(GetNamespacedName(task), "/");
  task.objectMeta.name = "backup";
  EXPECT_EQ(GetNamespacedName(task), "/backup");
  task.objectMeta.namespace_ = "team-a";
  EXPECT_EQ(GetNamespacedName(task), "team-a/backup");
  TaskSetSnapshot snap;
  // The name comes from the task's own metadata deep in the snapshot's spec, not from the metadata
  // of the snapshot. The underscores in template_ and namespace_ are there because both words are
  // C++ keywords.
  snap.spec.taskSet.spec.template_.objectMeta.namespace_ = "ops";
  snap.spec.taskSet.spec.template_.objectMeta.name = "nightly";
  EXPECT_EQ(GetTaskName(snap), "ops/nightly");
}

// Presence is kept apart from value: 0A 00 sets the text member to an empty text and 11 with eight
// zero bytes sets the number to 0, and both differ from a value with no member set.
TEST(ConfigFamiliesOps, PatchValueStates) {
  PatchObjectValue v;
  EXPECT_EQ(GetTyped(v), PatchValueMember::kNone);
  EXPECT_EQ(record::String(PatchObjectValue::kTable, &v), "");
  ASSERT_TRUE(v.Unmarshal(Unhex("0A 00")).has_value());
  EXPECT_EQ(GetTyped(v), PatchValueMember::kString);
  EXPECT_EQ(record::String(PatchObjectValue::kTable, &v), "string_value:\"\" ");
  v = PatchObjectValue{};
  ASSERT_TRUE(v.Unmarshal(Unhex("11 00 00 00 00 00 00 00 00")).has_value());
  EXPECT_EQ(GetTyped(v), PatchValueMember::kFloat);
  EXPECT_EQ(*v.float_value, 0);
  // Decoding other fields keeps the member set before.
  ASSERT_TRUE(v.Unmarshal(Unhex("18 01")).has_value());
  EXPECT_EQ(GetTyped(v), PatchValueMember::kFloat);
}

// A successful read replaces the member, so reading 5 clears the text x. A failed read leaves the
// value as it was, which the rows with an error check by expecting x still there.
TEST(ConfigFamiliesOps, PatchValueJson) {
  // Each JSON kind read straight into a value that holds the text x.
  struct Case {
    const char* json;
    const char* error;  // null: read as the text or number below
    std::optional<std::string> text;
    std::optional<double> number;
  };
  // A number out of a double's range is no error here: 1e400 becomes infinity and 1e-400 becomes
  // 0. Float members are stricter and refuse 1e39. A bare null fails, although a PatchObject whose
  // value is null reads well and stays unset.
  const Case cases[] = {
      {"true", "invalid patch object value type True", "x", std::nullopt},
      {"false", "invalid patch object value type False", "x", std::nullopt},
      {"null", "invalid patch object value type Null", "x", std::nullopt},
      {R"({"a":1})", "invalid patch object value type JSON", "x", std::nullopt},
      {"[1]", "invalid patch object value type JSON", "x", std::nullopt},
      {R"("5")", nullptr, "5", std::nullopt},
      {R"("a\"\u00e9")", nullptr, "a\"\xc3\xa9", std::nullopt},
      {"5", nullptr, std::nullopt, 5},
      {"-0.1", nullptr, std::nullopt, -0.1},
      {"1e400", nullptr, std::nullopt, HUGE_VAL},
      {"1e-400", nullptr, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    PatchObjectValue v;
    v.string_value = "x";
    auto r = v.UnmarshalJSON(c.json);
    EXPECT_EQ(r.has_value(), c.error == nullptr);
    if (!r) {
      EXPECT_EQ(r.error().Text(), c.error);
    }
    // Comparing the optionals checks presence and content at once, since an empty optional equals
    // only another empty one. Both members are checked so that a number read beside a leftover
    // text would be caught.
    EXPECT_EQ(v.string_value, c.text);
    EXPECT_EQ(v.float_value, c.number);
  }
  // Writing an unset value fails, alone and inside an operation.
  auto unset = PatchObjectValue{}.MarshalJSON();
  ASSERT_FALSE(unset.has_value());
  EXPECT_EQ(unset.error().Text(), "invalid patch object value type");
  PatchObject op;
  // Makes the value present but sets no member in it, which differs from an operation without a
  // value: that one is written without the key.
  op.value.emplace();
  auto doc = op.MarshalJSON();
  ASSERT_FALSE(doc.has_value());
  // Searches for the text inside the message, which leaves room for words that the enclosing
  // record may put around the error.
  EXPECT_NE(doc.error().Text().find("invalid patch object value type"), std::string::npos) << doc.error().Text();
  // NaN and the infinities have no JSON form, though the binary form keeps them.
  for (double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    PatchObjectValue n;
    n.float_value = x;
    EXPECT_FALSE(n.MarshalJSON().has_value());
    // One key byte and the eight bytes of a double.
    EXPECT_EQ(n.Size(), 9u);
  }
}

// The reader gets the bytes that follow a key and moves the view past what it consumes. It has
// four outcomes: a member read; a number that is not a member, which returns false without an
// error; a wrong wire type, which fails before a member is set; and cut-off data, which fails
// after the member was set. Both failures leave the input where it was.
TEST(ConfigFamiliesOps, PatchValueMemberReader) {
  struct Case {
    int32_t number;
    int wire;
    const char* in;
    const char* error;  // null: no error
    // In rows with an error this is not compared with the result. It then tells whether the member
    // is expected to be set, which is what separates the wrong wire type from the cut-off data.
    bool handled;
    size_t left;        // bytes of the input not consumed
  };
  const Case cases[] = {
      {1, 2, "01 61 FF", nullptr, true, 1},
      {2, 1, "00 00 00 00 00 00 F8 3F", nullptr, true, 0},
      {1, 0, "01", "proto: internal error: bad wiretype for oneof", false, 1},
      {2, 2, "01 61", "proto: internal error: bad wiretype for oneof", false, 2},
      {2, 5, "00 00 00 00", "proto: internal error: bad wiretype for oneof", false, 4},
      {3, 2, "01 61", nullptr, false, 2},
      {1, 2, "05 61", "unexpected EOF", true, 2},
      {2, 1, "00 00", "unexpected EOF", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " " + c.in);
    PatchObjectValue v;
    std::string bytes = Unhex(c.in);
    // A view into bytes, which therefore has to stay alive and unchanged until the size is checked
    // below.
    std::string_view data = bytes;
    auto r = ReadPatchValueMember(&v, c.number, c.wire, &data);
    ASSERT_EQ(r.has_value(), c.error == nullptr);
    if (r) {
      EXPECT_EQ(*r, c.handled);
    } else {
      EXPECT_EQ(r.error().Text(), c.error);
    }
    // With 05 61 the length 5 could be read but its text could not; both bytes are left, so a
    // failed read does not move past the length.
    EXPECT_EQ(data.size(), c.left);
    // A member whose read failed is set all the same, at its zero.
    auto want = !c.handled ? PatchValueMember::kNone : c.number == 1 ? PatchValueMember::kString : PatchValueMember::kFloat;
    EXPECT_EQ(GetTyped(v), want);
  }
  PatchObjectValue v;
  std::string text = Unhex("01 61");
  std::string_view data = text;
  ASSERT_TRUE(ReadPatchValueMember(&v, 1, 2, &data).has_value());
  EXPECT_EQ(v.string_value, "a");
}

TEST(ConfigFamiliesOps, FloatMembers) {
  ResourceQuota q;
  record::testutil::Fill(ResourceQuota::kTable, &q);
  // A float takes 4 bytes after its key. Numbers 1 to 15 have a one-byte key and 16 and 17 a
  // two-byte key: 15 * 5 + 2 * 6 = 87.
  EXPECT_EQ(q.Size(), 87u);
  LimitRangeItem item;
  record::testutil::Fill(LimitRangeItem::kTable, &item);
  // Ten members with one-byte keys, at 5 bytes each.
  EXPECT_EQ(item.Size(), 50u);
  // A NaN keeps its sign and payload; negative zero is left out in both forms.
  ResourceQuota nan;
  ASSERT_TRUE(nan.Unmarshal(Unhex("0D 01 00 C0 FF")).has_value());
  uint32_t bits = 0;
  // Copies the bits because a NaN compares unequal even to itself. The input is little-endian, so
  // 01 00 C0 FF becomes 0xFFC00001.
  std::memcpy(&bits, &nan.cpuRequests, 4);
  EXPECT_EQ(bits, 0xFFC00001u);
  EXPECT_FALSE(nan.MarshalJSON().has_value());
  ResourceQuota neg;
  neg.pods = -0.0f;
  // Negative zero compares equal to 0 and so counts as unset, which loses its sign on the way
  // through either form.
  EXPECT_EQ(neg.Size(), 0u);
  EXPECT_EQ(*neg.MarshalJSON(), "{}");
  ResourceQuota inf;
  inf.ephemeralStorageLimits = std::numeric_limits<float>::infinity();
  // 8D 01 is 141 = 17 * 8 + 5, field 17 with four fixed bytes, followed by the bits 0x7F800000 of
  // infinity in little-endian order.
  EXPECT_EQ(Hex(*inf.Marshal()), Hex(Unhex("8D 01 00 00 80 7F")));
  EXPECT_FALSE(inf.MarshalJSON().has_value());
}

TEST(ConfigFamiliesOps, DecodingAppendsAndMerges) {
  SnapshotRef ref;
  ref.dependsOn = {"x"};
  // Unmarshal does not clear the record first, so the decoded y is added after x. A caller that
  // wants just the decoded content has to start from a new record.
  ASSERT_TRUE(ref.Unmarshal(Unhex("52 01 79")).has_value());
  EXPECT_EQ(ref.dependsOn, (std::vector<std::string>{"x", "y"}));
  SnapshotRef named;
  named.name = "a";
  named.revision = 2;
  EXPECT_EQ(record::String(SnapshotRef::kTable, &named), "name:\"a\" revision:2 ");

  TaskSetList list;
  // The first item stays as new on purpose of the size check below: an empty element must be
  // written too, or the positions of the items after it would shift.
  list.items.resize(3);
  list.items[1].metadata.name = "b";
  list.items[2].spec.shareMode = ShareMode::CUSTOM;
  TaskSetList back;
  ASSERT_TRUE(back.Unmarshal(*list.Marshal()).has_value());
  ASSERT_EQ(back.items.size(), 3u);
  EXPECT_EQ(back.items[1].metadata.name, "b");
  EXPECT_EQ(back.items[2].spec.shareMode, ShareMode::CUSTOM);

  // A present, empty snapshot is written whole: its always-present parts make it non-empty.
  TaskSetStatus status;
  status.snapshot.emplace();
  auto bytes = status.Marshal();
  ASSERT_TRUE(bytes.has_value());
  // More than 2 bytes rules out 1A 00, the form of a present record without content.
  ASSERT_GT(bytes->size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>((*bytes)[0]), 0x1A);
  // The length prefix (a varint: the snapshot's templates take more than 127 bytes) counts the
  // rest of the bytes.
  size_t length = 0, prefix_end = 1;
  // Reads the varint seven bits at a time, lowest first, until a byte without the high bit. AC 02,
  // for instance, is 44 + 2 * 128 = 300. Afterwards prefix_end is the index of the first byte of
  // the content.
  for (int shift = 0; prefix_end < bytes->size(); shift += 7) {
    auto b = static_cast<uint8_t>((*bytes)[prefix_end++]);
    length |= static_cast<size_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  EXPECT_EQ(length, bytes->size() - prefix_end);

  // A JSON null among the elements of a list reads as an empty element.
  PlacementSpec spec;
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"clusterLabels":[null,{"key":"k"}]})").has_value());
  ASSERT_EQ(spec.clusterLabels.size(), 2u);
  EXPECT_EQ(spec.clusterLabels[1].key, "k");
}

// Merging: a float member replaces this record's when it compares unequal to 0 (a NaN does,
// a negative zero does not), and a oneof member set in the other record becomes the one set
// member here, its value copied even when 0 or empty.
TEST(ConfigFamiliesOps, Merge) {
  ResourceQuota q, other;
  q.cpuRequests = 2;
  q.pods = 3;
  other.cpuRequests = -0.0f;
  other.pods = std::nanf("");
  record::Merge(ResourceQuota::kTable, &q, &other);
  EXPECT_EQ(q.cpuRequests, 2);
  EXPECT_FALSE(std::signbit(q.cpuRequests));
  EXPECT_TRUE(std::isnan(q.pods));

  PatchObjectValue text, number;
  text.string_value = "a";
  number.float_value = 0;
  // The number is 0, yet it replaces the text, because a member counts as set by its presence and
  // not by its value.
  record::Merge(PatchObjectValue::kTable, &text, &number);
  EXPECT_EQ(GetTyped(text), PatchValueMember::kFloat);
  EXPECT_FALSE(text.string_value.has_value());
  EXPECT_EQ(Hex(*text.Marshal()), Hex(Unhex("11 00 00 00 00 00 00 00 00")));
  PatchObjectValue empty;
  empty.string_value = "";
  // From here on number holds an empty text. The 0 that text received in the merge before is a
  // copy and is not affected, which the last check of this test relies on.
  record::Merge(PatchObjectValue::kTable, &number, &empty);
  EXPECT_EQ(GetTyped(number), PatchValueMember::kString);
  EXPECT_EQ(Hex(*number.Marshal()), Hex(Unhex("0A 00")));
  // Nothing set in the other record: the member stays.
  PatchObjectValue unset;
  record::Merge(PatchObjectValue::kTable, &text, &unset);
  EXPECT_EQ(GetTyped(text), PatchValueMember::kFloat);
}

// Columns are looked up by name. A nested part either stays whole in one column or is spread into
// columns of its own, and the tests for absent names make sure that a part is not stored in both
// ways.
TEST(ConfigFamiliesOps, Columns) {
  // The namespace kind keeps its template whole in `spec`; its status spreads.
  Namespace ns;
  auto cols = ColumnsOf(Namespace::kTable, &ns);
  for (const char* name : {"spec", "publish_pending", "assigned_clusters", "is_dirty", "generated_name", "name"})
    EXPECT_TRUE(cols.count(name)) << name;
  for (const char* name : {"psp_selector", "repoRef", "unmanaged_sync_on_clusters", "status"})
    EXPECT_FALSE(cols.count(name)) << name;
  EXPECT_EQ(cols["publish_pending"], "false");
  // Indexing a missing name would also yield an empty text. The count above has already shown that
  // the column exists.
  EXPECT_EQ(cols["generated_name"], "");

  Blueprint bp;
  cols = ColumnsOf(Blueprint::kTable, &bp);
  for (const char* name : {"system_taskset_selector", "managed_addons", "share_mode", "drift_action", "placement",
                           "namespace_config", "type", "published_generation", "last_published_revision"})
    EXPECT_TRUE(cols.count(name)) << name;
  for (const char* name : {"snapshot", "projects"}) EXPECT_FALSE(cols.count(name)) << name;
  // Enums are stored by the name of their value, here the zero one, and not as numbers.
  EXPECT_EQ(cols["share_mode"], "ShareModeNotSet");
  EXPECT_EQ(cols["type"], "BlueprintTypeNotSet");

  TaskSet ts;
  cols = ColumnsOf(TaskSet::kTable, &ts);
  for (const char* name : {"namespace", "template", "placement", "share_mode", "published_generation"})
    EXPECT_TRUE(cols.count(name)) << name;
  OverrideSpec spec;
  cols = ColumnsOf(OverrideSpec::kTable, &spec);
  EXPECT_TRUE(cols.count("manifests_file"));
  EXPECT_EQ(cols["type"], "ClusterOverrideTypeNotSet");
}

// protoc reads what we write, writes back the very same bytes, and we read those into a
// record that writes them again.
void ExpectAgreement(const record::MessageTable& t, const std::function<void(void*)>& fill) {
  SCOPED_TRACE(t.full_name());
  // The record is known only by its table, so it is created and destroyed through the table's
  // operations, and nothing frees it on an early return. That is why destroy comes before the
  // first ASSERT below, which would leave the function.
  void* msg = t.ops()->create();
  fill(msg);
  auto ours = record::Marshal(t, msg);
  t.ops()->destroy(msg);
  ASSERT_TRUE(ours.has_value()) << ours.error().Text();
  auto text = record::testutil::RunProtocDecode("types/config/config.proto", t.full_name(), *ours);
  ASSERT_EQ(text.exit_code, 0) << text.err;
  auto again = record::testutil::RunProtocEncode("types/config/config.proto", t.full_name(), text.out);
  ASSERT_EQ(again.exit_code, 0) << again.err;
  // Comparing bytes makes this stricter than a check that protoc accepts the input: order of
  // fields, always-written empty records and left-out zeros have to agree as well. The decoded
  // text is printed on a mismatch.
  EXPECT_EQ(Hex(again.out), Hex(*ours)) << text.out;
  void* back = t.ops()->create();
  auto read = record::Unmarshal(t, back, again.out);
  auto bytes = record::Marshal(t, back);
  // Destroys the record before the result of the read is checked, so a failed read does not leak
  // it.
  t.ops()->destroy(back);
  ASSERT_TRUE(read.has_value()) << read.error().Text();
  EXPECT_EQ(Hex(*bytes), Hex(*ours));
}

// Fills every field down to `depth`; Kubernetes metadata by hand (its times are whole
// seconds), and one member per patch value.
template <class T>
std::function<void(void*)> Filled(int depth, std::function<void(T&)> fix = nullptr) {
  // Captures by value because the function returned outlives this call. The cast inside trusts the
  // caller to pair Filled<T> with T::kTable; a row with two different types would compile and
  // misread the memory.
  return [depth, fix](void* msg) {
    record::testutil::Fill(T::kTable, msg, depth);
    if (fix) fix(*static_cast<T*>(msg));
  };
}

// Filling sets both members of a patch value, while a oneof holds one at most. This keeps the
// number; the YamlOverride sample drops the number instead, so both members meet protoc.
void FixPatch(std::vector<YamlOverride>& files) {
  for (auto& f : files)
    for (auto& p : f.patch)
      if (p.value) p.value.get()->string_value.reset();
}

// Throws away what filling wrote and starts from empty metadata with a name, a namespace and one
// label, leaving the times unset.
void FixObjectMeta(k8s::meta::v1::ObjectMeta& m) {
  m = {};
  m.name = "n";
  m.namespace_ = "ns";
  m.labels = {{"a", "1"}};
}

void FixNamespace(NamespaceTemplate& t) { FixObjectMeta(t.objectMeta); }

TEST(ConfigFamiliesOps, AgreementWithProtoc) {
  // The second argument of Filled is how deep nested records are filled. Lists need more than
  // single records because the list and its items take up levels of their own.
  const std::pair<const record::MessageTable*, std::function<void(void*)>> samples[] = {
      {&SnapshotRef::kTable, Filled<SnapshotRef>(2)},
      {&PSPRef::kTable, Filled<PSPRef>(1)},
      {&PrometheusCustomization::kTable, Filled<PrometheusCustomization>(4)},
      {&SecretStoreCSIDriverCustomization::kTable, Filled<SecretStoreCSIDriverCustomization>(2)},
      {&BlueprintChangeLog::kTable, Filled<BlueprintChangeLog>(4)},
      {&BlueprintSnapshotList::kTable, Filled<BlueprintSnapshotList>(5)},
      {&BlueprintList::kTable, Filled<BlueprintList>(4)},
      {&BlueprintFleetJobList::kTable, Filled<BlueprintFleetJobList>(5)},
      {&PlacementList::kTable, Filled<PlacementList>(4)},
      {&PlacementTemplate::kTable, Filled<PlacementTemplate>(3)},
      {&YamlOverride::kTable, Filled<YamlOverride>(3, [](YamlOverride& y) {
         for (auto& p : y.patch)
           if (p.value) p.value.get()->float_value.reset();
       })},
      {&OverrideList::kTable, Filled<OverrideList>(5, [](OverrideList& l) {
         for (auto& o : l.items) FixPatch(o.spec.manifestFiles);
       })},
      {&ClusterOverrideList::kTable, Filled<ClusterOverrideList>(5)},
      {&LimitRange::kTable, Filled<LimitRange>(2)},
      {&ResourceQuota::kTable, Filled<ResourceQuota>(1)},
      {&NamespaceList::kTable, Filled<NamespaceList>(5, [](NamespaceList& l) {
         for (auto& n : l.items) FixNamespace(n.spec);
       })},
      {&TaskSetSnapshotList::kTable, Filled<TaskSetSnapshotList>(6, [](TaskSetSnapshotList& l) {
         for (auto& s : l.items) {
           FixObjectMeta(s.spec.taskSet.spec.template_.objectMeta);
           FixNamespace(s.spec.namespace_);
           // The two records after the override are optional, so they are fixed only when filling
           // reached them.
           if (s.status.taskSetPostOverride) FixObjectMeta(s.status.taskSetPostOverride.get()->spec.template_.objectMeta);
           if (s.status.namespacePostOverride) FixNamespace(*s.status.namespacePostOverride.get());
         }
       })},
      {&TaskSetList::kTable, Filled<TaskSetList>(5, [](TaskSetList& l) {
         for (auto& s : l.items) {
           FixObjectMeta(s.spec.template_.objectMeta);
           // A snapshot inside the status brings its own copies of the task and namespace
           // metadata, which need the same fix as those of the task set itself.
           if (s.status.snapshot) {
             FixObjectMeta(s.status.snapshot.get()->spec.taskSet.spec.template_.objectMeta);
             FixNamespace(s.status.snapshot.get()->spec.namespace_);
           }
         }
       })},
      {&TaskStatusTemplate::kTable, Filled<TaskStatusTemplate>(0, [](TaskStatusTemplate& t) { FixObjectMeta(t.objectMeta); })},
      {&NamespaceStatusTemplate::kTable,
       Filled<NamespaceStatusTemplate>(0, [](NamespaceStatusTemplate& t) { FixObjectMeta(t.objectMeta); })},
  };
  // A failed ASSERT in ExpectAgreement leaves that function only, so the remaining samples still
  // run.
  for (const auto& [table, fill] : samples) ExpectAgreement(*table, fill);
}

}  // namespace families_ops_test
}  // namespace tkctl::types::config

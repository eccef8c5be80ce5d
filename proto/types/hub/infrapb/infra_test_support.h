// Test support of the infra schema tests: fixtures from testdata/, the YAML road of resource
// files, and protoc as an independent reader of the binary form.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/codec/yamljson.h"
#include "utils/json/repeated_keys.h"
#include "pkg/record/record.h"
#include "pkg/record/testing/testutil.h"

namespace tkctl::types::hub::infrapb::infratest {

// A record read from JSON text that must read (the failure shows the text and the error).
template <class T>
T ReadOk(std::string_view json) {
  T rec;
  auto r = rec.UnmarshalJSON(json);
  EXPECT_TRUE(r) << json << ": " << r.error().Text();
  return rec;
}

// A record's JSON text, or the error text in its place.
template <class T>
std::string Write(const T& rec) {
  auto out = rec.MarshalJSON();
  return out ? *out : "error: " + out.error().Text();
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(TK_INFRAPB_TESTDATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compact JSON text of a YAML document, as the resource codec reads it.
inline std::string YamlAsJson(std::string_view yaml) {
  auto doc = tkctl::hub::codec::YAMLToJSON(yaml);
  EXPECT_TRUE(doc) << (doc ? "" : doc.error().Text());
  return doc ? tkctl::utils::json::Dump(*doc) : std::string();
}

// YAML text of a JSON text, as the resource codec writes it.
inline std::string JsonAsYaml(std::string_view json) {
  auto doc = tkctl::utils::json::Parse(json, {.keep_repeated_keys = true});
  EXPECT_TRUE(doc) << (doc ? "" : doc.error().Text());
  return doc ? tkctl::hub::codec::JSONToYAML(*doc) : std::string();
}

// The same JSON text with insignificant white space removed and keys kept in their order.
inline std::string Compact(std::string_view json) {
  auto doc = tkctl::utils::json::Parse(json, {.keep_repeated_keys = true});
  EXPECT_TRUE(doc) << (doc ? "" : doc.error().Text());
  return doc ? tkctl::utils::json::Dump(*doc) : std::string();
}

// protoc's complaints, without its warnings (a schema file may import one it does not use).
inline std::string ProtocErrors(const std::string& err) {
  std::string out;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.find(": warning: ") == std::string::npos) out += line + "\n";
  return out;
}

// Our bytes of `rec` read by protoc give `expected_text` (protoc's text form, compared with
// blanks collapsed), and protoc's bytes of that text are our bytes again.
inline void ExpectProtocAgrees(const record::MessageTable& t, const void* rec, const std::string& proto_file,
                               std::string_view expected_text) {
  namespace tu = record::testutil;
  auto ours = record::Marshal(t, rec);
  ASSERT_TRUE(ours) << ours.error().Text();
  std::string err;
  std::string text = tu::ProtocDecode(proto_file, t.full_name, *ours, &err);
  ASSERT_EQ(ProtocErrors(err), "");
  auto squash = [](std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
      if (c == ' ' || c == '\n' || c == '\t') {
        blank = true;
        continue;
      }
      if (blank && !out.empty()) out += ' ';
      blank = false;
      out += c;
    }
    return out;
  };
  EXPECT_EQ(squash(text), squash(expected_text));
  std::string theirs = tu::ProtocEncode(proto_file, t.full_name, text, &err);
  ASSERT_EQ(ProtocErrors(err), "");
  EXPECT_EQ(tu::Hex(theirs), tu::Hex(*ours));
}

// Keeps the first member of each choice group, at every depth, as a decoded record holds it.
inline void KeepOneMemberPerChoice(const record::MessageTable& t, void* rec) {
  std::vector<bool> kept(t.field_count + 1, false);
  for (uint16_t j = 0; j < t.field_count; ++j) {
    const record::FieldInfo& f = t.fields[j];
    if (f.kind != record::Kind::kMessage) continue;
    void* slot = static_cast<char*>(rec) + f.offset;
    if (f.oneof && f.card == record::Card::kOptional) {
      void** member = static_cast<void**>(slot);
      if (!*member) continue;
      if (kept[f.oneof]) {
        f.message->ops->destroy(*member);
        *member = nullptr;
        continue;
      }
      kept[f.oneof] = true;
    }
    if (f.card == record::Card::kOptional) {
      if (void* inner = *static_cast<void**>(slot)) KeepOneMemberPerChoice(*f.message, inner);
    } else if (f.card == record::Card::kRepeated) {
      for (size_t i = 0; i < f.message->ops->list_size(slot); ++i)
        KeepOneMemberPerChoice(*f.message, f.message->ops->list_at(slot, i));
    } else if (f.card == record::Card::kScalar) {
      KeepOneMemberPerChoice(*f.message, slot);
    }
  }
}

// Every record of a schema file, filled through its table (one member per choice group kept),
// survives our encoder, protoc's decoder and encoder, and our decoder unchanged.
inline void ExpectEveryRecordAgrees(const record::FileTable& file, const std::string& proto_file) {
  namespace tu = record::testutil;
  for (uint16_t i = 0; i < file.message_count; ++i) {
    const record::MessageTable& t = *file.messages[i];
    if (t.flags & record::kMapEntry) continue;
    SCOPED_TRACE(t.full_name);
    void* rec = t.ops->create();
    tu::Fill(t, rec, 3);
    KeepOneMemberPerChoice(t, rec);
    auto ours = record::Marshal(t, rec);
    ASSERT_TRUE(ours) << ours.error().Text();
    std::string err;
    std::string text = tu::ProtocDecode(proto_file, t.full_name, *ours, &err);
    ASSERT_EQ(ProtocErrors(err), "");
    std::string theirs = tu::ProtocEncode(proto_file, t.full_name, text, &err);
    ASSERT_EQ(ProtocErrors(err), "");
    EXPECT_EQ(tu::Hex(theirs), tu::Hex(*ours)) << text;
    void* back = t.ops->create();
    auto r = record::Unmarshal(t, back, theirs);
    ASSERT_TRUE(r) << r.error().Text();
    EXPECT_EQ(record::String(t, back), record::String(t, rec));
    t.ops->destroy(back);
    t.ops->destroy(rec);
  }
}

}  // namespace tkctl::types::hub::infrapb::infratest

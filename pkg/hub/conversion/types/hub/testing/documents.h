// Test support of the kinds' modules: a kind's registration in the schemes and a document of
// the kind through the hub's YAML and JSON codecs, checked the same way for every kind.
// Failures are reported to GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/companions.h"
#include "pkg/hub/conversion/types/hub/testing/audit_scope.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/schema/gvk.h"
#include "proto/types/hub/commonpb/companions.h"

namespace tkctl::hub::testing {

// A resource document as a user writes it (YAML) and the compact JSON the codec writes of it.
struct KindDocument {
  const char* kind;
  const char* yaml;
  const char* json;
};

// The kind is registered in the project and combined schemes (not the system one) with its
// list kind and a defaulter that sets apiVersion and kind; it is a HubStatus exactly when
// `status` says so.
inline void ExpectRegisteredKind(const schema::APIGroupVersionKind& gvk, bool status) {
  SCOPED_TRACE(gvk.Kind);
  for (const Scheme* s : {&types::AllScheme(), &types::ProjectScheme()}) {
    auto made = s->New(gvk);
    ASSERT_TRUE(made) << made.error().Text();
    EXPECT_EQ((*made)->GetApiVersion(), gvk.APIVersion());
    EXPECT_EQ((*made)->GetKind(), gvk.Kind);
    EXPECT_NE((*made)->GetMetadata(), nullptr);
    EXPECT_EQ((*made)->Type().name, gvk.Kind);
    EXPECT_EQ(dynamic_cast<HubStatus*>(made->get()) != nullptr, status);
    auto list = s->NewList(gvk);
    ASSERT_TRUE(list) << list.error().Text();
    EXPECT_EQ((*list)->GetKind(), gvk.Kind + "List");
    EXPECT_EQ((*list)->GetApiVersion(), gvk.APIVersion());
  }
  EXPECT_FALSE(types::SystemScheme().New(gvk));
}

// A kind of a group and whether it is a HubStatus.
struct KindStatus {
  const char* kind;
  bool status;
};

// ExpectRegisteredKind for each of the kinds of `group`.
inline void ExpectRegisteredKinds(const schema::APIGroupVersion& group, std::initializer_list<KindStatus> kinds) {
  for (const KindStatus& k : kinds) ExpectRegisteredKind(group.WithKind(k.kind), k.status);
}

// The YAML document decodes into the kind, the JSON codec writes `json`, which decodes back to
// the same object; the YAML codec's text of it reads back to the same object as well.
inline void ExpectDocumentThroughCodecs(const KindDocument& d) {
  SCOPED_TRACE(d.kind);
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto decoded = yaml->Decode(d.yaml);
  ASSERT_TRUE(decoded) << decoded.error().Text();
  EXPECT_EQ((*decoded)->Type().name, d.kind);
  auto text = json->Encode(**decoded, {});
  ASSERT_TRUE(text) << text.error().Text();
  EXPECT_EQ(*text, d.json);
  auto again = json->Decode(d.json);
  ASSERT_TRUE(again) << again.error().Text();
  auto again_text = json->Encode(**again, {});
  ASSERT_TRUE(again_text) << again_text.error().Text();
  EXPECT_EQ(*again_text, d.json);
  auto yaml_text = yaml->Encode(**again, {});
  ASSERT_TRUE(yaml_text) << yaml_text.error().Text();
  auto round = yaml->Decode(*yaml_text);
  ASSERT_TRUE(round) << round.error().Text() << "\n" << *yaml_text;
  auto round_text = json->Encode(**round, {});
  ASSERT_TRUE(round_text) << round_text.error().Text();
  EXPECT_EQ(*round_text, d.json) << *yaml_text;
}

// JSON documents read by the JSON codec and written again: {document, written form}.
inline void ExpectRewritten(const std::vector<std::pair<const char*, const char*>>& cases) {
  auto json = codec::NewJSONLCodec(types::AllScheme());
  for (const auto& [doc, written] : cases) {
    SCOPED_TRACE(doc);
    auto decoded = json->Decode(doc);
    ASSERT_TRUE(decoded) << decoded.error().Text();
    auto text = json->Encode(**decoded, {});
    ASSERT_TRUE(text) << text.error().Text();
    EXPECT_EQ(*text, written);
  }
}

// A recording hydrator: it completes each project with the id "id-<name>", remembers the names
// it was given and fails on the name `fail_on` with `failure`.
struct RecordingHydrator {
  std::vector<std::string> calls;
  std::string fail_on;
  utils::Error failure{"no such project"};

  commonpb::ProjectHydrator Fn() {
    return [this](commonpb::ProjectMeta& p) -> utils::Result<void> {
      calls.push_back(p.name);
      if (!fail_on.empty() && p.name == fail_on) return std::unexpected(failure);
      p.id = "id-" + p.name;
      return {};
    };
  }
};

// A recording hydrator that fails on the project `fail_on` with the platform's not-found status
// carrying `message`.
inline RecordingHydrator NotFoundOn(std::string fail_on, std::string message = "gone") {
  RecordingHydrator h;
  h.fail_on = std::move(fail_on);
  h.failure = commonpb::StatusError(commonpb::RpcStatus::NotFound, std::move(message));
  return h;
}

// Hydrating `kind` through NotFoundOn(project, message) fails, keeping the platform's not-found
// code: the error, for its text to be checked.
template <class K>
utils::Error ExpectProjectNotFound(K& kind, std::string project = "p1", std::string message = "gone") {
  RecordingHydrator h = NotFoundOn(std::move(project), std::move(message));
  auto r = kind.HydrateProject(h.Fn());
  EXPECT_FALSE(r) << "hydrated";
  if (r) return utils::Error("hydrated");
  EXPECT_EQ(commonpb::CodeOf(r.error()), commonpb::RpcStatus::NotFound);
  return r.error();
}

// Hydrating `kind` of the project p1, its sharing disabled but listing projects, completes the
// own project and refuses the list: the hydrator, for the names it was given.
template <class K>
RecordingHydrator ExpectSharingListRefused(K& kind) {
  RecordingHydrator h;
  auto r = kind.HydrateProject(h.Fn());
  EXPECT_FALSE(r) << "hydrated";
  if (!r) {
    EXPECT_EQ(r.error().Text(), "project list should be empty if sharing disabled");
  }
  EXPECT_EQ(kind.metadata->projectID, "id-p1");
  return h;
}

// A secret visitor that refuses every field it is handed with `failure`, counting its calls in
// `calls`.
inline SecretVisitor Refusing(int& calls, std::string failure) {
  return [&calls, failure = std::move(failure)](SecretField&) -> utils::Result<void> {
    ++calls;
    return utils::Fail(failure);
  };
}

// An audit scope of a request by `name` in `project` from `source`; everything else is empty.
struct TestAuditScope : EmptyAuditScope {
  std::string name = "n";
  std::string project = "p";
  std::string source;
  TestAuditScope(std::string n, std::string p, std::string s = "")
      : name(std::move(n)), project(std::move(p)), source(std::move(s)) {}
  std::string GetName() const override { return name; }
  std::string GetProjectName() const override { return project; }
  std::string GetRequestSource() const override { return source; }
};

}  // namespace tkctl::hub::testing

// Test support shared by the convertors' tests: the stored record bound into its wrapper, the
// hub metadata of the sample records, and the steps of any fixture with a stored `object`, a
// bound `conv`, a `hub` object, `rec()` and `FreshHub()`: one conversion each way that must
// leave what it reads as it was. A failed conversion is fatal to the step; callers wrap a step
// in ASSERT_NO_FATAL_FAILURE so that the test stops there as well.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "pkg/hub/hub.h"
#include "proto/types/common/common.rec.h"
#include "proto/types/hub/commonpb/artifacts.rec.h"

namespace tkctl::hub::storage {

// A stored record bound into a wrapper W as its Object, the spoke a kind's convertor is bound to.
template <class W>
struct BoundWrapper {
  std::remove_pointer_t<decltype(W::Object)> object;
  W wrapper = Bind();
  W Bind() {
    W w{};
    w.Object = &object;
    return w;
  }
};

// The hub metadata the kinds' sample records start from: every other field is empty.
inline commonpb::Metadata HubMetadata(std::string name, std::string description,
                                      std::map<std::string, std::string> labels,
                                      std::map<std::string, std::string> annotations, std::string projectID = "") {
  commonpb::Metadata md;
  md.name = std::move(name);
  md.description = std::move(description);
  md.labels = std::move(labels);
  md.annotations = std::move(annotations);
  md.projectID = std::move(projectID);
  return md;
}

// A hub file of the kinds' sample artifacts: its name (a path or file:// address) and content.
inline commonpb::File HubFile(std::string name, std::string data = "") {
  commonpb::File f;
  f.name = std::move(name);
  f.data = std::move(data);
  return f;
}

// A hub sharing that is on, with the projects of `ids`, each named by its id alone.
inline commonpb::SharingSpec SharedWith(std::vector<std::string> ids) {
  commonpb::SharingSpec s;
  s.enabled = true;
  for (auto& id : ids) s.projects.emplace_back().id = std::move(id);
  return s;
}

// The stored metadata the kinds' sample records start from: every other field is empty (an empty
// map is given as none, a zero creation time as unset).
inline ::tkctl::types::common::TovikMeta StoredMetadata(std::string name, std::string id,
                                                        std::map<std::string, std::string> labels,
                                                        std::map<std::string, std::string> annotations,
                                                        int64_t projectID, record::Time createdAt,
                                                        std::optional<record::Time> modifiedAt = std::nullopt) {
  ::tkctl::types::common::TovikMeta md;
  md.name = std::move(name);
  md.ID = std::move(id);
  md.labels = std::move(labels);
  md.annotations = std::move(annotations);
  md.requestMeta.projectID = projectID;
  md.createdAt = createdAt;
  md.modifiedAt = modifiedAt;
  return md;
}

// The digest a status conversion gives: the condition type, its status and the reason.
template <class Status, class Condition>
void ExpectDigest(const Status& st, std::string_view type, Condition status, std::string_view reason) {
  EXPECT_EQ(st.conditionType, type);
  EXPECT_EQ(st.conditionStatus, status);
  EXPECT_EQ(st.reason, reason);
}

// `got` equals `want` given the apiVersion and kind `got` came with (the conversions write
// neither); both are printed on a difference.
template <class Rec>
void ExpectEqualKinded(const Rec& got, Rec want) {
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

// ConvertFrom of `in`, set on the fixture's hub object, which must come out as it went in.
template <class Fx, class Rec>
void FromHub(Fx& fx, const Rec& in) {
  static_cast<Rec&>(fx.rec()) = in;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.rec(), in);
}

// ConvertFrom of the fixture's hub object as it stands, which must come out as it went in.
template <class Fx>
void FromHubAsIs(Fx& fx) {
  const auto before = fx.rec();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.rec(), before);
}

// ConvertTo the fixture's hub object of `stored`, set as the fixture's stored record, which
// must come out as it went in.
template <class Fx, class Stored>
void ToHub(Fx& fx, const Stored& stored) {
  fx.object = stored;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.object, stored);
}

// ConvertTo a new hub object, read into `got`, of the fixture's stored record as it is, which
// must come out as it went in.
template <class Fx, class Rec>
void ReadBack(Fx& fx, Rec& got) {
  const auto stored = fx.object;
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  got = dynamic_cast<Rec&>(*out);
}

}  // namespace tkctl::hub::storage

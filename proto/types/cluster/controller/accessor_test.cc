// The step object's JSON form and the manifest accessor: reads, edits and their error texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "proto/types/cluster/controller/accessor.h"
#include "proto/types/cluster/controller/cluster_controller.rec.h"

namespace tkctl::types::cluster::controller {
namespace accessor_test {

std::unique_ptr<Accessor> Open(std::string_view manifest) {
  auto a = NewAccessor(manifest);
  EXPECT_TRUE(a.has_value()) << manifest << ": " << (a ? "" : a.error().Text());
  return a ? std::move(*a) : std::make_unique<Accessor>(JsonNode{});
}

TEST(StepObjectAccessor, ParseFailures) {
  for (const char* bad : {"", "  \n", R"({"kind":)", R"({"a":1} x)", "{} {}"}) {
    auto a = NewAccessor(bad);
    EXPECT_FALSE(a.has_value()) << "[" << bad << "]";
  }
  StepObject empty;
  EXPECT_FALSE(StepObjectAccessor(empty).has_value());
}

TEST(StepObjectAccessor, Reads) {
  const std::string full =
      R"({"apiVersion":"apps/v1","kind":"Deployment","metadata":{"name":"web","namespace":"prod",)"
      R"("labels":{"app":"web","n":2},"annotations":{"a":"x\"y\nz"}},"spec":{"replicas":1.50,"containers":[{"name":"c"}]}})";
  struct Case {
    const char* what;
    std::string manifest;
    std::string (*read)(const Accessor&);  // plain: a std::function instantiated a wrapper per row
    std::string want;  // the value, or "error: <text>" ("error:" alone: any error)
  } cases[] = {
      {"kind", full, [](const Accessor& a) { return a.Kind().value_or("?"); }, "Deployment"},
      {"apiVersion", full, [](const Accessor& a) { return a.APIVersion().value_or("?"); }, "apps/v1"},
      {"name", full, [](const Accessor& a) { return a.Name().value_or("?"); }, "web"},
      {"namespace", full, [](const Accessor& a) { return a.Namespace().value_or("?"); }, "prod"},
      {"kind of {}", "{}", [](const Accessor& a) { return a.Kind() ? "?" : "error: " + a.Kind().error().Text(); },
       "error: kind not found"},
      {"apiVersion of an array", "[1]",
       [](const Accessor& a) { return a.APIVersion() ? "?" : "error: " + a.APIVersion().error().Text(); },
       "error: apiVersion not found"},
      {"kind not a text", R"({"kind":null})",
       [](const Accessor& a) -> std::string { return a.Kind() ? "?" : "error:"; }, "error:"},
      {"name of {}", "{}", [](const Accessor& a) { return a.Name().value_or("?"); }, ""},
      {"namespace of {}", "{}", [](const Accessor& a) { return a.Namespace().value_or("?"); }, ""},
      {"null name", R"({"metadata":{"name":null}})",
       [](const Accessor& a) -> std::string { return a.Name() ? "?" : "error:"; }, "error:"},
      {"null namespace", R"({"metadata":{"namespace":null}})",
       [](const Accessor& a) { return a.Namespace().value_or("?"); }, ""},
      {"escaped name", R"({"metadata":{"name":"a\u0041\n"}})", [](const Accessor& a) { return a.Name().value_or("?"); },
       "aA\n"},
      {"labels: texts only", full,
       [](const Accessor& a) {
         auto l = a.Labels();
         return l ? std::to_string(l->size()) + ":" + l->at("app") : "?";
       },
       "1:web"},
      {"labels of {}", "{}", [](const Accessor& a) { return std::to_string(a.Labels().value().size()); }, "0"},
      {"labels not an object", R"({"metadata":{"labels":"x"}})",
       [](const Accessor& a) -> std::string { return a.Labels() ? "?" : "error:"; }, "error:"},
      {"annotation decoded", full, [](const Accessor& a) { return a.Annotations().value().at("a"); }, "x\"y\nz"},
      {"gvk", full,
       [](const Accessor& a) {
         auto g = a.GroupVersionKind();
         return g ? g->group + "|" + g->version + "|" + g->kind : "?";
       },
       "apps|v1|Deployment"},
      {"gvk core", R"({"kind":"Pod","apiVersion":"v1"})",
       [](const Accessor& a) {
         auto g = a.GroupVersionKind();
         return g ? g->group + "|" + g->version + "|" + g->kind : "?";
       },
       "|v1|Pod"},
      {"gvk lone slash", R"({"kind":"K","apiVersion":"/"})",
       [](const Accessor& a) {
         auto g = a.GroupVersionKind();
         return g ? g->group + "|" + g->version + "|" + g->kind : "?";
       },
       "||K"},
      {"gvk two slashes", R"({"kind":"K","apiVersion":"a/b/c"})",
       [](const Accessor& a) { return "error: " + a.GroupVersionKind().error().Text(); },
       "error: unexpected GroupVersion string: a/b/c"},
      {"gvk without kind", R"({"apiVersion":"v1"})",
       [](const Accessor& a) { return "error: " + a.GroupVersionKind().error().Text(); }, "error: kind not found"},
      {"get whole", "{ \"a\" : [ 1 , 2.50 ] }", [](const Accessor& a) { return a.GetRaw({}).value_or("?"); },
       R"({"a":[1,2.50]})"},
      {"get array element", full, [](const Accessor& a) { return a.GetRaw({"spec", "containers", "0"}).value_or("?"); },
       R"({"name":"c"})"},
      {"get number keeps its text", full, [](const Accessor& a) { return a.GetRaw({"spec", "replicas"}).value_or("?"); },
       "1.50"},
      {"get missing", "{}", [](const Accessor& a) { return "error: " + a.GetRaw({"metadata", "labels"}).error().Text(); },
       "error: not found metadata.labels"},
  };
  for (const auto& c : cases) {
    auto a = Open(c.manifest);
    std::string got = c.read(*a);
    if (c.want == "error:") EXPECT_EQ(got.rfind("error:", 0), 0u) << c.what << ": " << got;
    else EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(StepObjectAccessor, Edits) {
  using Edit = utils::Result<void> (*)(Accessor&);  // plain: a std::function instantiated a wrapper per row
  struct Case {
    const char* what;
    std::string manifest;
    Edit edit;
    std::string error;  // "" for success; "*" for any error
    std::string want;   // Bytes afterwards
  } cases[] = {
      {"name on {}", "{}", [](Accessor& a) { return a.SetName("x"); }, "", R"({"metadata":{"name":"x"}})"},
      {"labels merged", R"({"metadata":{"labels":{"a":"1"}}})",
       [](Accessor& a) { return a.SetLabels({{"b", "2"}}); }, "", R"({"metadata":{"labels":{"a":"1","b":"2"}}})"},
      {"bare quote in name", "{}", [](Accessor& a) { return a.SetName("a\"b"); }, "*", R"({"metadata":{}})"},
      {"annotation with quote and line break", "{}",
       [](Accessor& a) { return a.SetAnnotations({{"k", "a\"b\n<c>"}}); }, "",
       R"({"metadata":{"annotations":{"k":"a\"b\n\u003cc\u003e"}}})"},
      {"kind on an array", "[1]", [](Accessor& a) { return a.SetKind("K"); }, "", "[1]"},
      {"name on an array", "[1]", [](Accessor& a) { return a.SetName("x"); }, "*", "[1]"},
      {"kind replaced in place", R"({"kind":"A","x":1})", [](Accessor& a) { return a.SetKind("B"); }, "",
       R"({"kind":"B","x":1})"},
      {"namespace over null metadata", R"({"metadata":null})", [](Accessor& a) { return a.SetNamespace("n"); }, "",
       R"({"metadata":{"namespace":"n"}})"},
      {"reset without metadata", R"({"kind":"K"})", [](Accessor& a) { return a.ResetAutoFields(); },
       "metadata filed not present", R"({"kind":"K"})"},
      {"reset with null metadata", R"({"metadata":null})", [](Accessor& a) { return a.ResetAutoFields(); }, "*",
       R"({"metadata":null})"},
      {"reset", R"({"metadata":{"name":"n","uid":"u","resourceVersion":"1","creationTimestamp":"t","labels":{"a":"b"}},"status":{"x":1}})",
       [](Accessor& a) { return a.ResetAutoFields(); }, "", R"({"metadata":{"name":"n","labels":{"a":"b"}}})"},
      {"raw merged one level", R"({"spec":{"a":1}})", [](Accessor& a) { return a.SetRaw(R"({"b":2})", {"spec"}); }, "",
       R"({"spec":{"a":1,"b":2}})"},
      {"raw over a text", R"({"spec":"s"})", [](Accessor& a) { return a.SetRaw(R"({"b":2})", {"spec"}); }, "",
       R"({"spec":{"b":2}})"},
      {"raw number at depth", "{}", [](Accessor& a) { return a.SetRaw("5", {"spec", "replicas"}); }, "",
       R"({"spec":{"replicas":5}})"},
      {"raw array replaces object", R"({"spec":{"a":1}})", [](Accessor& a) { return a.SetRaw("[1, 2]", {"spec"}); }, "",
       R"({"spec":[1,2]})"},
      {"raw that does not parse", R"({"a":1})", [](Accessor& a) { return a.SetRaw("{", {"a"}); }, "*", R"({"a":1})"},
      {"raw through a text", R"({"a":"t"})", [](Accessor& a) { return a.SetRaw("1", {"a", "b"}); }, "*", R"({"a":"t"})"},
  };
  for (const auto& c : cases) {
    auto a = Open(c.manifest);
    auto r = c.edit(*a);
    if (c.error.empty()) EXPECT_TRUE(r.has_value()) << c.what << ": " << r.error().Text();
    else if (c.error == "*") EXPECT_FALSE(r.has_value()) << c.what;
    else EXPECT_EQ(r ? "" : r.error().Text(), c.error) << c.what;
    EXPECT_EQ(a->Bytes(), c.want) << c.what;
  }
  // An annotation set with any text reads back unchanged.
  auto a = Open("{}");
  ASSERT_TRUE(a->SetAnnotations({{"k", "line\nquote\"tab\t\\"}}));
  EXPECT_EQ(a->Annotations().value().at("k"), "line\nquote\"tab\t\\");
  // The accessor works on its own copy: the step object's manifest is not changed.
  StepObject obj;
  obj.raw = R"({"kind":"A"})";
  auto own = StepObjectAccessor(obj);
  ASSERT_TRUE(own);
  ASSERT_TRUE((*own)->SetKind("B"));
  EXPECT_EQ(obj.raw, R"({"kind":"A"})");
  EXPECT_EQ((*own)->Bytes(), R"({"kind":"B"})");
}

}  // namespace accessor_test
}  // namespace tkctl::types::cluster::controller

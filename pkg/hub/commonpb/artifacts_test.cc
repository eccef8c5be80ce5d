/*
 * Checks the JSON form of ArtifactSpec in both directions: which record the reader picks for a
 * given set of members, which inputs it refuses and with what message, and what the writer leaves
 * out. Inputs are JSON texts parsed by J and read through Read, while the writing tests build
 * specs by hand and compare the dumped text, including the order of its keys.
 */
#include "pkg/hub/commonpb/artifacts.h"

#include <gtest/gtest.h>

namespace tkctl::hub::commonpb {
namespace {

// Uses EXPECT because ASSERT needs a function that returns void; on a parse failure the test goes
// on with a null value.
Json J(std::string_view text) {
  auto j = jsondoc::Parse(text);
  EXPECT_TRUE(j) << text;
  return j ? *j : Json();
}

// Returns the spec even when reading failed, so the caller's own checks run too and show what was
// missing.
ArtifactSpec Read(std::string_view text) {
  ArtifactSpec s;
  auto r = ArtifactSpecFromJson(J(text), s);
  EXPECT_TRUE(r) << text << ": " << (r ? "" : r.error().Text());
  return s;
}

TEST(ArtifactSpec, HelmVariantsByMembers) {
  EXPECT_NE(Read(R"({"type":"Helm","artifact":{"repository":"r","chartPath":{"name":"c"}}})").GetHelmInGitRepo(), nullptr);
  // The extra catalog does not matter: repository with chartName is tested before catalog with
  // chartName.
  auto helm_repo = Read(R"({"type":"Helm","artifact":{"repository":"r","chartName":"c","catalog":"k"}})");
  ASSERT_NE(helm_repo.GetHelmInHelmRepo(), nullptr);
  EXPECT_EQ(helm_repo.GetHelmInHelmRepo()->repository, "r");
  EXPECT_NE(Read(R"({"type":"Helm","artifact":{"catalog":"k","chartName":"c"}})").GetHelmInCatalog(), nullptr);
  EXPECT_NE(Read(R"({"type":"Helm","artifact":{"chartPath":{"name":"c"},"valuesPaths":[]}})").GetUploadedHelm(), nullptr);
  // A null repository still counts as present and selects the Git record, where it reads as an
  // empty text.
  auto null_repo = Read(R"({"type":"Helm","artifact":{"repository":null,"chartPath":{"name":"c"}}})");
  ASSERT_NE(null_repo.GetHelmInGitRepo(), nullptr);
  EXPECT_EQ(null_repo.GetHelmInGitRepo()->repository, "");
  // Null is accepted and gives an empty uploaded chart, whereas a missing artifact is an error, as
  // ReadFailures shows.
  auto null_artifact = Read(R"({"type":"Helm","artifact":null})");
  ASSERT_NE(null_artifact.GetUploadedHelm(), nullptr);
  EXPECT_EQ(*null_artifact.GetUploadedHelm(), UploadedHelmArtifact{});
  // The upper-case "TYPE" is accepted as the name of the member, though the value "Helm" has to
  // match exactly.
  auto opts = Read(R"({"TYPE":"Helm","artifact":{},"options":{"atomic":true,"maxHistory":3}})");
  ASSERT_NE(opts.GetHelmOptions(), nullptr);
  EXPECT_EQ(opts.GetHelmOptions()->maxHistory, 3);
}

TEST(ArtifactSpec, YamlAndAlertManager) {
  EXPECT_NE(Read(R"({"type":"Yaml","artifact":{"paths":[{"name":"a"}],"repository":"r"}})").GetYamlInGitRepo(), nullptr);
  EXPECT_NE(Read(R"({"type":"Yaml","artifact":{"paths":[{"name":"a"}]}})").GetUploadedYAML(), nullptr);
  // "atomic" is a Helm option and is skipped here without failing the read.
  auto yo = Read(R"({"type":"Yaml","artifact":{},"options":{"force":true,"atomic":true}})");
  ASSERT_NE(yo.GetYamlOptions(), nullptr);
  EXPECT_TRUE(yo.GetYamlOptions()->force);
  // Options are ignored for this type, so the variant stays at index 0, its empty state.
  auto am = Read(R"({"type":"AlertManager","artifact":{"secret":{"name":"s"}},"options":{"atomic":true}})");
  ASSERT_NE(am.GetManagedAlertManger(), nullptr);
  EXPECT_EQ(am.options.index(), 0u);
}

TEST(ArtifactSpec, ReadFailures) {
  // Shared by the reads below, which is fine because each is expected to fail and only the
  // returned error is looked at.
  ArtifactSpec s;
  auto lower = ArtifactSpecFromJson(J(R"({"type":"helm","artifact":{}})"), s);
  ASSERT_FALSE(lower);
  EXPECT_EQ(lower.error().Text(), "invalid artifact: invalid artifact type 'helm'");
  EXPECT_TRUE(lower.error().Is(ErrInvalidArtifact()));
  EXPECT_EQ(ArtifactSpecFromJson(J(R"({"artifact":{}})"), s).error().Text(), "invalid artifact: invalid artifact type ''");
  // With no artifact there are no members to choose by, so the uploaded chart is tried and its
  // wrapper text leads the message. Only the prefix is compared.
  auto missing = ArtifactSpecFromJson(J(R"({"type":"Helm"})"), s);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text().rfind("unable to unmarshal uploaded helm: ", 0), 0u) << missing.error().Text();
  auto type_num = ArtifactSpecFromJson(J(R"({"type":5})"), s);
  ASSERT_FALSE(type_num);
  EXPECT_EQ(type_num.error().Text().rfind("unable to get artifact type: ", 0), 0u);
  // The artifact is fine here; the text "yes" in place of a boolean is what makes the read fail.
  EXPECT_FALSE(ArtifactSpecFromJson(J(R"({"type":"Helm","artifact":{},"options":{"atomic":"yes"}})"), s));
}

TEST(ArtifactSpec, Writing) {
  ArtifactSpec git;
  git.type = "Helm";
  HelmInGitRepo h;
  File chart;
  chart.name = "charts/app";
  h.chartPath = chart;
  git.artifact = h;  // repository empty
  git.options = YAMLOptions{true, false};  // not the type's options: not written, no error
  auto out = ArtifactSpecToJson(git);
  ASSERT_TRUE(out);
  EXPECT_EQ(jsondoc::Dump(*out), R"({"type":"Helm","artifact":{"chartPath":{"name":"charts/app"}}})");
  // The round trip does not keep the variant: the empty repository was not written, and chartPath
  // alone means an uploaded chart.
  ArtifactSpec back;
  ASSERT_TRUE(ArtifactSpecFromJson(*out, back));
  EXPECT_NE(back.GetUploadedHelm(), nullptr);  // without repository it reads back as uploaded

  ArtifactSpec am;
  am.type = "AlertManager";
  // An empty record is still a set variant, so it passes the type check and is written as {}; the
  // Helm options are dropped.
  am.artifact = ManagedAlertManager{};
  am.options = HelmOptions{};
  EXPECT_EQ(jsondoc::Dump(*ArtifactSpecToJson(am)), R"({"type":"AlertManager","artifact":{}})");

  // A Helm source under the "Yaml" type is refused, and the message names the variant that was
  // held.
  ArtifactSpec wrong;
  wrong.type = "Yaml";
  wrong.artifact = HelmInGitRepo{};
  auto w = ArtifactSpecToJson(wrong);
  ASSERT_FALSE(w);
  EXPECT_EQ(w.error().Text(), "invalid artifact: got *commonpb.ArtifactSpec_HelmInGitRepo");
  EXPECT_TRUE(w.error().Is(ErrInvalidArtifact()));
  // The type is valid but no artifact was set, which is refused in the same way as a wrong one.
  ArtifactSpec none;
  none.type = "Helm";
  EXPECT_EQ(ArtifactSpecToJson(none).error().Text(), "invalid artifact: got <nil>");
  ArtifactSpec bad;
  bad.type = "Kustomize";
  EXPECT_EQ(ArtifactSpecToJson(bad).error().Text(), "invalid artifact: invalid artifact type 'Kustomize'");

  // Options of the matching kind are written, with the false force flag left out, and the empty
  // revision and paths leave no keys.
  ArtifactSpec yaml;
  yaml.type = "Yaml";
  YAMLInGitRepo y;
  y.repository = "r";
  y.project = "p";
  yaml.artifact = y;
  yaml.options = YAMLOptions{false, true};
  EXPECT_EQ(jsondoc::Dump(*ArtifactSpecToJson(yaml)),
            R"({"type":"Yaml","artifact":{"repository":"r","project":"p"},"options":{"disableOpenAPIValidation":true}})");
}

}  // namespace
}  // namespace tkctl::hub::commonpb

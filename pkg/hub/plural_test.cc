/*
 * Checks both functions against tables of pairs, the input first and the expected text second. The
 * first table holds kind names and their URL segments, the second holds words chosen to reach
 * particular rules and casings.
 */
#include "pkg/hub/plural.h"

#include <gtest/gtest.h>

namespace tkctl::hub {
namespace {

// A rule change that breaks a pair here changes a URL segment. Names ending in "s" part ways by
// rule order: "SecretProviderClass" meets the "ss" rule first and gains "es", while "Credentials"
// gets as far as the plain "s" rule and keeps its form.
TEST(ResourceSegment, RegisteredKinds) {
  const char* cases[][2] = {
      {"Cluster", "clusters"},
      {"FleetPlan", "fleetplans"},
      {"Gateway", "gateways"},
      {"HOVURule", "hovurules"},
      {"WorkloadTemplate", "workloadtemplates"},
      {"EnvironmentSummary", "environmentsummaries"},
      {"ActiveuserSummary", "activeusersummaries"},
      {"PaasUtility", "paasutilities"},
      {"EKSPodIdentity", "ekspodidentities"},
      {"Repository", "repositories"},
      {"ContainerRegistry", "containerregistries"},
      {"OPAPolicy", "opapolicies"},
      {"HOVUPolicy", "hovupolicies"},
      {"ChargebackCommonServicesPolicy", "chargebackcommonservicespolicies"},
      {"PaasInventory", "paasinventories"},
      {"Credentials", "credentials"},
      {"GlobalSettings", "globalsettings"},
      {"WorkspaceAddCollaborators", "workspaceaddcollaborators"},
      {"SecretProviderClass", "secretproviderclasses"},
      {"BreakGlassAccess", "breakglassaccesses"},
      {"AIConversation", "aiconversations"},
      {"Project", "projects"},
      {"Metric", "metrics"},
      {"Warmpool", "warmpools"},
      {"OPAProfile", "opaprofiles"},
      {"Stat", "stats"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResourceSegment(c[0]), c[1]) << c[0];
}

// Casings are varied on purpose: "box" matches a pattern as written, "BOX" its capital form and
// "Vertex" the form without regard to case. "Node2" and the empty word match nothing and come back
// unchanged.
TEST(Pluralize, Rules) {
  const char* cases[][2] = {
      {"quiz", "quizzes"},  {"ox", "oxen"},        {"OX", "OXEN"},        {"oxen", "oxen"},
      {"mouse", "mice"},    {"matrix", "matrices"}, {"Vertex", "Vertices"}, {"box", "boxes"},
      {"BOX", "BOXES"},     {"hive", "hives"},     {"wife", "wives"},     {"half", "halves"},
      {"analysis", "analyses"}, {"datum", "data"}, {"criteria", "criteria"}, {"tomato", "tomatoes"},
      {"bus", "buses"},     {"Status", "Statuses"}, {"octopus", "octopi"}, {"axis", "axes"},
      {"Fish", "Fish"},     {"SPECIES", "SPECIES"}, {"SalesPerson", "SalesPeople"}, {"POLICEMAN", "POLICEMEN"},
      {"Child", "Children"}, {"ABC", "ABCS"},      {"Node2", "Node2"},    {"", ""},
      {"Query", "Queries"},
  };
  // The result is a std::string, so this compares text, not pointers; the streamed input names the
  // failing pair.
  for (const auto& c : cases) EXPECT_EQ(Pluralize(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace tkctl::hub

// The JSON form of the cost profile records and their provider parameters: which keys are
// always written and which are left out when empty, keys that differ from the member names
// (`project_id`, `useClusterCred`, the snake-case keys of GCP credentials), credentials kept
// as they are, optional statuses and specs, and reading. Tables over the records by name.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/config/cost_family_testing.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace cost_json_test {

using cost_family_testing::JsonKeysCase;
using cost_family_testing::JsonReadCase;
using cost_family_testing::JsonWriteCase;

#define COSTJ_META "12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 "

const JsonWriteCase kWrites[] = {
    // The always/omit rules: each record as new, then filled.
    {"CostProfileSpec", "", "{}"},
    {"CostProfileSpec", "08 01 12 03 61 77 73", R"({"shareMode":"ALL","providerType":"aws"})"},
    {"CostProfileSpec", "08 FF FF FF FF 0F", R"({"shareMode":"-1"})"},
    {"CostProfileStatus", "", "{}"},
    {"CostProfileStatus", "12 00", R"({"projects":[{"project_id":""}]})"},
    {"ProjectCostProfile", "", R"({"project_id":""})"},
    {"ProjectCostProfile", "0A 03 61 62 63 12 03 78 79 7A", R"({"costprofileID":"abc","project_id":"xyz"})"},
    {"CostProfileVersionSpec", "", R"({"profileName":""})"},
    {"CostProfileVersionSpec", "0A 00 12 02 76 31", R"({"installationParams":{},"profileName":"v1"})"},
    {"CostProfileVersionStatus", "", R"({"profileId":""})"},
    {"CostProfileVersionStatus", "0A 03 61 62 63", R"({"profileId":"abc"})"},
    {"CostProfileParams", "", "{}"},
    {"CostProfileParams", "0A 00", R"({"azure":{}})"},
    {"CostProfileParams", "22 00 1A 00 12 00", R"({"aws":{},"gcp":{},"other":{}})"},
    {"AzureCostProfile", "0A 0B 0A 03 67 70 75 12 04 74 72 75 65", R"({"gpuEstimates":{"gpuLabel":"gpu","gpuLabelValue":"true"}})"},
    {"AzureCustomPricing", "", "{}"},
    {"AzureCustomPricing", "58 01", R"({"useClusterCred":true})"},
    {"AzureCustomPricing", "2A 00", R"({"spotInstance":{}})"},
    {"AzureCustomPricing", "0A 01 61 12 01 62 1A 01 63 22 01 73 32 01 6E 3A 01 62 42 01 6F 4A 01 67 52 01 63",
     R"({"azureSubscriptionID":"a","azureTenantID":"b","azureClientID":"c","azureClientSecret":"s",)"
     R"("cloudCredentialsName":"n","billingAccountID":"b","offerID":"o","azureResourceGroupName":"g",)"
     R"("azureClusterName":"c"})"},
    {"SpotInstance", "0A 01 6B 12 01 76", R"({"spotLabel":"k","spotLabelValue":"v"})"},
    {"AwsCostProfile", "1A 02 28 01", R"({"awsCredentials":{"useClusterCred":true}})"},
    {"AwsSpotIntegration", "0A 01 61 32 01 66", R"({"spotLabel":"a","awsAccountId":"f"})"},
    {"AwsCurIntegration", "0A 01 61 2A 01 65", R"({"athenaRegion":"a","masterPayerArn":"e"})"},
    {"AwsCredsCostProfile", "0A 01 6E 12 01 73 22 01 72",
     R"({"awsServiceKeyName":"n","awsServiceKeySecret":"s","roleArn":"r"})"},
    {"GcpCostProfile", "", "{}"},
    {"GcpCostProfile", "0A 00", R"({"gcpCredentials":{}})"},
    {"GcpCredsCostProfile", "68 01", R"({"useClusterCred":true})"},
    {"GcpCredsCostProfile", "0A 01 74 12 01 70 1A 01 69 22 01 6B 2A 01 65 32 01 63 3A 01 61 42 01 74 4A 01 78 52 01 79 5A 01 75 62 01 6E",
     R"({"type":"t","project_id":"p","private_key_id":"i","private_key":"k","client_email":"e","client_id":"c",)"
     R"("auth_uri":"a","token_uri":"t","auth_provider_x509_cert_url":"x","client_x509_cert_url":"y",)"
     R"("universe_domain":"u","cloudCredentialsName":"n"})"},
    {"OtherCostProfile", "", "{}"},
    {"OtherCostProfile", "0A 03 30 2E 35 1A 01 32", R"({"cpu":"0.5","gpu":"2"})"},
};

TEST(CostJson, Writing) { cost_family_testing::ExpectJsonWrites(kWrites); }

TEST(CostJson, KeysOfKindsListsAndReferences) {
  const std::vector<std::string> kind = {"metadata", "spec"};
  const std::vector<std::string> with_status = {"metadata", "spec", "status"};
  const std::vector<std::string> list = {"metadata"};
  const JsonKeysCase cases[] = {
      {"CostProfile", "", kind, "spec", "{}"},
      {"CostProfile", "22 00", with_status, "status", "{}"},
      {"CostProfile", "0A 03 12 01 4B", {"kind", "metadata", "spec"}},
      {"CostProfile", "0A 03 0A 01 76", {"apiVersion", "metadata", "spec"}},
      {"CostProfileVersion", "", list},
      {"CostProfileVersion", "1A 00 22 00", with_status, "spec", R"({"profileName":""})"},
      {"CostProfileVersion", "22 00", {"metadata", "status"}, "status", R"({"profileId":""})"},
      {"CostProfileSummaryView", "", with_status, "status", "{}"},
      {"CostProfileList", "", list},
      {"CostProfileList", "1A 00", {"metadata", "items"}},
      {"CostProfileVersionList", "", list},
      {"CostProfileSummaryViewList", "", list, "metadata", R"({"count":0,"offset":0,"limit":0})"},
      {"CostProfileRef", "", {"profile", "version", "enforced"}, "enforced", "false"},
      {"CostProfileRef", "18 01", {"profile", "version", "enforced"}, "enforced", "true"},
  };
  cost_family_testing::ExpectJsonKeys(cases);
}

const JsonReadCase kReads[] = {
    {"CostProfileSpec", R"({"shareMode":"CUSTOM","providerType":"gcp"})", "08 02 12 03 67 63 70"},
    {"CostProfileSpec", R"({"shareMode":"SOMETIMES"})", ""},
    {"CostProfileSpec", R"({"SHAREMODE":"ALL","ProviderType":"x"})", "08 01 12 01 78"},
    {"ProjectCostProfile", R"({"projectID":"x","costprofileID":"c"})", "0A 01 63"},
    {"ProjectCostProfile", R"({"Project_ID":"x"})", "12 01 78"},
    {"CostProfileVersionSpec", R"({"installationParams":{"other":{"cpu":"1.0"}},"profileName":"p"})",
     "0A 07 22 05 0A 03 31 2E 30 12 01 70"},
    {"CostProfileVersionSpec", R"({"installationParams":null})", ""},
    {"AzureCustomPricing", R"({"spotInstance":{}})", "2A 00"},
    {"AzureCustomPricing", R"({"spotInstance":null})", ""},
    {"AzureCustomPricing", R"({"clusterCred":true})", ""},
    {"AzureCustomPricing", R"({"USECLUSTERCRED":true,"azureClientSecret":"s"})", "22 01 73 58 01"},
    {"GcpCredsCostProfile", R"({"clusterCred":true})", ""},
    {"GcpCredsCostProfile", R"({"useClusterCred":true})", "68 01"},
    {"GcpCredsCostProfile", R"({"projectId":"p","privateKey":"k"})", ""},
    {"GcpCredsCostProfile", R"({"project_id":"p","private_key":"k"})", "12 01 70 22 01 6B"},
    {"GcpCredsCostProfile", R"({"private_key":5})", nullptr},
    {"AwsCredsCostProfile", R"({"useClusterCred":"yes"})", nullptr},
    // A kind's status: present for an object, absent for null.
    {"CostProfile", R"({"status":{}})", "0A 00 " COSTJ_META "1A 00 22 00"},
    {"CostProfile", R"({"status":null,"spec":{"providerType":"aws"}})", "0A 00 " COSTJ_META "1A 05 12 03 61 77 73"},
    {"CostProfileVersion", R"({"spec":{"profileName":"v"}})", "0A 00 " COSTJ_META "1A 03 12 01 76"},
    {"CostProfileRef", R"({"enforced":true})",
     "0A 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 12 0F 1A 0B 08 80 92 B8 C3 98 FE FF FF FF 01 42 00 18 01"},
};

TEST(CostJson, Reading) { cost_family_testing::ExpectJsonReads(kReads); }

}  // namespace cost_json_test
}  // namespace tkctl::types::config

#undef COSTJ_META

// Driver configuration: the variant chosen by the type (number one way, exact text the other),
// containers with volumes, Kubernetes options and credentials, HTTP, functions and their
// wrapped flags; the inline workflow handler references.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/eaas/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/eaas/driverconfig.h"

namespace tkctl::hub::storage::eaas {
namespace driverconfig_test {

using testing::FromJson;

constexpr std::string_view kHubContainer = R"({"type":"container","timeoutSeconds":60,"maxRetryCount":3,
  "successCondition":"ok","pollingConfig":{"repeat":"5s","until":"done"},
  "container":{"image":"img","arguments":["a"],"commands":["c"],"envVars":{"E":"1"},"files":{"f":"ZGF0YQ=="},
    "workingDirPath":"/w","cpuLimitMilli":"500","memoryLimitMb":"256",
    "volumes":[{"usePVC":true,"mountPath":"/v","pvcSizeGB":"5","pvcStorageClass":"s","enableBackupAndRestore":true},{"mountPath":"/x"}],
    "volumeOptions":{"mountPath":"/o","enableBackupAndRestore":true},
    "kubeConfigOptions":{"outOfCluster":true,"kubeConfig":"cfg"},
    "kubeOptions":{"namespace":"ns","serviceAccountName":"sa","resources":["pods"],"labels":{"l":"1"},
      "nodeSelector":{"n":"1"},"securityContext":{},
      "tolerations":[{"key":"k","operator":"Exists","effect":"NoSchedule"}],
      "affinity":{"nodeAffinity":{}}},
    "imagePullCredentials":{"registry":"r","username":"u","password":"p"}},
  "http":{"endpoint":"dropped"}})";

TEST(EaasDriverConfig, ContainerHubToStoredToHub) {
  auto h = FromJson<eaaspb::DriverConfig>(kHubContainer);
  const eaaspb::DriverConfig before = h;
  cv1::DriverConfig s = toSpokeDriverConfig(h);
  EXPECT_EQ(h, before);
  EXPECT_EQ(s.type, cv1::DriverType::DRIVER_TYPE_CONTAINER);
  EXPECT_EQ(s.polling_config->until, "done");
  EXPECT_FALSE(s.http);  // not the type's variant
  const auto& c = *s.container;
  EXPECT_EQ(c.env_vars.at("E"), "1");
  EXPECT_EQ(c.memory_limit_mb, "256");
  EXPECT_TRUE(c.volumes[0].enable_backup_and_restore);
  EXPECT_TRUE(c.volumes[0].use_pvc->value);
  EXPECT_FALSE(c.volumes[1].use_pvc);
  EXPECT_FALSE(c.volume_options->enable_backup_and_restore);  // not carried for volumeOptions
  EXPECT_TRUE(c.kube_config_options->out_of_cluster);
  ASSERT_TRUE(c.kube_options->security_context);  // present and empty
  EXPECT_FALSE(c.kube_options->security_context->privileged);
  EXPECT_EQ(c.kube_options->tolerations, h.container->kubeOptions->tolerations);
  EXPECT_EQ(*c.kube_options->affinity, *h.container->kubeOptions->affinity);
  EXPECT_EQ(c.image_pull_credentials->password, "p");

  const cv1::DriverConfig stored = s;
  eaaspb::DriverConfig back = toHubDriverConfig(s);
  EXPECT_EQ(s, stored);
  eaaspb::DriverConfig want = before;
  want.http.reset();
  want.container.get()->volumeOptions.get()->enableBackupAndRestore = false;
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();
  // The workflow handler form is the same conversion.
  auto wh = FromJson<eaaspb::WorkflowHandlerConfig>(kHubContainer);
  EXPECT_EQ(toSpokeWorkflowHandlerConfig(wh), stored);
  EXPECT_EQ(*toHubWorkflowHandlerConfig(stored).container, *want.container);
}

TEST(EaasDriverConfig, TypeSelectsTheVariant) {
  auto s = FromJson<cv1::DriverConfig>(R"({"type":"DRIVER_TYPE_CONTAINER","container":{"image":"i"},"http":{"endpoint":"e"},
    "function":{"name":"f"}})");
  struct Stored {
    int32_t type;
    const char* text;
    bool container, http, function;
  } stored_cases[] = {{1, "container", true, false, false}, {2, "http", false, true, false},
                      {4, "function", false, false, true},  {3, "short_circuit", false, false, false},
                      {0, "unspecified", false, false, false}, {9, "9", false, false, false}};
  for (const auto& c : stored_cases) {
    s.type = static_cast<cv1::DriverType>(c.type);
    auto h = toHubDriverConfig(s);
    EXPECT_EQ(h.type, c.text);
    EXPECT_EQ(bool(h.container), c.container) << c.text;
    EXPECT_EQ(bool(h.http), c.http) << c.text;
    EXPECT_EQ(bool(h.function), c.function) << c.text;
  }
  s.type = static_cast<cv1::DriverType>(9);
  EXPECT_EQ(static_cast<int32_t>(toSpokeDriverConfig(toHubDriverConfig(s)).type), 0);

  auto h = FromJson<eaaspb::DriverConfig>(R"({"container":{"image":"i"},"http":{"endpoint":"e"}})");
  struct Hub {
    const char* type;
    int32_t stored;
    bool container, http;
  } hub_cases[] = {{"CONTAINER", 1, false, false}, {"Container", 1, false, false}, {"container", 1, true, false},
                   {"http", 2, false, true},       {"function", 4, false, false},   {"short_circuit", 3, false, false}};
  for (const auto& c : hub_cases) {
    h.type = c.type;
    auto out = toSpokeDriverConfig(h);
    EXPECT_EQ(static_cast<int32_t>(out.type), c.stored) << c.type;
    EXPECT_EQ(bool(out.container), c.container) << c.type;
    EXPECT_EQ(bool(out.http), c.http) << c.type;
    EXPECT_FALSE(out.function) << c.type;
  }
}

TEST(EaasDriverConfig, FunctionFlagsAndLanguage) {
  auto h = FromJson<eaaspb::DriverConfig>(R"({"type":"function","function":{"name":"fn","language":"Python","source":"s",
    "functionDependencies":["d"],"systemPackages":["p"],"targetPlatforms":["t"],"languageVersion":"3.11",
    "buildArgs":["b"],"buildSecrets":["x"],"cpuLimitMilli":"1","memoryLimitMb":"2","image":"i","functionProcess":"fp",
    "maxConcurrency":7,"numReplicas":2,"inactivityTimeoutSeconds":30,
    "kubeOptions":{"securityContext":{"privileged":false}},"imagePullCredentials":{"registry":"r"}}})");
  const eaaspb::DriverConfig before = h;
  auto s = toSpokeDriverConfig(h);
  const auto& f = *s.function;
  EXPECT_EQ(f.language, cv1::FunctionLanguage::FUNCTION_LANGUAGE_PYTHON);
  ASSERT_TRUE(f.skip_build);  // always present, false for an absent source
  EXPECT_FALSE(f.skip_build->value);
  EXPECT_EQ(f.max_concurrency, 7);
  EXPECT_EQ(f.num_replicas, 2u);
  ASSERT_TRUE(f.kube_options->security_context->privileged);
  EXPECT_FALSE(f.kube_options->security_context->privileged->value);
  EXPECT_FALSE(f.kube_options->security_context->read_only_root_file_system);
  // Stored-only fields are lost towards the hub.
  s.function.get()->variables.emplace().fields["v"] = record::Value::Number(1);
  s.function.get()->headers = {{"h", "v"}};
  auto back = toHubDriverConfig(s);
  eaaspb::DriverConfig want = before;
  want.function.get()->language = "python";
  want.function.get()->skipBuild.emplace().value = false;
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();

  h.function.get()->language = "none";
  EXPECT_EQ(toSpokeDriverConfig(h).function->language, cv1::FunctionLanguage::FUNCTION_LANGUAGE_UNSPECIFIED);
  EXPECT_EQ(toHubDriverConfig(toSpokeDriverConfig(h)).function->language, "unspecified");
  h.function.reset();
  auto none = toSpokeDriverConfig(h);
  EXPECT_EQ(none.type, cv1::DriverType::DRIVER_TYPE_FUNCTION);
  EXPECT_FALSE(none.function);
}

TEST(EaasDriverConfig, WorkflowHandlerReferences) {
  EXPECT_FALSE(toHubWorkflowHandlerCompoundRef({}));
  EXPECT_FALSE(toSpokeWorkflowHandlerCompoundRef({}));
  record::Ptr<eaaspb::WorkflowHandlerCompoundRef> h = FromJson<eaaspb::WorkflowHandlerCompoundRef>(R"({"name":"wh",
    "data":{"config":{"type":"http","http":{"endpoint":"e","caCert":"c"}},
      "inputs":[{"name":"ctx","data":{"variables":[{"name":"v","valueType":"text"}]}}],"outputs":{"o":1}}})");
  auto s = toSpokeWorkflowHandlerCompoundRef(h);
  ASSERT_TRUE(s && s->data && s->data->config);
  EXPECT_EQ(s->data->config->http->ca_cert, "c");
  EXPECT_EQ(s->data->inputs.at(0).data->variables.at(0).valueType, cv1::VariableValueType::VARIABLE_VALUE_TYPE_TEXT);
  EXPECT_TRUE(s->data->labels.empty());
  s.get()->data.get()->labels = {{"l", "x"}};  // not read towards the hub
  auto back = toHubWorkflowHandlerCompoundRef(s);
  EXPECT_EQ(*back, *h) << back->String() << "\n" << h->String();
  record::Ptr<eaaspb::WorkflowHandlerCompoundRef> name_only = eaaspb::WorkflowHandlerCompoundRef{};
  name_only.get()->name = "n";
  EXPECT_FALSE(toSpokeWorkflowHandlerCompoundRef(name_only)->data);
}

}  // namespace driverconfig_test
}  // namespace tkctl::hub::storage::eaas

// The example documents the environment-manager commands show after "See examples: " when
// they refuse their arguments (YAML, from an empty line on). Each applies as it stands, so a
// user can start from it: applied, it creates the example object.
#pragma once

#include <string_view>

namespace tkctl::commands::environment::samples {

// A part of most examples: shared with two projects.
#define TKCTL_ENVIRONMENT_SHARING \
  "  sharing:\n"                \
  "    enabled: true\n"         \
  "    projects:\n"             \
  "    - name: project-1\n"     \
  "    - name: project-2\n"

inline constexpr std::string_view kConfigContext =
    "\n"
    "apiVersion: eaas.zenthal/v1\n"
    "kind: ConfigContext\n"
    "metadata:\n"
    "  name: example-config-context\n"
    "  project: defaultproject\n"
    "spec:\n" TKCTL_ENVIRONMENT_SHARING
    "  envs:\n"
    "  - key: SAMPLE_ENV_1\n"
    "    value: sample-value-1\n"
    "  - key: SAMPLE_ENV_2\n"
    "    value: sample-value-2\n"
    "  files:\n"
    "  - name: sample-file\n"
    "    data: c2FtcGxlLWRhdGE=\n"
    "  variables:\n"
    "  - name: var1\n"
    "    value: val1\n"
    "    valueType: text\n"
    "    options:\n"
    "      sensitive: false\n"
    "      required: true\n"
    "      override:\n"
    "        type: allowed\n";

inline constexpr std::string_view kDriver =
    "\n"
    "apiVersion: eaas.zenthal/v1\n"
    "kind: Driver\n"
    "metadata:\n"
    "  name: example-driver\n"
    "  project: defaultproject\n"
    "spec:\n" TKCTL_ENVIRONMENT_SHARING;

inline constexpr std::string_view kEnvironment =
    "\n"
    "apiVersion: eaas.zenthal/v1\n"
    "kind: Environment\n"
    "metadata:\n"
    "  name: example-environment\n"
    "  project: defaultproject\n"
    "spec:\n" TKCTL_ENVIRONMENT_SHARING
    "  template:\n"
    "    name: example-template\n";

inline constexpr std::string_view kEnvironmentTemplate =
    "\n"
    "apiVersion: eaas.zenthal/v1\n"
    "kind: EnvironmentTemplate\n"
    "metadata:\n"
    "  name: example-environment-template\n"
    "  project: defaultproject\n"
    "spec:\n" TKCTL_ENVIRONMENT_SHARING
    "  resources:\n"
    "  - kind: resource\n"
    "    name: example-static-resource\n"
    "    type: static\n"
    "  - kind: resource\n"
    "    name: example-dynamic-resource\n"
    "    type: dynamic\n"
    "  version: v1\n"
    "  versionState: active\n";

inline constexpr std::string_view kResourceTemplate =
    "\n"
    "apiVersion: eaas.zenthal/v1\n"
    "kind: ResourceTemplate\n"
    "metadata:\n"
    "  name: example-resource-template\n"
    "  project: defaultproject\n"
    "spec:\n"
    "  version: v1\n"
    "  versionState: active\n"
    "  provider: terraform\n"
    "  providerOptions:\n"
    "    terraform:\n"
    "      useSystemStateStore: true\n"
    "      version: 1.10.2\n"
    "  repositoryOptions:\n"
    "    branch: master\n"
    "    directoryPath: /\n"
    "    name: sample-repo\n"
    "  contexts:\n"
    "  - name: sample-context\n"
    "    version: v1\n"
    "  agents:\n"
    "  - kind: resource\n"
    "    name: example-static-resource\n"
    "    type: static\n"
    "  - kind: resource\n"
    "    name: example-dynamic-resource\n"
    "    type: dynamic\n" TKCTL_ENVIRONMENT_SHARING;

inline constexpr std::string_view kWorkflowHandler =
    "\n"
    "apiVersion: eaas.zenthal/v1\n"
    "kind: WorkflowHandler\n"
    "metadata:\n"
    "  name: example-workflow-handler\n"
    "  project: defaultproject\n"
    "spec:\n" TKCTL_ENVIRONMENT_SHARING;

#undef TKCTL_ENVIRONMENT_SHARING

}  // namespace tkctl::commands::environment::samples

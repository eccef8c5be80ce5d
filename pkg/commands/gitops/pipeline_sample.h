// The sample older pipeline document that `create pipeline` shows when its file is missing.
#pragma once

namespace tkctl::commands::gitops {

// Holds a complete YAML pipeline whose edges chain three stages by name: approval, then template,
// then workload. Renaming a stage means changing the edges that cite it too. As a raw string, it
// is shown exactly as typed: the line break after the opening parenthesis becomes a leading blank
// line, and the indentation is YAML structure, so reformatting it like C++ would alter the
// document. Quotes and the parentheses in ns-$(stage.name)$ need no escaping, but a closing
// parenthesis directly followed by a double quote would end the literal early. Being inline, it
// can be included from several sources and remain one definition.
inline constexpr const char* kPipelineSample = R"(
---
apiVersion: pipeline.corvane/v2
kind: Pipeline
metadata:
  name: demo-pipeline
  displayName: demo-pipeline
spec:
  stages:
    - name: approval
      stageType: ApprovalStage
      stageConfig:
        approval:
          approvalType: Email
          approvers:
            - ops-lead
          emails:
            - ops-lead@example.com
          timeout: 2m
        onFailure: Stop
      variables:
        - name: release
          type: StringType
          value: "1.0"
    - name: template
      stageType: DeployWorkloadTemplateStage
      preConditions:
        - conditionType: EvaluateExpression
          config:
            expression: trigger.name == "webhook"
      stageConfig:
        workloadTemplate:
          workloadTemplateRef: web-template
          namespace: ns-$(stage.name)$
          placement:
            placementType: ClusterSelector
            clusterSelector: tkctl.dev/clusterName=prod
            driftAction: DriftReconcillationActionNotSet
          overrides:
            - overrideType: HelmValuesOverrideTemplate
              templateSource: OverrideTemplateSourceRepo
              repositoryRef: values-repo
              revision: main
              repoPaths:
                - folderPath: overrides
                  fileFilter: "*.yaml"
            - overrideType: HelmValuesOverrideTemplate
              templateSource: OverrideTemplateSourceInline
              overrideWeight: 20
              inlineTemplate: |
                replicaCount: 2
            - overrideType: HelmSetStringOverrideTemplate
              templateSource: OverrideTemplateSourceInline
              overrideWeight: 30
              inlineTemplate: image.tag=1.0
      variables:
        - name: region
          type: StringType
          value: us-west-2
        - name: tier
          type: StringType
          value: web
        - name: owner
          type: StringType
          value: ops
    - name: workload
      stageType: DeployWorkloadStage
      stageConfig:
        deployment:
          workloadRef: web
  edges:
    - source: approval
      target: template
    - source: template
      target: workload
  variables:
    - name: environment
      type: StringType
      value: staging
---
)";

}  // namespace tkctl::commands::gitops

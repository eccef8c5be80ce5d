// Pipeline triggers between the hub TriggerSpec and the stored Trigger records beside the
// pipeline, and the pipeline status the stored triggers give (their webhook address and secret).
#include <array>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/gitops/pipeline_parts.h"
#include "utils/json/json.h"

namespace tkctl::hub::storage::gitops {
namespace {

using pipeline::WebhookTriggerConfigType;

// The webhook providers by their stored number (0 is not set).
constexpr std::array<std::string_view, 5> kProviders = {"", "Github", "Gitlab", "Bitbucket", "AzureRepos"};

std::string ProviderText(WebhookTriggerConfigType t) {
  auto i = static_cast<size_t>(t);
  return i < kProviders.size() ? std::string(kProviders[i]) : std::string();
}

WebhookTriggerConfigType ProviderOf(const std::string& text) {
  for (size_t i = 1; i < kProviders.size(); ++i)
    if (text == kProviders[i]) return static_cast<WebhookTriggerConfigType>(i);
  return WebhookTriggerConfigType::WebhookTriggerConfigTypeNotSet;
}

gitopspb::GitRepoConfig ToGit(const pipeline::Trigger& s, const pipeline::GitRepositoryConfig& git) {
  gitopspb::GitRepoConfig h;
  h.repository = s.spec.repositoryRef;
  h.revision = git.revision;
  h.paths = Named<commonpb::File>(git.paths);
  return h;
}

void FromGit(const gitopspb::GitRepoConfig& h, pipeline::Trigger& s) {
  s.spec.repositoryRef = h.repository;
  auto& git = s.spec.repositoryConfig.git.emplace();
  git.revision = h.revision;
  git.paths = NamesOf(h.paths);
}

}  // namespace

std::optional<gitopspb::TriggerSpec> ToTriggerSpec(const pipeline::Trigger& s) {
  gitopspb::TriggerSpec h;
  h.name = s.metadata.name;
  h.variables = MapList<gitopspb::VariableSpec>(s.spec.variables, &ToVariable);
  const auto& repo = s.spec.repositoryConfig;
  switch (s.spec.triggerType) {
    case pipeline::TriggerType::PeriodicSCMTrigger: {
      h.type = "Cron";
      const auto* scm = s.spec.triggerConfig.periodicSCM.get();
      if (scm == nullptr) break;
      auto& cron = h.cron.emplace();
      cron.cronExpression = scm->cronExpression;
      if (const auto* git = repo.git.get()) {
        cron.git = ToGit(s, *git);
      } else if (const auto* helm = repo.helm.get()) {
        auto& out = cron.helm.emplace();
        out.repository = s.spec.repositoryRef;
        out.chartName = helm->chartName;
        out.chartVersion = helm->revision;
      }
      break;
    }
    case pipeline::TriggerType::WebhookTrigger: {
      h.type = "Webhook";
      const auto* webhook = s.spec.triggerConfig.webhook.get();
      if (webhook == nullptr) break;
      auto& out = h.webhook.emplace();
      // A Helm repository is not carried for webhook triggers.
      if (const auto* git = repo.git.get()) {
        auto& g = out.git.emplace();
        g = ToGit(s, *git);
        g.provider = ProviderText(webhook->configType);
      }
      break;
    }
    default: return std::nullopt;
  }
  return h;
}

pipeline::Trigger FromTriggerSpec(const gitopspb::TriggerSpec& h) {
  pipeline::Trigger s;
  s.metadata.name = h.name;
  s.spec.variables = MapList<pipeline::InlineVariableSpec>(h.variables, &FromVariable);
  if (h.type == "Cron") {
    s.spec.triggerType = pipeline::TriggerType::PeriodicSCMTrigger;
    if (const auto* cron = h.cron.get()) {
      auto& scm = s.spec.triggerConfig.periodicSCM.emplace();
      scm.cronExpression = cron->cronExpression;
      if (const auto* git = cron->git.get()) {
        FromGit(*git, s);  // the provider is not stored
      } else if (const auto* helm = cron->helm.get()) {
        s.spec.repositoryRef = helm->repository;
        auto& out = s.spec.repositoryConfig.helm.emplace();
        out.chartName = helm->chartName;
        out.revision = helm->chartVersion;
      }
    }
  } else if (h.type == "Webhook") {
    s.spec.triggerType = pipeline::TriggerType::WebhookTrigger;
    if (const auto* webhook = h.webhook.get()) {
      auto& cfg = s.spec.triggerConfig.webhook.emplace();
      // A Helm member is not stored.
      if (const auto* git = webhook->git.get()) {
        cfg.configType = ProviderOf(git->provider);
        FromGit(*git, s);
      }
    }
  }
  return s;
}

Result<commonpb::Status> ToTriggerStatus(const std::vector<pipeline::Trigger>& triggers) {
  commonpb::Status status;
  std::string doc;
  for (const auto& t : triggers) {
    const auto* w = t.status.extra.webHook.get();
    if (w == nullptr) continue;
    doc += doc.empty() ? "{\"triggers\":[" : ",";
    doc += "{\"name\":";
    utils::json::AppendQuoted(doc, t.metadata.name);
    if (!w->webHookURL.empty()) {
      doc += ",\"webhookURL\":";
      utils::json::AppendQuoted(doc, w->webHookURL);
    }
    if (!w->webHookSecret.empty()) {
      doc += ",\"webhookSecret\":";
      utils::json::AppendQuoted(doc, w->webHookSecret);
    }
    doc += "}";
  }
  if (doc.empty()) return status;
  doc += "]}";
  ::tkctl::record::Struct data;
  if (auto r = data.UnmarshalJSON(doc); !r) return std::unexpected(r.error());
  status.extra.emplace().data = std::move(data);
  return status;
}

}  // namespace tkctl::hub::storage::gitops

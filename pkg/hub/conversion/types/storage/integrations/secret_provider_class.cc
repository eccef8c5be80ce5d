// SecretProviderClass <-> the stored config SecretProviderClass (AWS only): the artifact or the
// wizard's parameters (the AWS secret objects as YAML text), the secret objects and sharing.
#include "pkg/hub/conversion/types/storage/artifactutil/spec_fields.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"
#include "pkg/hub/conversion/types/storage/integrations/sharing.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::hub::storage::integrations {
namespace {

using config::SecretProviderClassProvider;

constexpr std::string_view kObjectsKey = "objects";
constexpr std::string_view kRegionKey = "region";

utils::Error InvalidProvider(std::string_view provider) {
  return utils::Error("Invalid secret provider type " + std::string(provider));
}

// The objects as YAML through their JSON form (empty fields left out, keys sorted).
Result<std::string> ObjectsText(const std::vector<config::AWSSecretParameterObject>& objects) {
  config::AWSSecretParameters holder;
  holder.objects = objects;
  auto text = holder.MarshalJSON();
  if (!text) return std::unexpected(text.error());
  auto value = utils::json::Parse(*text);
  if (!value) return std::unexpected(value.error());
  return utils::yaml::Marshal((*value)[std::string(kObjectsKey)]);
}

// YAML text as a list of objects through the JSON form, keys by their JSON names.
Result<std::vector<config::AWSSecretParameterObject>> ObjectsFromText(std::string_view text) {
  auto value = utils::yaml::Load(text);
  if (!value) return std::unexpected(value.error());
  utils::json::Value holder = utils::json::Value::object();
  holder[std::string(kObjectsKey)] = std::move(*value);
  auto json = utils::json::Marshal(holder);
  if (!json) return std::unexpected(json.error());
  config::AWSSecretParameters read;
  if (auto r = read.UnmarshalJSON(*json); !r) return std::unexpected(r.error());
  return std::move(read.objects);
}

// The secret objects one by one: secretName, type, labels, annotations and data by name.
template <class To, class From>
std::vector<To> SecretObjects(const std::vector<From>& in) {
  return MapList<To>(in, [](const From& o) {
    To t;
    CopySameNamed(o, t);
    return t;
  });
}

}  // namespace

Result<void> secretProviderClassConvertor::To(integrationspb::SecretProviderClass& hub, StorageSecretProviderClass& w) {
  const config::SecretProviderClass& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The same-named fields and the metadata.
  MergeSameNamed(s, hub, NotCarried<secretProviderClassConvertor>());
  MetaToHub(s.metadata, md);
  // The provider (AWS is the only one) and the modification time.
  if (s.spec.provider != SecretProviderClassProvider::AWS) return std::unexpected(InvalidProvider(config::String(s.spec.provider)));
  spec.provider = "AWS";
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // The artifact conversion of a stored artifact never fails.
  spec.artifact = artifactutil::FromSpecFields(s.spec).ToArtifactSpec(s.metadata.name);
  // The secret objects and the sharing.
  spec.secretObject = SecretObjects<integrationspb::SecretObject>(s.spec.SecretObject);
  spec.sharing = ToSharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects)
                     .value_or(commonpb::SharingSpec{});
  // The AWS objects, without the region.
  const auto* params = s.spec.parameters.get();
  if (params == nullptr || !params->awsSecretParameters || params->awsSecretParameters->objects.empty()) return {};
  auto text = ObjectsText(params->awsSecretParameters->objects);
  if (!text) return std::unexpected(text.error());
  spec.parameters = {{std::string(kObjectsKey), std::move(*text)}};
  return {};
}

Result<void> secretProviderClassConvertor::From(const integrationspb::SecretProviderClass& hub,
                                                StorageSecretProviderClass& w) {
  config::SecretProviderClass& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The same-named fields and the metadata.
  MergeSameNamed(hub, s, NotCarried<secretProviderClassConvertor>());
  MetaFromHub(md, s.metadata);
  // The provider (AWS is the only one).
  if (spec.provider != "AWS") return std::unexpected(InvalidProvider(spec.provider));
  s.spec.provider = SecretProviderClassProvider::AWS;
  if (spec.artifact) {
    // The artifact.
    if (auto r = artifactutil::SpecFieldsFromHub(spec.artifact.get(), s.spec); !r) return r;
  } else {
    // The wizard's parameters. An empty map is not told from none here, so only a map with
    // entries replaces the stored parameters.
    s.spec.artifactType = config::ArtifactType::TovikWizardSecretProviderClass;
    if (!spec.parameters.empty()) {
      s.spec.parameters = config::SecretProviderClassParameters{};
      auto& params = *s.spec.parameters.get();
      std::string region;
      for (const auto& [key, value] : spec.parameters) {
        if (key == kObjectsKey) {
          auto objects = ObjectsFromText(value);
          if (!objects) return std::unexpected(objects.error());
          config::AWSSecretParameters aws;
          aws.objects = std::move(*objects);
          params.awsSecretParameters = std::move(aws);
        } else if (key == kRegionKey) {
          region = value;
        }
      }
      if (params.awsSecretParameters) params.awsSecretParameters.get()->region = region;
    }
  }
  // The secret objects and the sharing.
  s.spec.SecretObject = SecretObjects<config::SecretObject>(spec.secretObject);
  FromSharingAllOnly(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  return {};
}

}  // namespace tkctl::hub::storage::integrations

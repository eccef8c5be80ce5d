/*
 * Converts variable lists between stored and hub records for ToTerraform and FromTerraform, and
 * wraps paths as hub files.
 */
#include "pkg/hub/conversion/types/storage/gitops/helpers.h"

#include "pkg/hub/conversion/types/storage/copy.h"

namespace tkctl::hub::storage::gitops {

std::vector<gitopspb::KeyValue> ToKeyValues(const std::vector<infraprovisioner::KeyValue>& in) {
  return MapList<gitopspb::KeyValue>(in, [](const infraprovisioner::KeyValue& kv) {
    gitopspb::KeyValue out;
    // The type is an enum in the stored record but text on the hub, so it is mapped separately.
    CopySameNamed(kv, out, {"type"});  // the key and value
    out.type = kv.type == infraprovisioner::ValueType::SecureText ? "Secure" : "Plain";
    return out;
  });
}

std::vector<infraprovisioner::KeyValue> FromKeyValues(const std::vector<gitopspb::KeyValue>& in) {
  return MapList<infraprovisioner::KeyValue>(in, [](const gitopspb::KeyValue& kv) {
    infraprovisioner::KeyValue out;
    CopySameNamed(kv, out, {"type"});
    // Case matters: "secure" becomes PlainText and would return to the hub as "Plain".
    out.type = kv.type == "Secure" ? infraprovisioner::ValueType::SecureText : infraprovisioner::ValueType::PlainText;
    return out;
  });
}

// An empty name still yields a file, so callers check for an empty path first.
commonpb::File NamedFile(const std::string& name) {
  commonpb::File f;
  f.name = name;
  return f;
}

}  // namespace tkctl::hub::storage::gitops

#include "pkg/services/documents/documents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "pkg/runtime/log/log.h"
#include "proto/types/hub/infrapb/common.rec.h"
#include "utils/yaml/yaml.h"

namespace tkctl::documents {

using namespace tkctl::utils;  // errors, YAML and JSON texts
namespace {

const char* const kUnsupportedV3ClusterTypes[] = {"Vmware_vsphere", "Eksa_bm"};

const char* TypeTag(const yaml::Value& v) {
  if (v.is_array()) return "!!seq";
  if (v.is_object()) return "!!map";
  if (v.is_string()) return "!!str";
  if (v.is_boolean()) return "!!bool";
  if (v.is_number_float()) return "!!float";
  if (v.is_number()) return "!!int";
  return "!!null";
}

// The probe read from each document while grouping.
struct ResourceHeader {
  std::string api_version;
  std::string kind;
  std::string name;
};

Result<std::string> TextField(const yaml::Value& obj, const char* key, const char* into) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return std::string();
  if (it->is_string()) return it->get<std::string>();
  if (it->is_structured()) {
    return Failf("yaml: unmarshal errors:\n  cannot unmarshal {} into {}", TypeTag(*it), into);
  }
  // Scalars of other types are read as their text.
  return it->is_boolean() ? std::string(it->get<bool>() ? "true" : "false") : it->dump();
}

// The header of a decoded document (read from the value itself: grouping a large file
// must not parse every document a second time).
Result<ResourceHeader> ReadHeader(const yaml::Value* v) {
  ResourceHeader h;
  if (v->is_null()) return h;
  if (!v->is_object()) {
    return Failf("yaml: unmarshal errors:\n  line 1: cannot unmarshal {} into utils.yamlResourceType", TypeTag(*v));
  }
  auto api = TextField(*v, "apiVersion", "string");
  if (!api) return Fail(api.error());
  auto kind = TextField(*v, "kind", "string");
  if (!kind) return Fail(kind.error());
  h.api_version = *api;
  h.kind = *kind;
  auto md = v->find("metadata");
  if (md != v->end() && !md->is_null()) {
    if (!md->is_object()) {
      return Failf("yaml: unmarshal errors:\n  cannot unmarshal {} into utils.metadata", TypeTag(*md));
    }
    auto name = TextField(*md, "name", "string");
    if (!name) return Fail(name.error());
    h.name = *name;
  }
  return h;
}

// spec.type of a document that has a spec mapping; nothing otherwise.
std::optional<std::string> SpecType(const yaml::Value& v) {
  if (!v.is_object()) return std::nullopt;
  auto spec = v.find("spec");
  if (spec == v.end() || spec->is_null() || !spec->is_object()) return std::nullopt;
  auto type = TextField(*spec, "type", "string");
  if (!type) return std::nullopt;
  return *type;
}

std::optional<std::string> SpecType(std::string_view document) {
  auto v = yaml::Load(document);
  if (!v) return std::nullopt;
  return SpecType(*v);
}

bool CheckV3ApiSupport(const std::optional<std::string>& type) {
  if (!type) return false;
  for (const char* t : kUnsupportedV3ClusterTypes) {
    if (*type == t) return false;
  }
  return true;
}

std::string FindClusterKind(const std::string& api_version, const yaml::Value& document, bool v3_cluster) {
  const auto type = SpecType(document);
  if (type && *type == "pelvo") return v3_cluster ? "Cluster" : "ClusterV1";
  if (api_version.find(types::hub::infrapb::kAPIVersion) != std::string::npos && CheckV3ApiSupport(type)) return "Cluster";
  return "ClusterV1";
}

// The decoded documents of a stream, and each written again as YAML.
struct Decoded {
  std::vector<yaml::Value> values;
  std::vector<std::string> texts;
};

Result<Decoded> Decode(std::string_view bytes) {
  // The field types are not known here: words such as "NO" or "y" stay texts (and
  // come out quoted), so that a text field never turns into a boolean on the way.
  yaml::LoadOptions lo;
  lo.yaml11_booleans = false;
  auto docs = yaml::LoadAll(bytes, lo);
  if (!docs) return Fail(docs.error());
  yaml::EmitOptions o;
  o.indent = 4;
  o.width = 0;  // documents go to the platform as they are; keep texts on one line
  Decoded out;
  out.texts.reserve(docs->size());
  for (const auto& d : *docs) out.texts.push_back(yaml::Marshal(d, o));
  out.values = std::move(*docs);
  return out;
}

}  // namespace

const std::vector<std::string>& GroupedDocuments::Get(const std::string& key) const {
  static const std::vector<std::string> kNone;
  auto it = groups.find(key);
  return it == groups.end() ? kNone : it->second;
}

size_t GroupedDocuments::Position(const std::string& key, size_t index) const {
  auto it = positions.find(key);
  if (it == positions.end() || index >= it->second.size()) return 0;
  return it->second[index];
}

namespace {

// Reads the whole open file, refusing one that is not a regular file or that is (or grows)
// larger than max_bytes. The size is checked before anything is read, so a huge file costs
// nothing; the read itself stops one byte past the limit, for a file that grows meanwhile.
Result<std::string> ReadRegularFile(int fd, const std::string& path, size_t max_bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Failf("read {}: {}", path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return Failf("read {}: is a directory", path);
  if (!S_ISREG(st.st_mode)) return Failf("file {} is not a regular file", path);
  const auto too_large = [&] { return Failf("file {} is larger than the limit of {} bytes", path, max_bytes); };
  if (static_cast<uintmax_t>(st.st_size) > max_bytes) return too_large();
  // Opened without blocking (a pipe put in the file's place would wait for a writer);
  // reading a regular file must block as usual.
  if (int flags = ::fcntl(fd, F_GETFL); flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string content;
  content.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failf("read {}: {}", path, std::strerror(errno));
    }
    if (n == 0) break;
    if (content.size() + static_cast<size_t>(n) > max_bytes) return too_large();
    content.append(buf, static_cast<size_t>(n));
  }
  return content;
}

}  // namespace

Result<std::string> ReadYAMLFileContents(log::Logger& logger, const std::string& path, size_t max_bytes) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Failf("file {} does not exist", path);
  const size_t sep = path.find_last_of("/\\");
  const std::string base = sep == std::string::npos ? path : path.substr(sep + 1);
  const size_t dot = base.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : base.substr(dot);
  if (ext != ".yml" && ext != ".yaml") return Failf("file must a yaml file, file type is {}", ext);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failf("open {}: {}", path, std::strerror(errno));
  auto content = ReadRegularFile(fd, path, max_bytes);
  ::close(fd);
  if (!content) return content;
  // Resource files may hold credentials: the log names the file and its size only.
  logger.Debugf("YAML File Contents: %s: %d bytes", path, content->size());
  return content;
}

Result<std::vector<std::string>> SplitYAML(std::string_view bytes) {
  auto decoded = Decode(bytes);
  if (!decoded) return Fail(decoded.error());
  return std::move(decoded->texts);
}

bool IsPELVOConfig(std::string_view document) {
  auto type = SpecType(document);
  return type && *type == "pelvo";
}

Result<GroupedDocuments> SplitYamlAndGetListByKind(log::Logger& logger, std::string_view bytes, bool v3_cluster) {
  auto decoded = Decode(bytes);
  if (!decoded) return Fail(decoded.error());
  GroupedDocuments out;
  std::string cluster_name;
  for (size_t i = 0; i < decoded->texts.size(); ++i) {
    std::string& doc = decoded->texts[i];
    auto h = ReadHeader(&decoded->values[i]);
    if (!h) return Fail(h.error());
    if (!h->kind.empty()) {
      std::string key;
      if (h->kind == "Cluster") {
        key = FindClusterKind(h->api_version, decoded->values[i], v3_cluster);
      } else if (h->api_version.find("corvane/v2") != std::string::npos) {
        key = h->kind + "v2";
      } else {
        key = h->kind;
      }
      out.groups[key].push_back(std::move(doc));
      out.positions[key].push_back(i + 1);
    }
    if (h->kind == "Cluster") cluster_name = h->name;
    if (h->kind == "ClusterConfig") out.owners[h->name] = cluster_name;
  }
  if (logger.Enabled(log::Level::kDebug)) {
    // Documents may hold credentials: only their sizes are logged.
    std::string text = "YAML files grouped by kind\n";
    for (const auto& [key, list] : out.groups) {
      text += key + "\n";
      for (size_t i = 0; i < list.size(); ++i) text += fmt::format("\t{}: {} bytes\n", i, list[i].size());
    }
    logger.Debug(text);
  }
  return out;
}

Result<std::string> JoinYAML(const std::vector<std::string>& documents) {
  for (const auto& d : documents) {
    if (!yaml::LoadAll(d)) return Fail("Error decoding YAML content");
  }
  std::string out;
  for (size_t i = 0; i < documents.size(); ++i) {
    const std::string& d = documents[i];
    if (i > 0) {
      const std::string& prev = documents[i - 1];
      if (prev.empty() || prev.back() != '\n') out += '\n';
      out += "---";
      if (d.empty() || d.front() != '\n') out += '\n';
    }
    out += d;
  }
  return out;
}

}  // namespace tkctl::documents

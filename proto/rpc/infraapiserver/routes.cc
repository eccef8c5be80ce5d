// The infrastructure API's route table, its template compiler, pattern matcher and query
// filters (routes.h).
#include "proto/rpc/infraapiserver/routes.h"

#include <algorithm>

#include <fmt/format.h>

namespace tkctl::rpc::infraapiserver {

namespace {

using H = HttpMethod;
using F = FilterKind;

// clang-format off
constexpr Route kRoutes[] = {
    {1, "Cluster", "CreateCluster", 0, H::kPost, "/v2/infra/cluster", true, F::kNone},
    {2, "Cluster", "CreateCluster", 1, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster", true, F::kNone},
    {3, "Cluster", "GetCluster", 0, H::kGet, "/v2/infra/cluster/{metadata.name}", false, F::kCaptures},
    {4, "Cluster", "GetCluster", 1, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}", false, F::kCaptures},
    {5, "Cluster", "GetClusters", 0, H::kGet, "/v2/infra/cluster", false, F::kEmpty},
    {6, "Cluster", "GetClusters", 1, H::kGet, "/v2/infra/{urlScope=project/*}/cluster", false, F::kCaptures},
    {7, "Cluster", "UpdateCluster", 0, H::kPut, "/v2/infra/cluster/{metadata.name}", true, F::kNone},
    {8, "Cluster", "UpdateCluster", 1, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}", true, F::kNone},
    {9, "Cluster", "DeleteCluster", 0, H::kDelete, "/v2/infra/cluster/{metadata.name}", false, F::kCaptures},
    {10, "Cluster", "DeleteCluster", 1, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}", false, F::kCaptures},
    {11, "Cluster", "DownloadCluster", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/download", false, F::kCaptures},
    {12, "Cluster", "UpdateSharing", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/updatesharing", true, F::kNone},
    {13, "Cluster", "GetCapiConfig", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{capiConfig.clusterID}/getcapiconfig", false, F::kCaptures},
    {14, "Cluster", "UpdateCapiConfig", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{capiConfig.clusterID}/updatecapiconfig", true, F::kNone},
    {15, "Cluster", "GetKubeConfig", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{kubeConfig.clusterName}/getkubeconfig", false, F::kCaptures},
    {16, "Cluster", "UpdateKubeConfig", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{kubeConfig.clusterName}/updatekubeconfig", true, F::kNone},
    {17, "Cluster", "ProvisionCluster", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/provisioncluster", true, F::kNone},
    {18, "Cluster", "UpgradeCluster", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/upgrade", true, F::kNone},
    {19, "Cluster", "UpgradeEksaBmCluster", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/eksabmupgrade", true, F::kNone},
    {20, "Cluster", "ScaleCluster", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/scale", true, F::kNone},
    {21, "Cluster", "ScaleEksaBmCluster", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/eksabm/scale", true, F::kNone},
    {22, "Cluster", "AddWorkerNodeGroup", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/workernodegroup", true, F::kNone},
    {23, "Cluster", "GetWorkerNodeGroup", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/workernodegroup/{metadata.name}", false, F::kCaptures},
    {24, "Cluster", "DeleteWorkerNodeGroup", 0, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/workernodegroup/{metadata.name}", false, F::kCaptures},
    {25, "Cluster", "UpdateWorkerNodeGroup", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/workernodegroup/{metadata.name}", true, F::kNone},
    {26, "Cluster", "AddNodePool", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool", true, F::kNone},
    {27, "Cluster", "DeleteNodePool", 0, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}", false, F::kCaptures},
    {28, "Cluster", "ScaleNodePool", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/scale", true, F::kNone},
    {29, "Cluster", "UpgradeNodePool", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/upgrade", true, F::kNone},
    {30, "Cluster", "IsV2ClusterUpgradeAvailable", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/upgradeavailable", false, F::kCaptures},
    {31, "Cluster", "IsNodepoolUpgradeAvailable", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/upgradeavailable", true, F::kNone},
    {32, "Cluster", "Pause", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/pause", true, F::kNone},
    {33, "Cluster", "Resume", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/resume", true, F::kNone},
    {34, "Cluster", "ClusterCtlApply", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/clusterctl", true, F::kNone},
    {35, "Cluster", "ApplyDryRun", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/applywithdryrun", true, F::kNone},
    {36, "Cluster", "GetGkeProjectId", 0, H::kGet, "/v2/infra/project/{projectID}/provider/{providerName}/gkeprojectid", false, F::kNone},
    {37, "Cluster", "CreateHardwareConfig", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/hardware", true, F::kNone},
    {38, "Cluster", "GetHardwareConfig", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware/{metadata.name}", false, F::kCaptures},
    {39, "Cluster", "GetHardwareConfig", 1, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware", false, F::kCaptures},
    {40, "Cluster", "DeleteHardwareConfig", 0, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware/{metadata.name}", false, F::kCaptures},
    {41, "Cluster", "UpdateHardwareConfig", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/hardware/{metadata.name}", true, F::kNone},
    {42, "Cluster", "UpdateDataCenterConfig", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/datacenter", true, F::kNone},
    {43, "Cluster", "GetDataCenterConfig", 0, H::kGet, "/v2/infra/{urlScope=project/*}/cluster/{name}/datacenter", false, F::kCaptures},
    {44, "Cluster", "GetMachineConfig", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/machine/{metadata.name}", false, F::kCaptures},
    {45, "Cluster", "AddMachineConfig", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/machine", true, F::kNone},
    {46, "Cluster", "UpdateMachineConfig", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/machine/{metadata.name}", true, F::kNone},
    {47, "Cluster", "DeleteMachineConfig", 0, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/machine/{metadata.name}", false, F::kCaptures},
    {48, "Cluster", "GetTemplateConfig", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/template/{metadata.name}", false, F::kCaptures},
    {49, "Cluster", "AddTemplateConfig", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/template", true, F::kNone},
    {50, "Cluster", "UpdateTemplateConfig", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/template/{metadata.name}", true, F::kNone},
    {51, "Cluster", "DeleteTemplateConfig", 0, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/template/{metadata.name}", false, F::kCaptures},
    {52, "Cluster", "GenerateTemplateConfig", 0, H::kPost, "/v2/infra/cluster/tbtemplateconfig/generate", true, F::kNone},
    {53, "Cluster", "GetTinkerbellTemplateDefaults", 0, H::kGet, "/v2/infra/cluster/tbtemplateconfig/defaults/{platform}", false, F::kNone},
    {54, "Cluster", "GetSupportedK8sVersions", 0, H::kGet, "/v2/infra/cluster/eksabm/k8sversions", false, F::kNone},
    {55, "Cluster", "GetVmwareCloudResource", 0, H::kGet, "/v2/infra/project/{projectID}/provider/{providerName}/vmwareresources", false, F::kCaptures},
    {56, "Cluster", "TerminateClusterOperation", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/terminate", true, F::kNone},
    {57, "Cluster", "AddMachineHealthCheck", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{cluster}/machinehealthcheck", true, F::kNone},
    {58, "Cluster", "DeleteMachineHealthCheck", 0, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/cluster/{cluster}/machinehealthcheck/{metadata.name}", false, F::kCaptures},
    {59, "Cluster", "UpdateMachineHealthCheck", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{cluster}/machinehealthcheck/{metadata.name}", true, F::kNone},
    {60, "Cluster", "SynchronizeNodeVersion", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/nodepool/{metadata.name}/versionsync", true, F::kNone},
    {61, "Cluster", "SynchronizeControlPlaneVersion", 0, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/versionsync", true, F::kNone},
    {62, "Cluster", "AddMHCRemediationSkip", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/machinehealthcheck/remediationskip", true, F::kNone},
    {63, "Cluster", "DeleteMHCRemediationSkip", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/machinehealthcheck/remediationskip/delete", true, F::kNone},
    {64, "DebugClusterProvision", "GetClusterConditionStatus", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/conditionstatus", false, F::kCaptures},
    {65, "DebugClusterProvision", "DownloadSupportBundle", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/downloadsupportbundle", false, F::kCaptures},
    {66, "DebugClusterProvision", "ExecuteDebugCommand", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/cluster/{clusterName}/debug", true, F::kNone},
    {67, "InspectCluster", "FetchAdminNodeHostNames", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/cluster/{metadata.name}/admin/{gatewayId}/ips", false, F::kCaptures},
    {68, "Gateway", "CreateGateway", 0, H::kPost, "/v2/infra/gateway", true, F::kNone},
    {69, "Gateway", "CreateGateway", 1, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/gateway", true, F::kNone},
    {70, "Gateway", "GetGateway", 0, H::kGet, "/v2/infra/gateway/{metadata.name}", false, F::kCaptures},
    {71, "Gateway", "GetGateway", 1, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}", false, F::kCaptures},
    {72, "Gateway", "GetGateways", 0, H::kGet, "/v2/infra/gateway", false, F::kEmpty},
    {73, "Gateway", "GetGateways", 1, H::kGet, "/v2/infra/{urlScope=project/*}/gateway", false, F::kCaptures},
    {74, "Gateway", "UpdateGateway", 0, H::kPut, "/v2/infra/gateway/{metadata.name}", true, F::kNone},
    {75, "Gateway", "UpdateGateway", 1, H::kPut, "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}", true, F::kNone},
    {76, "Gateway", "DeleteGateway", 0, H::kDelete, "/v2/infra/gateway/{metadata.name}", false, F::kCaptures},
    {77, "Gateway", "DeleteGateway", 1, H::kDelete, "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}", false, F::kCaptures},
    {78, "Gateway", "RegisterGateway", 0, H::kPost, "/v2/infra/gateway/register", true, F::kNone},
    {79, "Gateway", "DownloadGateway", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/download", false, F::kCaptures},
    {80, "Gateway", "ExecuteGatewayDebugCommand", 0, H::kGet, "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/health", false, F::kCaptures},
    {81, "Gateway", "AssignProjectForGateway", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/assignproject", true, F::kNone},
    {82, "Gateway", "UnassignProjectForGateway", 0, H::kPost, "/v2/infra/{metadata.urlScope=project/*}/gateway/{metadata.name}/unassignproject", true, F::kNone},
};
// clang-format on

std::vector<std::string_view> SplitOn(std::string_view s, char sep) {
  // Splitting yields one more piece than there are separators, so the result has at least one
  // element: "" gives one empty piece and "a..b" gives "a", "" and "b". Match relies on this when
  // it calls parts.back(), and IsFieldPath relies on it to reject empty names. The pieces are
  // views into s, so the text behind s must outlive them.
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    // With no further separator the length is npos, and substr then takes the rest of the text,
    // including an empty rest after a trailing separator.
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Interns text by linear search, so equal strings share one index whatever their role. In row 57
// the literal "cluster" and the field path of {cluster} both get index 4, after "v2", "infra",
// "project" and "metadata.urlScope".
int PoolIndex(std::vector<std::string>& pool, std::string_view text) {
  auto it = std::find(pool.begin(), pool.end(), text);
  if (it != pool.end()) return static_cast<int>(it - pool.begin());
  pool.emplace_back(text);
  return static_cast<int>(pool.size() - 1);
}

// Decides whether a segment is fixed text. Rejecting the empty string is what makes a doubled
// slash in a template fail, and rejecting the template language's own characters catches a brace
// in mid-segment or a lone "=" instead of matching it as text. A ":" is refused too, so a template
// cannot carry a verb.
bool IsLiteral(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c == '/' || c == '{' || c == '}' || c == '=' || c == '*' || c == ':') return false;
  return true;
}

// Accepts names of ASCII letters, digits and underscores joined by dots. Since SplitOn keeps empty
// pieces, "", ".a", "a." and "a..b" all fail on the empty-name test. A name may begin with a
// digit.
bool IsFieldPath(std::string_view s) {
  for (auto name : SplitOn(s, '.')) {
    if (name.empty()) return false;
    for (char c : name)
      if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// One segment outside a capture, or inside a capture's sub-pattern.
Result<void> EmitSegment(std::string_view seg, TemplateOps& out) {
  // Wildcards are tested before IsLiteral, which would refuse them because of the "*". The operand
  // 0 only keeps the list in pairs; the matcher does not read it for either push op.
  if (seg == "*") {
    out.ops.insert(out.ops.end(), {kOpPush, 0});
  } else if (seg == "**") {
    // A second "**" passes here and is refused later by CompilePattern, which sees the whole op
    // list.
    out.ops.insert(out.ops.end(), {kOpPushM, 0});
  } else if (IsLiteral(seg)) {
    int at = PoolIndex(out.pool, seg);
    out.ops.insert(out.ops.end(), {kOpLitPush, at});
  } else {
    return utils::Failf("invalid path template: segment \"{}\"", seg);
  }
  return {};
}

Result<void> EmitCapture(std::string_view inner, TemplateOps& out) {
  size_t eq = inner.find('=');
  // Without an "=", eq is npos and the field is the whole of inner.
  std::string_view field = inner.substr(0, eq);
  if (!IsFieldPath(field)) return utils::Failf("invalid path template: field path \"{}\"", field);
  if (eq == std::string_view::npos) {
    // A bare {name} means the same as {name=*}: one segment of any text. The concat of one value
    // leaves it unchanged, so both spellings produce the same ops.
    out.ops.insert(out.ops.end(), {kOpPush, 0, kOpConcatN, 1});
  } else {
    auto subs = SplitOn(inner.substr(eq + 1), '/');
    for (auto s : subs)
      if (auto r = EmitSegment(s, out); !r) return r;
    // The operand equals the number of pushes just emitted, because each sub-segment adds exactly
    // one stack value, "**" included. The capture after it therefore finds the whole joined text
    // in a single value.
    out.ops.insert(out.ops.end(), {kOpConcatN, static_cast<int>(subs.size())});
  }
  // The field path enters the pool after the sub-pattern's literals, so in row 4 "project" has
  // index 2 and "metadata.urlScope" index 3.
  int at = PoolIndex(out.pool, field);
  out.ops.insert(out.ops.end(), {kOpCapture, at});
  return {};
}

}  // namespace

// The switch has no default branch; a value outside the enumerators falls through to the empty
// string.
std::string_view HttpMethodName(HttpMethod m) {
  switch (m) {
    case HttpMethod::kGet: return "GET";
    case HttpMethod::kPost: return "POST";
    case HttpMethod::kPut: return "PUT";
    case HttpMethod::kDelete: return "DELETE";
  }
  return "";
}

// The span views a constant array with static storage, so it and pointers to its rows stay valid
// for the whole run.
std::span<const Route> Routes() { return kRoutes; }

// Walks the template from left to right, consuming one segment or one braced capture per round and
// passing it to EmitSegment or EmitCapture. The two-character minimum also refuses the bare "/".
Result<TemplateOps> ParseTemplate(std::string_view tmpl) {
  if (tmpl.size() < 2 || tmpl[0] != '/') return utils::Fail("invalid path template: no leading \"/\"");
  TemplateOps out;
  std::string_view rest = tmpl.substr(1);
  while (!rest.empty()) {
    std::string_view seg;
    if (rest[0] == '{') {
      size_t close = rest.find('}');
      if (close == std::string_view::npos) return utils::Fail("invalid path template: unclosed \"{\"");
      if (auto r = EmitCapture(rest.substr(1, close - 1), out); !r) return std::unexpected(r.error());
      // seg covers both braces here, so that the shared remove_prefix below skips the entire
      // capture.
      seg = rest.substr(0, close + 1);
    } else {
      seg = rest.substr(0, rest.find('/'));
      if (auto r = EmitSegment(seg, out); !r) return std::unexpected(r.error());
    }
    rest.remove_prefix(seg.size());
    if (rest.empty()) break;
    // What follows a segment must be a slash with more text behind it. This refuses text glued to
    // a capture, as in "/{a}b", and a trailing slash, as in "/v2/".
    if (rest[0] != '/' || rest.size() == 1) return utils::Fail("invalid path template: segment separator");
    rest.remove_prefix(1);
  }
  return out;
}

// Runs the ops on a depth counter instead of real values, so that Match can later pop and index
// without checks of its own. For row 4 the depth goes 1, 2 for "v2" and "infra", 3, 4 for
// "project" and the wildcard, 3 after concat 2, 2 after the capture, then 3, 4, 4, 3 for the rest,
// giving a stack_size of 4. Values may remain at the end: uncaptured segments are never popped.
Result<Pattern> CompilePattern(int version, std::span<const int> ops, std::span<const std::string> pool,
                               std::string_view verb, bool assume_colon_verb) {
  auto invalid = [] { return utils::Fail("invalid pattern"); };
  // The even length is checked first because the loop reads ops[i + 1] without a bound check.
  if (version != 1 || ops.size() % 2 != 0) return invalid();
  Pattern p;
  p.pool.assign(pool.begin(), pool.end());
  p.verb = verb;
  p.assume_colon_verb = assume_colon_verb;
  bool push_many = false;
  int depth = 0;
  auto in_pool = [&](int i) { return i >= 0 && static_cast<size_t>(i) < pool.size(); };
  for (size_t i = 0; i < ops.size(); i += 2) {
    int code = ops[i], operand = ops[i + 1];
    switch (code) {
      // This continue belongs to the for loop, so a no-op skips the append at the bottom and does
      // not reach the compiled list.
      case kOpNop: continue;
      case kOpPush:
        // Once a push-many op has been seen, each later push needs one path segment of its own.
        // Counting them tells Match how many segments the push-many op must leave over.
        if (push_many) ++p.tail_len;
        ++depth;
        break;
      case kOpLitPush:
        if (!in_pool(operand)) return invalid();
        if (push_many) ++p.tail_len;
        ++depth;
        break;
      case kOpPushM:
        // With two open-ended ops, one tail length could not say how to divide the segments
        // between them.
        if (push_many) return invalid();
        push_many = true;
        ++depth;
        break;
      case kOpConcatN:
        if (operand <= 0 || operand > depth) return invalid();
        // The operand's n values are replaced by one, a net change of n - 1: concat 2 at depth 4
        // leaves 3, and concat 1 changes nothing.
        depth -= operand - 1;
        break;
      case kOpCapture:
        if (!in_pool(operand) || depth < 1) return invalid();
        p.fields.push_back(pool[operand]);
        --depth;
        break;
      default: return invalid();
    }
    // Taken after each op; since a concat or capture does not raise the depth, the maximum is set
    // by pushes.
    p.stack_size = std::max(p.stack_size, depth);
    p.ops.insert(p.ops.end(), {code, operand});
  }
  return p;
}

// Replays the ops over the path's segments with a stack of strings. The pattern must come from
// CompilePattern, whose depth and pool checks this loop depends on. Captured values are the raw
// path text; no percent-decoding happens here.
std::optional<Bindings> Match(const Pattern& p, std::string_view path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  // A trailing slash produces a final empty part, which a literal refuses but a single-segment
  // push accepts as an empty value.
  auto parts = SplitOn(path.substr(1), '/');
  std::string_view verb;
  if (p.assume_colon_verb) {
    // A reference, so that cutting off the verb also shortens the segment the ops will see.
    std::string_view& last = parts.back();
    size_t colon = last.rfind(':');
    // The last colon counts, and one at the very start of the segment is left as text. A final
    // segment "a:b" gives segment "a" and verb "b"; "a:" gives "a" and an empty verb.
    if (colon != std::string_view::npos && colon > 0) {
      verb = last.substr(colon + 1);
      last = last.substr(0, colon);
    }
  }
  // The compiled rows have an empty verb, so a path ending in "a:b" matches none of them. Without
  // assume_colon_verb the verb stays empty, and a pattern that names one cannot match.
  if (verb != p.verb) return std::nullopt;
  auto join = [](auto first, auto last) {
    std::string s;
    for (auto it = first; it != last; ++it) {
      if (it != first) s += '/';
      s += *it;
    }
    return s;
  };
  std::vector<std::string> stack;
  Bindings out;
  size_t pos = 0;
  for (size_t i = 0; i < p.ops.size(); i += 2) {
    int operand = p.ops[i + 1];
    switch (p.ops[i]) {
      case kOpPush:
        if (pos >= parts.size()) return std::nullopt;
        stack.emplace_back(parts[pos++]);
        break;
      case kOpLitPush:
        if (pos >= parts.size() || parts[pos] != p.pool[operand]) return std::nullopt;
        stack.emplace_back(parts[pos++]);
        break;
      case kOpPushM: {
        // Compared by addition, since subtracting tail_len from a smaller unsigned size would wrap
        // around.
        if (parts.size() < pos + p.tail_len) return std::nullopt;
        // The push-many op takes all but the tail. With 6 parts, pos 3 and tail_len 2, end is 4,
        // so it takes part 3 alone. When end equals pos it takes nothing and pushes an empty
        // string.
        size_t end = parts.size() - p.tail_len;
        stack.push_back(join(parts.begin() + pos, parts.begin() + end));
        pos = end;
        break;
      }
      case kOpConcatN: {
        auto first = stack.end() - operand;
        // The join must finish before the erase destroys its inputs; the result is pushed only
        // after that, when the iterator first is no longer needed.
        std::string joined = join(first, stack.end());
        stack.erase(first, stack.end());
        stack.push_back(std::move(joined));
        break;
      }
      case kOpCapture:
        out.emplace_back(p.pool[operand], std::move(stack.back()));
        stack.pop_back();
        break;
    }
  }
  // Leftover segments mean the path is longer than the pattern, so a prefix match is not a match.
  if (pos != parts.size()) return std::nullopt;
  return out;
}

// Builds the trie in three steps: number the names, turn each path into a sorted code sequence,
// then place nodes in base and check. A child of node i for code c sits at base[i] + c, and check
// there holds i + 1. For "metadata.urlScope" and "metadata.name" the codes are 0, 1, 2 with
// terminator 3, giving base 1, 1, 1, 2, 0, 0 and check 0, 1, 2, 2, 3, 4.
QueryFieldFilter BuildFilter(std::span<const std::string> field_paths) {
  QueryFieldFilter f;
  std::vector<std::vector<int>> seqs;
  for (const auto& path : field_paths) {
    std::vector<int> seq;
    for (auto name : SplitOn(path, '.')) {
      // The size is read before the insertion, so a new name gets the next code from 0 upwards; a
      // repeated name keeps the code it had.
      auto [it, added] = f.encoding.try_emplace(std::string(name), static_cast<int>(f.encoding.size()));
      seq.push_back(it->second);
    }
    seqs.push_back(std::move(seq));
  }
  // With no paths the arrays stay empty, which Excludes takes as nothing to exclude.
  if (seqs.empty()) return f;
  // Must wait until all names are numbered, so that the terminator is one above the highest name
  // code and cannot collide with one.
  const int terminator = static_cast<int>(f.encoding.size());
  for (auto& s : seqs) s.push_back(terminator);
  // Sorting puts sequences with a common prefix side by side, which lets place treat each subtree
  // as one contiguous range and find distinct codes by comparing neighbours.
  std::sort(seqs.begin(), seqs.end());
  auto need = [&f](size_t at) {
    while (at >= f.check.size()) {
      // Growth goes 0, 1, 3, 7 and so on, with both arrays kept at the same length. The zero fill
      // matters: a zero in check marks a free slot.
      size_t grow = f.check.size() + 1;
      f.base.resize(f.base.size() + grow, 0);
      f.check.resize(f.check.size() + grow, 0);
    }
  };
  // Places the node at `pos` whose prefix is the first `depth` codes of seqs[lo, hi).
  auto place = [&](auto& self, size_t pos, size_t depth, size_t lo, size_t hi) -> void {
    std::vector<int> codes;
    for (size_t i = lo; i < hi; ++i)
      if (codes.empty() || codes.back() != seqs[i][depth]) codes.push_back(seqs[i][depth]);
    // Starting at 1 keeps children off index 0, which belongs to the root and whose check entry
    // stays zero.
    int b = 1;
    for (;; ++b) {
      bool free = true;
      for (int c : codes) {
        // Slots must exist before they are probed; a trial offset may reach past the current end.
        need(b + c);
        // One taken slot rules out the whole offset, as all children share it. In the two-path
        // example node 3 tries 1, finds slot 4 taken by node 2's terminator, and settles on 2.
        if (f.check[b + c] != 0) { free = false; break; }
      }
      if (free) break;
    }
    need(pos);
    f.base[pos] = b;
    // All children are claimed before any recursion, otherwise a subtree could take a sibling's
    // slot. The stored parent is pos + 1, so that a child of the root differs from a free slot.
    for (int c : codes) f.check[b + c] = static_cast<int>(pos) + 1;
    size_t i = lo;
    while (i < hi) {
      size_t j = i;
      while (j < hi && seqs[j][depth] == seqs[i][depth]) ++j;
      // Sequences i to j share this code and form the child's range. A terminator is a leaf with
      // nothing after it, which also ends the recursion before depth runs past a sequence.
      if (seqs[i][depth] != terminator) self(self, b + seqs[i][depth], depth + 1, i, j);
      i = j;
    }
  };
  place(place, 0, 0, 0, seqs.size());
  // Trims the unused tail left by growth. No node is lost, since each one except the root has a
  // nonzero check and the root always has a child above it.
  size_t keep = f.check.size();
  while (keep > 0 && f.check[keep - 1] == 0) --keep;
  f.base.resize(keep);
  f.check.resize(keep);
  return f;
}

// Follows the parameter's names down the trie until one is unknown or has no matching child, then
// looks for a terminator at the node where the walk stopped. With the paths "metadata.urlScope"
// and "metadata.name", "metadata.name.x" stops at node 3 and finds slot 2 + 3 = 5 with check 4, so
// it is excluded; "metadata" stops at node 1, where slot 4 belongs to node 2, so it is not.
bool QueryFieldFilter::Excludes(std::string_view param) const {
  if (base.empty()) return false;
  const int size = static_cast<int>(base.size());
  int i = 0;
  for (auto name : SplitOn(param, '.')) {
    auto code = encoding.find(name);
    if (code == encoding.end()) break;
    int j = base[i] + code->second;
    // The bound is tested first because trimming may leave a computed slot past the end. The check
    // test tells this node's child from another node's entry at the same index.
    if (j >= size || check[j] != i + 1) break;
    i = j;
  }
  // The terminator code is recomputed from the size of encoding, so the map must not change after
  // BuildFilter has run.
  int j = base[i] + static_cast<int>(encoding.size());
  return j < size && check[j] == i + 1;
}

Result<std::span<const CompiledRoute>> CompiledRoutes() {
  // A function-local static is initialised once even with concurrent first callers. The outcome is
  // kept either way, so a failure is returned again on later calls without a retry.
  static const Result<std::vector<CompiledRoute>> compiled = []() -> Result<std::vector<CompiledRoute>> {
    std::vector<CompiledRoute> out;
    out.reserve(std::size(kRoutes));
    for (const Route& r : kRoutes) {
      auto ops = ParseTemplate(r.path);
      if (!ops) return utils::Failf("Pattern initialization failed: {}", ops.error().Text());
      // The verb is empty because templates cannot express one, while colon splitting stays on for
      // incoming paths.
      auto pattern = CompilePattern(1, ops->ops, ops->pool, "", true);
      if (!pattern) return utils::Failf("Pattern initialization failed: {}", pattern.error().Text());
      // Stores the address of the row in the static table, not of a copy. The pattern is moved
      // into c here, so the filter below has to read the fields from c.pattern.
      CompiledRoute c{&r, std::move(*pattern), std::nullopt};
      // An empty filter excludes no parameter, yet it stays distinct from nullopt, which marks a
      // row with no filter at all.
      if (r.filter == FilterKind::kEmpty) c.filter = QueryFieldFilter{};
      if (r.filter == FilterKind::kCaptures) c.filter = BuildFilter(c.pattern.fields);
      out.push_back(std::move(c));
    }
    return out;
  }();
  if (!compiled) return std::unexpected(compiled.error());
  // The span views the static vector, which is not modified after initialisation, so callers may
  // keep it.
  return std::span<const CompiledRoute>(*compiled);
}

}  // namespace tkctl::rpc::infraapiserver

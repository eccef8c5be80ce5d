// The JSON form of the GKE location: the location type, the default node locations, and one
// `config` key whose value is the member that the type names. The members never appear under
// their own keys. (The other GKE choice records take the engine's choice form.)
//
// Writing compares the type lower-cased and writes the held member of that kind, or null when
// the record holds none or one of the other kind; an unknown type fails and nothing is written.
// Reading first reads the plain fields, then compares the type exactly and takes the raw
// `config` value by its exact key, decoding it into a fresh member record (a missing `config`
// fails as empty input, a null one gives an empty member). The type is always kept as written.
#include <optional>
#include <string>
#include <string_view>

#include "pkg/record/json.h"
#include "utils/json/kind.h"
#include "proto/types/hub/infrapb/cluster_gke_spec.rec.h"

namespace tkctl::types::hub::infrapb {

using utils::Error;
using utils::Result;

namespace {

using record::JsonIn;
using record::JsonOut;
using record::MessageTable;

constexpr std::string_view kEndOfInput = "unexpected end of JSON input";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EqualFold(std::string_view a, std::string_view b) { return a.size() == b.size() && Lower(a) == Lower(b); }

// Writes `"key":` after a comma unless it is the first member.
void Key(JsonOut& out, std::string_view key, bool* first) {
  if (!*first) out.Raw(",");
  *first = false;
  out.Quoted(key);
  out.Raw(":");
}

// `"config":` and the member record, or null when none is held.
bool WriteConfig(JsonOut& out, const MessageTable* table, const void* member, bool* first) {
  Key(out, "config", first);
  if (!table || !member) {
    out.Raw("null");
    return true;
  }
  return record::json::WriteRecord(out, *table, member);
}

// The plain fields of one shape object, read in document order; a later key for the same field
// replaces an earlier one. Keys match exactly, else without regard to letter case.
struct PlainFields {
  explicit PlainFields(std::string_view key, bool default_locations = false)
      : discriminator_key(key), with_default_locations(default_locations) {}
  std::string_view discriminator_key;  // "type" or "strategy"
  std::string discriminator;
  bool with_default_locations = false;
  record::Ptr<GkeDefaultNodeLocation> default_locations;
  // The raw `config` value under its exact key; nullopt when the key is missing.
  std::optional<std::string_view> config;
};

// Reads the plain fields of `raw` (an object). `shape` names the record in error texts.
Result<void> ReadPlain(std::string_view raw, std::string_view shape, PlainFields& fields) {
  if (raw.empty() || raw[0] != '{')
    return utils::Failf("json: cannot unmarshal {} into value of type {}", utils::json::KindName(raw), shape);
  auto members = record::json::Members(raw);
  if (!members) return std::unexpected(members.error());
  for (const auto& [key, value] : *members) {
    if (key == "config") fields.config = value;
    auto matches = [&](std::string_view name) { return key == name || EqualFold(key, name); };
    if (matches(fields.discriminator_key)) {
      if (value == "null") continue;
      if (value.empty() || value[0] != '"')
        return utils::Failf("json: cannot unmarshal {} into field {}.{} of type string", utils::json::KindName(value), shape,
                            fields.discriminator_key);
      auto text = record::json::Unquote(value);
      if (!text) return std::unexpected(text.error());
      fields.discriminator = std::move(*text);
    } else if (fields.with_default_locations && matches("defaultNodeLocations")) {
      if (value == "null") {
        fields.default_locations.reset();
        continue;
      }
      GkeDefaultNodeLocation locations;
      if (auto r = record::json::ReadRecord(GkeDefaultNodeLocation::kTable, &locations, value); !r) return r;
      fields.default_locations = std::move(locations);
    }
  }
  return {};
}

Error Wrapped(std::string_view prefix, const Error& e) { return e.Wrap(std::string(prefix)); }

// Decodes the `config` text into a fresh member and hands it to `set` on success.
template <class Member, class Set>
bool ReadMember(JsonIn& in, const std::optional<std::string_view>& config, Set set) {
  if (!config) return in.Fail(Error(std::string(kEndOfInput)));
  Member member;
  if (auto r = record::json::ReadRecord(Member::kTable, &member, *config); !r) return in.Fail(r.error());
  set(std::move(member));
  return true;
}

}  // namespace

// ----- GkeLocation -------------------------------------------------------------------------

bool GkeLocation::JsonWrite(const void* msg, JsonOut& out) {
  const auto& m = *static_cast<const GkeLocation*>(msg);
  std::string type = Lower(m.type);
  const MessageTable* table = nullptr;
  const void* member = nullptr;
  if (type == "zonal") {
    table = &GkeZonalCluster::kTable;
    member = m.zonal.get();
  } else if (type == "regional") {
    table = &GkeRegionalCluster::kTable;
    member = m.regional.get();
  } else {
    return out.Fail(Error("invalid Gke location type"));
  }
  bool first = true;
  out.Raw("{");
  Key(out, "type", &first);
  out.Quoted(m.type);
  if (m.defaultNodeLocations) {
    Key(out, "defaultNodeLocations", &first);
    if (!record::json::WriteRecord(out, GkeDefaultNodeLocation::kTable, m.defaultNodeLocations.get())) return false;
  }
  if (!WriteConfig(out, table, member, &first)) return false;
  out.Raw("}");
  return true;
}

bool GkeLocation::JsonRead(void* msg, JsonIn& in) {
  if (in.IsNull()) return true;
  auto& m = *static_cast<GkeLocation*>(msg);
  PlainFields fields("type", true);
  if (auto r = ReadPlain(in.raw(), "gkeLocation", fields); !r)
    return in.Fail(Wrapped("failed to unmarshal GkeLocation", r.error()));
  m.type = fields.discriminator;
  m.defaultNodeLocations = std::move(fields.default_locations);
  if (m.type == "zonal") {
    return ReadMember<GkeZonalCluster>(in, fields.config, [&](GkeZonalCluster v) {
      m.regional.reset();
      m.zonal = std::move(v);
    });
  }
  if (m.type == "regional") {
    return ReadMember<GkeRegionalCluster>(in, fields.config, [&](GkeRegionalCluster v) {
      m.zonal.reset();
      m.regional = std::move(v);
    });
  }
  return in.Fail(Error("invalid gke location type"));
}

bool GkeLocation::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::infrapb

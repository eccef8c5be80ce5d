#include "tools/protoc-gen-tkrec/sites.h"

#include <sstream>

#include "tkctl/options.pb.h"
#include "tools/protoc-gen-tkrec/names.h"

namespace tkrec {

namespace {

using pb::Descriptor;
using pb::FieldDescriptor;

// Must match record::FieldSite::numbers.
constexpr size_t kMaxDepth = 8;

bool IsRecord(const FieldDescriptor* f) { return f->type() == FieldDescriptor::TYPE_MESSAGE && !f->is_map(); }

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void Walk(const Descriptor* d, std::vector<const Descriptor*>& way, std::vector<int>& numbers, std::vector<Site>* out,
          std::string* error) {
  for (int i = 0; i < d->field_count() && error->empty(); ++i) {
    const FieldDescriptor* f = d->field(i);
    const auto& rules = f->options().GetExtension(tkctl::field);
    numbers.push_back(f->number());
    if (rules.has_secret_site()) {
      if (f->type() != FieldDescriptor::TYPE_STRING) {
        *error = f->full_name() + ": secret_site marks text fields only";
      } else if (numbers.size() > kMaxDepth) {
        *error = f->full_name() + ": a secret site lies deeper than " + std::to_string(kMaxDepth) + " fields";
      } else {
        out->push_back({numbers, rules.secret_site(), 0});
      }
    } else if (IsRecord(f) && numbers.size() < kMaxDepth) {
      const Descriptor* sub = f->message_type();
      bool on_way = false;
      for (const Descriptor* w : way) on_way = on_way || w == sub;
      if (!on_way) {
        way.push_back(sub);
        Walk(sub, way, numbers, out, error);
        way.pop_back();
      }
    }
    numbers.pop_back();
  }
}

}  // namespace

bool ArtifactSites(const Descriptor* kind, std::vector<Site>* out, std::string* error) {
  const auto& rules = kind->options().GetExtension(tkctl::kind);
  for (const std::string& path : rules.artifact()) {
    Site site;
    site.setting = rules.artifact_members();
    const Descriptor* d = kind;
    const FieldDescriptor* f = nullptr;
    size_t begin = 0;
    while (begin <= path.size()) {
      size_t dot = path.find('.', begin);
      std::string name = path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
      f = d == nullptr ? nullptr : d->FindFieldByName(name);
      if (f == nullptr || !IsRecord(f) || site.numbers.size() == kMaxDepth) {
        *error = kind->full_name() + ": artifact path \"" + path + "\" does not lead through record fields";
        return false;
      }
      site.numbers.push_back(f->number());
      d = f->message_type();
      if (dot == std::string::npos) break;
      begin = dot + 1;
    }
    out->push_back(std::move(site));
  }
  return true;
}

bool SecretSites(const Descriptor* kind, std::vector<Site>* out, std::string* error) {
  std::vector<const Descriptor*> way = {kind};
  std::vector<int> numbers;
  error->clear();
  Walk(kind, way, numbers, out, error);
  return error->empty();
}

bool SealedField(const Descriptor* kind, const FieldDescriptor** out, std::string* error) {
  *out = nullptr;
  const FieldDescriptor* spec = kind->FindFieldByName("spec");
  if (spec == nullptr || !IsRecord(spec) || spec->is_repeated()) return true;
  const Descriptor* d = spec->message_type();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (!f->options().GetExtension(tkctl::field).sealed()) continue;
    if (f->name() != "secret" || !IsRecord(f) || f->is_repeated() || f->message_type()->name() != "File") {
      *error = f->full_name() + ": the sealed-secret file is the spec's File record `secret`";
      return false;
    }
    *out = f;
  }
  return true;
}

std::string SiteConstant(const std::string& name, const std::vector<Site>& sites) {
  std::ostringstream o;
  o << "  static constexpr ::tkctl::record::FieldSite " << name << "[] = {\n";
  for (const Site& s : sites) {
    o << "      {{";
    for (size_t i = 0; i < s.numbers.size(); ++i) o << (i ? ", " : "") << s.numbers[i];
    o << "}, " << Quote(s.text) << ", " << s.setting << "},\n";
  }
  o << "  };\n";
  return o.str();
}

}  // namespace tkrec

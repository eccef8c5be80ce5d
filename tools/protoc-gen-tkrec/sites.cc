/*
 * Finds the fields below a kind's record that its schema marks and prints their paths as constexpr
 * rows. The collecting functions follow field numbers down through the message descriptors and
 * append one entry per place; the two printing functions turn the entries into C++ text. The
 * recursive walks share their working path by reference, adding a step on entry and taking it back
 * on return, and a non-empty *error stops them at every level. Callers must look at the returned
 * bool before using the output, because entries found before a failure remain in it.
 */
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

// Map fields are message typed in a descriptor too and are shut out here, so no walk enters a map.
// Lists of records do pass.
bool IsRecord(const FieldDescriptor* f) { return f->type() == FieldDescriptor::TYPE_MESSAGE && !f->is_map(); }

std::string SiteQuote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Field numbers as the members of a constant: "3, 4, 2".
std::string Numbers(const std::vector<int>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
  return out;
}

// The vector numbers is the path to the current field, and way holds the records open on it. Both
// are back in their old state after each field. A token (1) in auth (5) in spec (2) is recorded as
// 2, 5, 1.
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
      // Only the records open on this path are compared, which ends the recursion in
      // self-containing schemas; a record type used by two sibling fields is still entered once
      // for each.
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

// Must match record::WhenSite.
constexpr size_t kMaxTests = 2;
constexpr size_t kMaxTestDepth = 4;

bool IsSingleText(const FieldDescriptor* f) {
  return f != nullptr && f->type() == FieldDescriptor::TYPE_STRING && !f->is_repeated();
}

// A `secret_path` segment with each "{<name>}" made "{<number>}" of that text field of `d`.
bool Segment(const FieldDescriptor* f, const Descriptor* d, std::string* out, std::string* error) {
  // The names are looked up in d: for a record field the record it leads into, for the marked text
  // the record that holds it. With name as field 3, "hosts[{name}]" becomes "hosts[{3}]".
  const std::string& text = f->options().GetExtension(tkctl::field).secret_path();
  out->clear();
  for (size_t at = 0; at < text.size();) {
    size_t open = text.find('{', at);
    size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) {
      out->append(text, at, std::string::npos);
      break;
    }
    out->append(text, at, open - at);
    std::string name = text.substr(open + 1, close - open - 1);
    if (name == "index") {
      if (!f->is_repeated()) {
        *error = f->full_name() + ": \"{index}\" in secret_path needs a list";
        return false;
      }
      *out += "{index}";
    } else {
      const FieldDescriptor* named = d == nullptr ? nullptr : d->FindFieldByName(name);
      if (!IsSingleText(named)) {
        *error = f->full_name() + ": secret_path names \"" + name + "\", not a text field of the record it enters";
        return false;
      }
      *out += "{" + std::to_string(named->number()) + "}";
    }
    at = close + 1;
  }
  return true;
}

bool Tests(const FieldDescriptor* f, std::vector<WhenSite::Test>* out, std::string* error) {
  const auto& rules = f->options().GetExtension(tkctl::field);
  if (static_cast<size_t>(rules.secret_when_size()) > kMaxTests) {
    *error = f->full_name() + ": more than " + std::to_string(kMaxTests) + " secret_when tests";
    return false;
  }
  for (const auto& when : rules.secret_when()) {
    WhenSite::Test test;
    test.has_equals = when.has_equals();
    test.equals = when.equals();
    // Test paths start at the record that holds the marked text, so a sibling is named without a
    // prefix.
    const Descriptor* d = f->containing_type();
    const FieldDescriptor* last = nullptr;
    size_t begin = 0;
    // The bound includes the end so that an empty path, or the empty name after a trailing dot, is
    // still looked up, not found and reported.
    while (begin <= when.field().size()) {
      size_t dot = when.field().find('.', begin);
      std::string name = when.field().substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
      last = d == nullptr ? nullptr : d->FindFieldByName(name);
      if (last == nullptr || last->is_repeated() || test.numbers.size() == kMaxTestDepth) {
        last = nullptr;
        break;
      }
      test.numbers.push_back(last->number());
      if (dot == std::string::npos) break;
      d = IsRecord(last) ? last->message_type() : nullptr;
      begin = dot + 1;
    }
    const bool fits = last != nullptr && (test.has_equals ? last->type() == FieldDescriptor::TYPE_STRING
                                                          : last->type() == FieldDescriptor::TYPE_BOOL);
    if (!fits) {
      *error = f->full_name() + ": secret_when field \"" + when.field() +
               "\" does not lead through single records to a " + (test.has_equals ? "text" : "bool");
      return false;
    }
    out->push_back(std::move(test));
  }
  return true;
}

// Goes down like Walk, but each number has a segment beside it, so the two lists must grow and
// shrink together, also when Segment fails. Tests are set on the copy made for a marked field,
// never on the shared path.
void WalkWhen(const Descriptor* d, std::vector<const Descriptor*>& way, WhenSite& on_way, std::vector<WhenSite>* out,
              std::string* error) {
  for (int i = 0; i < d->field_count() && error->empty(); ++i) {
    const FieldDescriptor* f = d->field(i);
    const auto& rules = f->options().GetExtension(tkctl::field);
    if (rules.secret_when_size() > 0) {
      WhenSite site = on_way;
      site.numbers.push_back(f->number());
      site.segments.emplace_back();
      if (!IsSingleText(f)) {
        *error = f->full_name() + ": secret_when marks single text fields only";
      } else if (site.numbers.size() > kMaxDepth) {
        *error = f->full_name() + ": a secret site lies deeper than " + std::to_string(kMaxDepth) + " fields";
      } else if (Segment(f, d, &site.segments.back(), error) && Tests(f, &site.tests, error)) {
        out->push_back(std::move(site));
      }
    } else if (IsRecord(f) && on_way.numbers.size() + 1 < kMaxDepth) {
      const Descriptor* sub = f->message_type();
      bool entered = false;
      for (const Descriptor* w : way) entered = entered || w == sub;
      if (entered) continue;
      on_way.numbers.push_back(f->number());
      on_way.segments.emplace_back();
      if (Segment(f, sub, &on_way.segments.back(), error)) {
        way.push_back(sub);
        WalkWhen(sub, way, on_way, out, error);
        way.pop_back();
      }
      on_way.numbers.pop_back();
      on_way.segments.pop_back();
    }
  }
}

}  // namespace

// The kind itself opens the way, so a field of the kind's own type is not entered.
bool WhenSites(const Descriptor* kind, std::vector<WhenSite>* out, std::string* error) {
  std::vector<const Descriptor*> way = {kind};
  WhenSite on_way;
  error->clear();
  WalkWhen(kind, way, on_way, out, error);
  return error->empty();
}

// Needs at least one site, since standard C++ has no array without elements; the same holds for
// SiteConstant.
std::string WhenSiteConstant(const std::string& name, const std::vector<WhenSite>& sites) {
  std::ostringstream o;
  o << "  static constexpr ::tkctl::record::WhenSite " << name << "[] = {\n";
  for (const WhenSite& s : sites) {
    o << "      {{" << Numbers(s.numbers) << "},\n       {";
    for (size_t i = 0; i < s.segments.size(); ++i) o << (i ? ", " : "") << SiteQuote(s.segments[i]);
    // Unused places are filled with empty texts up to kMaxDepth. The comma can go first because a
    // collected site has at least one segment.
    for (size_t i = s.segments.size(); i < kMaxDepth; ++i) o << ", \"\"";
    o << "},\n       {";
    for (size_t t = 0; t < s.tests.size(); ++t) {
      // A nullptr marks a bool test and keeps it apart from a comparison with an empty text.
      o << (t ? ", " : "") << "{{" << Numbers(s.tests[t].numbers) << "}, "
        << (s.tests[t].has_equals ? SiteQuote(s.tests[t].equals) : "nullptr") << "}";
    }
    o << "}},\n";
  }
  o << "  };\n";
  return o.str();
}

bool ArtifactSites(const Descriptor* kind, std::vector<Site>* out, std::string* error) {
  const auto& rules = kind->options().GetExtension(tkctl::kind);
  // Each path starts over at the kind. With spec as field 2 and source as field 4, "spec.source"
  // gives 2, 4; all rows of a kind share the one artifact_members setting.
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
      // Every name must be a record field, the last included; lists of records qualify. A ninth
      // name is refused.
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

// True with a null *out means there is nothing sealed: no single spec record, or no marked field
// directly in it.
bool SealedField(const Descriptor* kind, const FieldDescriptor** out, std::string* error) {
  *out = nullptr;
  const FieldDescriptor* spec = kind->FindFieldByName("spec");
  if (spec == nullptr || !IsRecord(spec) || spec->is_repeated()) return true;
  const Descriptor* d = spec->message_type();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (!f->options().GetExtension(tkctl::field).sealed()) continue;
    // Names are unique in a message, so at most one field passes; the loop runs on so that another
    // marked field is still refused.
    if (f->name() != "secret" || !IsRecord(f) || f->is_repeated() || f->message_type()->name() != "File") {
      *error = f->full_name() + ": the sealed-secret file is the spec's File record `secret`";
      return false;
    }
    *out = f;
  }
  return true;
}

// A secret row looks like {{2, 5, 1}, "spec.auth.token", 0}; an artifact row has an empty text and
// its members in the last place.
std::string SiteConstant(const std::string& name, const std::vector<Site>& sites) {
  std::ostringstream o;
  o << "  static constexpr ::tkctl::record::FieldSite " << name << "[] = {\n";
  for (const Site& s : sites) {
    o << "      {{" << Numbers(s.numbers) << "}, " << SiteQuote(s.text) << ", " << s.setting << "},\n";
  }
  o << "  };\n";
  return o.str();
}

}  // namespace tkrec

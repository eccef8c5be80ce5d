/*
 * Forms a plural by trying uncountable words, then irregular endings, then the regular
 * expressions, and returns at the first hit. The order of the tables is therefore part of the
 * result. The expressions are compiled once, when a word first gets as far as the regular rules,
 * and shared by later calls.
 */
#include "pkg/hub/plural.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include <re2/re2.h>

#include "pkg/runtime/record/json.h"
#include "utils/strings.h"

namespace tkctl::hub {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is required because toupper is undefined for negative char values.
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
std::string Lower(std::string_view s) { return utils::ToLowerAscii(s); }
std::string Title(std::string_view s) {
  std::string out = Lower(s);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

struct Rule {
  // An RE2 can be neither copied nor moved, so the pointer is what lets the vector grow.
  std::unique_ptr<RE2> re;
  std::string replacement;
};

// The regular rules in order; a replacement uses \1 \2 for the groups.
const char* const kRegular[][2] = {
    {"(quiz)$", "\\1zes"},
    {"^(oxen)$", "\\1"},
    {"^(ox)$", "\\1en"},
    {"^(m|l)ice$", "\\0"},
    {"^(m|l)ouse$", "\\1ice"},
    {"(matr|vert|ind)(?:ix|ex)$", "\\1ices"},
    {"(x|ch|ss|sh)$", "\\1es"},
    {"([^aeiouy]|qu)y$", "\\1ies"},
    {"(hive)$", "\\1s"},
    {"(?:([^f])fe|([lr])f)$", "\\1\\2ves"},
    {"sis$", "ses"},
    {"([ti])a$", "\\0"},
    {"([ti])um$", "\\1a"},
    {"(buffal|tomat)o$", "\\1oes"},
    {"(bu)s$", "\\1ses"},
    {"(alias|status)$", "\\1es"},
    {"(octop|vir)i$", "\\0"},
    {"(octop|vir)us$", "\\1i"},
    {"^(ax|test)is$", "\\1es"},
    {"s$", "s"},
    {"([a-z])$", "\\1s"},
};

const std::vector<Rule>& Rules() {
  // Allocated once and never deleted, so the rules still exist for a call made while statics are
  // destroyed at exit.
  static const std::vector<Rule>* rules = [] {
    auto* out = new std::vector<Rule>;
    RE2::Options quiet;
    quiet.set_log_errors(false);
    // Upper changes the whole pattern text: "[a-z]" becomes "[A-Z]", but an escape such as \d
    // would become \D. The present patterns hold no letter escapes.
    for (const auto& r : kRegular) {
      // Capitals against capitals, as written, then without regard to case.
      out->push_back({std::make_unique<RE2>(Upper(r[0]), quiet), Upper(r[1])});
      out->push_back({std::make_unique<RE2>(r[0], quiet), r[1]});
      // Catches mixed case: "Vertex" fails the first two forms, matches here with "Vert" as group
      // 1 and gives "Vertices".
      out->push_back({std::make_unique<RE2>(std::string("(?i)") + r[0], quiet), r[1]});
    }
    return out;
  }();
  return *rules;
}

const char* const kUncountable[] = {"equipment", "information", "rice", "money", "species",
                                    "series",    "fish",        "sheep", "jeans", "police"};
const char* const kIrregular[][2] = {{"person", "people"}, {"man", "men"},   {"child", "children"},
                                     {"sex", "sexes"},     {"move", "moves"}, {"mombie", "mombies"}};

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

std::string Pluralize(std::string_view word) {
  for (const char* u : kUncountable) {
    // The whole word must match, so "goldfish" is not covered by "fish" and becomes "goldfishes"
    // through the "sh" rule.
    if (record::json::EqualFold(word, u)) return std::string(word);
  }
  for (const auto& irr : kIrregular) {
    const std::pair<std::string, std::string> styles[] = {
        {Upper(irr[0]), Upper(irr[1])}, {Title(irr[0]), Title(irr[1])}, {irr[0], irr[1]}};
    for (const auto& [single, plural] : styles) {
      // Only the ending is replaced, in its own casing: "SalesPerson" misses "PERSON", matches
      // "Person" and becomes "Sales" + "People".
      if (EndsWith(word, single)) return std::string(word.substr(0, word.size() - single.size())) + plural;
    }
  }
  for (const auto& rule : Rules()) {
    // A pattern that fails to compile is passed over, and error logging is off, so only a test
    // word reveals a broken entry.
    if (!rule.re->ok()) continue;
    std::string out(word);
    // Replace returns true on a match even if the text stays the same. That is how "oxen" stops at
    // its own rule instead of reaching the last one and becoming "oxens".
    if (RE2::Replace(&out, *rule.re, rule.replacement)) return out;
  }
  return std::string(word);
}

std::string ResourceSegment(std::string_view kind) { return Lower(Pluralize(kind)); }

}  // namespace tkctl::hub

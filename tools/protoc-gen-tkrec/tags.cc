/*
 * Reads the struct tag texts that a schema may put in a field's options and folds them into the
 * same FieldRules that (tkctl.field) fills, so that readers see one form. CheckTags has to run
 * over the fields first: it reports column tags that do not parse and tags that compete with
 * declared rules, whereas FieldRulesOf drops the parse error. FieldRulesOf keeps folded rules in a
 * map that lasts as long as the process and has no lock, so its calls belong on one thread.
 */
#include "tools/protoc-gen-tkrec/tags.h"

#include <map>
#include <vector>

#include "tkctl/codegen.pb.h"

namespace tkrec {

namespace {

namespace pb = google::protobuf;

struct TagPart {
  std::string key;
  std::string value;
};

// A struct tag text: parts key:"value" apart by spaces; the value a quoted text in which a
// backslash keeps the next character.
bool SplitTag(std::string_view text, std::vector<TagPart>* parts, std::string* error) {
  size_t i = 0;
  while (true) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return true;
    size_t colon = text.find(':', i);
    // The order of the tests matters: the end of the text is ruled out before the character after
    // the colon is read. A colon at i would mean an empty key.
    if (colon == std::string_view::npos || colon == i || colon + 1 == text.size() || text[colon + 1] != '"') {
      *error = "column tag \"" + std::string(text) + "\": expected key:\"value\" at \"" +
               std::string(text.substr(i)) + "\"";
      return false;
    }
    TagPart part{std::string(text.substr(i, colon - i)), ""};
    size_t j = colon + 2;
    for (; j < text.size() && text[j] != '"'; ++j) {
      // The character after a backslash is taken as it is, so an escaped quote does not end the
      // value.
      if (text[j] == '\\' && j + 1 < text.size()) ++j;
      part.value += text[j];
    }
    if (j == text.size()) {
      *error = "column tag \"" + std::string(text) + "\": the value of " + part.key + " has no closing quote";
      return false;
    }
    parts->push_back(std::move(part));
    i = j + 1;
  }
}

// The result has at least one item, empty text giving one empty item, and callers rely on that
// when they read items[0].
std::vector<std::string> SplitItems(const std::string& value) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    size_t comma = value.find(',', start);
    items.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// Tests presence, not value, so pk set to false counts too. A setting that ReadColumnTag learns to
// fill belongs here as well, or CheckTags would let the two declarations mix.
bool HasColumnSettings(const tkctl::FieldRules& r) {
  return r.has_column() || r.has_notnull() || r.has_use_zero() || r.has_pk() || r.has_unique() ||
         r.has_soft_delete() || r.has_array() || r.has_column_default() || r.has_column_type() ||
         r.has_column_tags();
}

void ReadJsonTag(const std::string& text, tkctl::FieldRules* rules) {
  std::vector<std::string> items = SplitItems(text);
  // A lone "-" means never; "-," has two items and names the key "-".
  if (items[0] == "-" && items.size() == 1) {
    rules->set_json_rule(tkctl::FieldRules::NEVER);
    return;
  }
  // With ",omitempty" the rule is set but no key, which leaves JsonKey to its defaults.
  if (!items[0].empty()) rules->set_json(items[0]);
  bool omit = false;
  for (size_t i = 1; i < items.size(); ++i) omit = omit || items[i] == "omitempty";
  rules->set_json_rule(omit ? tkctl::FieldRules::OMIT_EMPTY : tkctl::FieldRules::ALWAYS);
}

}  // namespace

// The tag sql:"project_id,notnull" pg:",type:uuid" gives column project_id, notnull, use_zero,
// type uuid and PG_AND_SQL_TAGS: options of both families land in one set of rules. On false the
// rules are untouched, as the whole text is split first.
bool ReadColumnTag(std::string_view text, tkctl::FieldRules* rules, std::string* error) {
  std::vector<TagPart> parts;
  if (!SplitTag(text, &parts, error)) return false;
  bool sql = false, pg = false;
  std::string sql_name, pg_name;
  for (const TagPart& part : parts) {
    if (part.key != "sql" && part.key != "pg") continue;  // tags of other readers
    bool is_sql = part.key == "sql";
    (is_sql ? sql : pg) = true;
    std::vector<std::string> items = SplitItems(part.value);
    (is_sql ? sql_name : pg_name) = items[0];
    for (size_t i = 1; i < items.size(); ++i) {
      const std::string& item = items[i];
      // A not-null column of the sql family stores zero values as they are; the pg family
      // says so on its own (use_zero).
      if (item == "notnull") {
        rules->set_notnull(true);
        if (is_sql) rules->set_use_zero(true);
      } else if (item == "use_zero") {
        rules->set_use_zero(true);
      } else if (item == "pk") {
        rules->set_pk(true);
      } else if (item == "unique") {
        rules->set_unique(true);
      } else if (item == "soft_delete") {
        rules->set_soft_delete(true);
      } else if (item == "array") {
        rules->set_array(true);
      } else if (item.starts_with("type:")) {
        rules->set_column_type(item.substr(5));
      } else if (item.starts_with("default:")) {
        rules->set_column_default(item.substr(8));
      }
      // Any other option is one the column rules do not know ("type=timestamptz"): no effect.
    }
  }
  if (!sql && !pg) return true;
  // The sql name wins when both are given. With neither, the tag sets no column and ColumnName can
  // derive one from the member name.
  const std::string& name = !sql_name.empty() ? sql_name : pg_name;
  if (!name.empty()) rules->set_column(name);
  // A column named id is the row's primary key.
  if (name == "id") rules->set_pk(true);
  rules->set_column_tags(sql && pg ? tkctl::FieldRules::PG_AND_SQL_TAGS
                         : pg      ? tkctl::FieldRules::PG_TAG
                                   : tkctl::FieldRules::SQL_TAG);
  return true;
}

const tkctl::FieldRules& FieldRulesOf(const pb::FieldDescriptor* f) {
  const pb::FieldOptions& options = f->options();
  const tkctl::FieldRules& own = options.GetExtension(tkctl::field);
  bool column = options.HasExtension(tkctl::codegen::column_tag);
  bool json = options.HasExtension(tkctl::codegen::json_tag);
  if (!column && !json) return own;
  // A returned reference stays valid while the map grows, because std::map does not move its
  // entries.
  static std::map<const pb::FieldDescriptor*, tkctl::FieldRules> folded;
  // A new entry starts as a copy of the declared rules; later calls find it and skip the folding.
  auto [at, fresh] = folded.try_emplace(f, own);
  if (fresh) {
    std::string ignored;  // CheckTags has refused a tag that does not read
    if (column) ReadColumnTag(options.GetExtension(tkctl::codegen::column_tag), &at->second, &ignored);
    if (json) ReadJsonTag(options.GetExtension(tkctl::codegen::json_tag), &at->second);
  }
  return at->second;
}

bool CheckTags(const pb::FieldDescriptor* f, std::string* error) {
  const pb::FieldOptions& options = f->options();
  const tkctl::FieldRules& own = options.GetExtension(tkctl::field);
  if (options.HasExtension(tkctl::codegen::column_tag)) {
    if (HasColumnSettings(own)) {
      *error = f->full_name() + ": the column is declared by the column tag and by (tkctl.field) both";
      return false;
    }
    // Filled only to learn whether the tag parses; the rules read into it are thrown away.
    tkctl::FieldRules scratch;
    std::string why;
    if (!ReadColumnTag(options.GetExtension(tkctl::codegen::column_tag), &scratch, &why)) {
      *error = f->full_name() + ": " + why;
      return false;
    }
  }
  if (options.HasExtension(tkctl::codegen::json_tag) && (own.has_json() || own.has_json_rule())) {
    *error = f->full_name() + ": the JSON key is declared by the JSON tag and by (tkctl.field) both";
    return false;
  }
  return true;
}

}  // namespace tkrec

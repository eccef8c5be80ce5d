// The table's text, path and list functions.
#include <re2/re2.h>

#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/funcmap/table.h"

namespace tkctl::funcmap {

namespace {

Result<Value> RegexRemove(const std::string& pattern, const std::string& text) {
  RE2::Options opts;
  opts.set_log_errors(false);
  RE2 re(pattern, opts);
  if (!re.ok()) return utils::Failf("error parsing regexp: {}: `{}`", re.error(), pattern);
  std::string out = text;
  RE2::GlobalReplace(&out, re, "");
  return Value::String(out);
}

// A function of one text.
void AddUnary(templates::FuncMap& m, std::vector<std::string> names, std::string (*f)(std::string_view)) {
  Add(m, names, 1, 1, [f](Args a) -> Result<Value> {
    TK_TRY(s, StrArg(a[0]));
    return Value::String(f(s));
  });
}

// A trim taking the text first (trim) and its twin taking it last (trim_).
void AddTrims(templates::FuncMap& m, std::vector<std::string> text_first, std::vector<std::string> text_last,
              TrimSide side) {
  Add(m, text_first, 2, 2, [side](Args a) -> Result<Value> {
    TK_TRY(s, StrArg(a[0]));
    TK_TRY(cut, StrArg(a[1]));
    return Value::String(Trim(s, cut, side));
  });
  Add(m, text_last, 2, 2, [side](Args a) -> Result<Value> {
    TK_TRY(cut, StrArg(a[0]));
    TK_TRY(s, StrArg(a[1]));
    return Value::String(Trim(s, cut, side));
  });
}

void AddCleansers(templates::FuncMap& m) {
  Add(m, {"identifier"}, 1, 1, [](Args a) -> Result<Value> {
    TK_TRY(s, StrArg(a[0]));
    return RegexRemove("^[^[:alpha:]_]+|[^[:alnum:]_]", s);
  });
  Add(m, {"cleanse"}, 1, 1, [](Args a) -> Result<Value> {
    TK_TRY(s, StrArg(a[0]));
    return RegexRemove("[^[:alpha:]]", s);
  });
  Add(m, {"cleanser"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(pattern, StrArg(a[0]));
    TK_TRY(s, StrArg(a[1]));
    return RegexRemove(pattern, s);
  });
}

void AddSplitsAndReplaces(templates::FuncMap& m) {
  Add(m, {"split"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(sep, StrArg(a[0]));
    TK_TRY(s, StrArg(a[1]));
    return StringList(Split(s, sep));
  });
  Add(m, {"join"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(sep, StrArg(a[0]));
    TK_TRY(list, ListArg(a[1], ListType::kString));
    std::string out;
    for (size_t i = 0; i < list->size(); ++i) {
      if (i > 0) out += sep;
      out += (*list)[i].AsString();
    }
    return Value::String(out);
  });
  Add(m, {"replace"}, 4, 4, [](Args a) -> Result<Value> {
    TK_TRY(s, StrArg(a[0]));
    TK_TRY(o, StrArg(a[1]));
    TK_TRY(n, StrArg(a[2]));
    TK_TRY(count, IntArg(a[3], "int"));
    return Value::String(Replace(s, o, n, count));
  });
  Add(m, {"replace_"}, 4, 4, [](Args a) -> Result<Value> {
    TK_TRY(count, IntArg(a[0], "int"));
    TK_TRY(o, StrArg(a[1]));
    TK_TRY(n, StrArg(a[2]));
    TK_TRY(s, StrArg(a[3]));
    return Value::String(Replace(s, o, n, count));
  });
}

}  // namespace

void AddTextFunctions(templates::FuncMap& m) {
  AddCleansers(m);
  AddSplitsAndReplaces(m);
  Add(m, {"iindex"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(pos, IntArg(a[0], "int"));
    return IIndex(pos, a[1]);
  });
  Add(m, {"substr"}, 3, 3, [](Args a) -> Result<Value> {
    TK_TRY(start, IntArg(a[0], "int"));
    TK_TRY(end, IntArg(a[1], "int"));
    TK_TRY(s, StrArg(a[2]));
    return Value::String(Substr(start, end, s));
  });
  AddUnary(m, {"lower", "toLower"}, ToLower);
  AddUnary(m, {"upper", "toUpper"}, ToUpper);
  AddUnary(m, {"title"}, Title);
  AddUnary(m, {"initcap"}, [](std::string_view s) { return Title(ToLower(s)); });
  AddTrims(m, {"trim"}, {"trim_"}, TrimSide::kBoth);
  AddTrims(m, {"trim_left", "trimLeft"}, {"trim_left_", "trimLeft_"}, TrimSide::kLeft);
  AddTrims(m, {"trim_right", "trimRight"}, {"trim_right_", "trimRight_"}, TrimSide::kRight);
}

void AddPathAndListFunctions(templates::FuncMap& m) {
  Add(m, {"basename"}, 1, -1, [](Args a) -> Result<Value> {
    TK_TRY(path, StrArg(a[0]));
    std::vector<std::string> exts;
    for (size_t i = 1; i < a.size(); ++i) {
      TK_TRY(e, StrArg(a[i]));
      exts.push_back(e);
    }
    return Value::String(Basename(path, exts));
  });
  AddUnary(m, {"dirname"}, Dirname);
  AddUnary(m, {"ext"}, Ext);
  Add(m, {"list"}, 0, -1, [](Args a) -> Result<Value> { return Value::List(ValueList(a.begin(), a.end())); });
}

}  // namespace tkctl::funcmap

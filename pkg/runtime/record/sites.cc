// The walk to the places a schema marks below a record (FieldSite): field by field through
// the tables, over every element of the lists on the way.
#include "pkg/runtime/record/sites.h"

#include <iterator>
#include <string>
#include <vector>

#include "utils/strings.h"

namespace tkctl::record {
namespace {

// Follows one row of field numbers. With {4, 2}, where 4 is a list of three records and 2 a single
// text, Step enters each element of field 4 at depth 1, and fn gets three texts with indexes 0, 1
// and 2 and a null table.
struct SiteWalk {
  const FieldSite& site;
  void* ctx;
  void (*fn)(void* ctx, void* value, const MessageTable* value_table, long index);

  void Step(const MessageTable& t, void* msg, size_t depth, long index) const {
    const FieldInfo* f = FindField(t, static_cast<int32_t>(site.numbers[depth]));
    if (f == nullptr) return;
    // The row ends at its last slot or before the next 0. The size test comes first so that a full
    // row is not read past its end.
    const bool last = depth + 1 == std::size(site.numbers) || site.numbers[depth + 1] == 0;
    const MessageTable* sub = f->kind == Kind::kMessage && f->card != Card::kMap ? FieldMessage(t, *f) : nullptr;
    auto at = [&](void* value, long i) {
      if (last) {
        fn(ctx, value, sub, i);
      } else if (sub != nullptr) {
        Step(*sub, value, depth + 1, i);
      }
    };
    void* member = static_cast<char*>(msg) + f->offset;
    switch (f->card) {
      case Card::kScalar:
        at(member, index);
        break;
      case Card::kOptional:
        // Records are held as Ptr<T> (one void*); other optional values are not sites.
        if (sub != nullptr) {
          if (void* held = *static_cast<void**>(member)) at(held, index);
        }
        break;
      case Card::kRepeated:
        if (sub != nullptr) {
          const ListOps* list = FieldList(t, *f);
          // Each element's own index replaces the outer one. The count is read once, so fn must
          // not shorten the list.
          for (size_t i = 0, n = list->size(member); i < n; ++i) at(list->at(member, i), static_cast<long>(i));
        } else if (f->kind == Kind::kString && last) {
          // Texts have nothing below them, so a text list counts only at the end of the row; lists
          // of other plain values are passed over.
          auto& texts = *static_cast<std::vector<std::string>*>(member);
          for (size_t i = 0; i < texts.size(); ++i) fn(ctx, &texts[i], nullptr, static_cast<long>(i));
        }
        break;
      case Card::kMap:
        break;
    }
  }
};

// Reads one tested field from the text's record; false when a record on the way is absent.
bool Holds(const MessageTable& t, const void* msg, const WhenSite::Test& test) {
  // Goes down through single records only. For numbers {5, 2} and equals "token", it enters record
  // 5 and is true when that record's text 2 is "Token". An empty row never enters the loop and
  // gives false.
  const MessageTable* table = &t;
  const void* at = msg;
  for (size_t depth = 0; depth < std::size(test.numbers) && test.numbers[depth] != 0; ++depth) {
    const FieldInfo* f = FindField(*table, static_cast<int32_t>(test.numbers[depth]));
    if (f == nullptr) return false;
    const void* member = static_cast<const char*>(at) + f->offset;
    const bool last = depth + 1 == std::size(test.numbers) || test.numbers[depth + 1] == 0;
    if (last) {
      if (f->card != Card::kScalar) return false;
      if (test.equals != nullptr)
        return f->kind == Kind::kString && utils::EqualFold(*static_cast<const std::string*>(member), test.equals);
      return f->kind == Kind::kBool && *static_cast<const bool*>(member);
    }
    if (f->kind != Kind::kMessage) return false;
    if (f->card == Card::kOptional) {
      member = *static_cast<void* const*>(member);
      if (member == nullptr) return false;
    } else if (f->card != Card::kScalar) {
      return false;
    }
    table = FieldMessage(*table, *f);
    at = member;
  }
  return false;
}

// A segment with its "{<number>}" and "{index}" filled from the record entered.
std::string Segment(std::string_view segment, const MessageTable* t, const void* msg, long index) {
  // With index 2, "items[{index}]" gives "items[2]", and "{3}" adds the text of field 3. A number
  // that matches no single text field adds nothing; from an unclosed brace on, the segment is
  // copied as it stands.
  std::string out;
  while (!segment.empty()) {
    size_t open = segment.find('{');
    size_t close = open == std::string_view::npos ? open : segment.find('}', open);
    if (close == std::string_view::npos) {
      out.append(segment);
      break;
    }
    out.append(segment.substr(0, open));
    std::string_view name = segment.substr(open + 1, close - open - 1);
    if (name == "index") {
      out += std::to_string(index);
    } else if (t != nullptr) {
      int32_t number = 0;
      // Expects digits only: "12" gives 1, then 1 * 10 + 2.
      for (char c : name) number = number * 10 + (c - '0');
      const FieldInfo* f = FindField(*t, number);
      if (f != nullptr && f->kind == Kind::kString && f->card == Card::kScalar)
        out += *reinterpret_cast<const std::string*>(static_cast<const char*>(msg) + f->offset);
    }
    segment.remove_prefix(close + 1);
  }
  return out;
}

struct WhenWalk {
  void* ctx;
  void (*fn)(void* ctx, std::string* text, std::string_view path);

  static std::string Join(const std::string& path, const std::string& segment) {
    if (segment.empty()) return path;
    return path.empty() ? segment : path + "." + segment;
  }

  // The sites [begin, end) all pass through msg, a record of table t, at this depth.
  void Step(const MessageTable& t, void* msg, const WhenSite* begin, const WhenSite* end, size_t depth,
            const std::string& path) const {
    // Neighbouring sites with the same number form one group: {1, 2}, {1, 3}, {4} enter field 1
    // once with two sites, then field 4. This relies on the depth-first order of the sites; a
    // split group would walk its field twice.
    for (const WhenSite* group = begin; group != end;) {
      const uint32_t number = group->numbers[depth];
      const WhenSite* group_end = group + 1;
      while (group_end != end && group_end->numbers[depth] == number) ++group_end;
      Field(t, msg, group, group_end, depth, path);
      group = group_end;
    }
  }

  void Field(const MessageTable& t, void* msg, const WhenSite* begin, const WhenSite* end, size_t depth,
             const std::string& path) const {
    const FieldInfo* f = FindField(t, static_cast<int32_t>(begin->numbers[depth]));
    if (f == nullptr) return;
    void* member = static_cast<char*>(msg) + f->offset;
    // The group's first site speaks for the whole group, here and for a record field's segment, so
    // sites that share the way to a field must agree on both.
    const bool last = depth + 1 == std::size(begin->numbers) || begin->numbers[depth + 1] == 0;
    if (last) {
      if (f->kind != Kind::kString || f->card != Card::kScalar) return;
      for (const WhenSite* s = begin; s != end; ++s) {
        bool secret = false;
        for (const auto& test : s->tests) secret = secret || (test.numbers[0] != 0 && Holds(t, msg, test));
        // At the text itself, placeholders are filled from the record that holds it. The joined
        // path is a temporary, so fn must copy it to keep it. Holds reads the live record, so a
        // change made by fn is seen by later tests.
        if (secret) fn(ctx, static_cast<std::string*>(member), Join(path, Segment(s->segments[depth], &t, msg, -1)));
      }
      return;
    }
    if (f->kind != Kind::kMessage || f->card == Card::kMap) return;
    const MessageTable* sub = FieldMessage(t, *f);
    const char* segment = begin->segments[depth];
    // All the group's sites go down together, so an element is finished with every site before the
    // next one starts, and its path is built once.
    auto enter = [&](void* value, long index) {
      Step(*sub, value, begin, end, depth + 1, Join(path, Segment(segment, sub, value, index)));
    };
    switch (f->card) {
      case Card::kScalar:
        enter(member, -1);
        break;
      case Card::kOptional:
        if (void* held = *static_cast<void**>(member)) enter(held, -1);
        break;
      case Card::kRepeated: {
        const ListOps* list = FieldList(t, *f);
        for (size_t i = 0, n = list->size(member); i < n; ++i) enter(list->at(member, i), static_cast<long>(i));
        break;
      }
      case Card::kMap:
        break;
    }
  }
};

}  // namespace

void VisitWhenSites(const MessageTable& t, void* msg, const WhenSite* sites, size_t count, void* ctx,
                    void (*fn)(void* ctx, std::string* text, std::string_view path)) {
  if (count == 0) return;
  WhenWalk{ctx, fn}.Step(t, msg, sites, sites + count, 0, "");
}

void VisitSite(const MessageTable& t, void* msg, const FieldSite& site, void* ctx,
               void (*fn)(void* ctx, void* value, const MessageTable* value_table, long index)) {
  // An empty row visits nothing. Otherwise the walk starts with index -1, which stays until a list
  // is entered.
  if (site.numbers[0] == 0) return;
  SiteWalk{site, ctx, fn}.Step(t, msg, 0, -1);
}

}  // namespace tkctl::record

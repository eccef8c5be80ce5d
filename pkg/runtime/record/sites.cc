// The walk to the places a schema marks below a record (FieldSite): field by field through
// the tables, over every element of the lists on the way.
#include "pkg/runtime/record/sites.h"

#include <iterator>
#include <string>
#include <vector>

namespace tkctl::record {
namespace {

struct SiteWalk {
  const FieldSite& site;
  void* ctx;
  void (*fn)(void* ctx, void* value, const MessageTable* value_table, long index);

  void Step(const MessageTable& t, void* msg, size_t depth, long index) const {
    const FieldInfo* f = FindField(t, static_cast<int32_t>(site.numbers[depth]));
    if (f == nullptr) return;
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
          for (size_t i = 0, n = list->size(member); i < n; ++i) at(list->at(member, i), static_cast<long>(i));
        } else if (f->kind == Kind::kString && last) {
          auto& texts = *static_cast<std::vector<std::string>*>(member);
          for (size_t i = 0; i < texts.size(); ++i) fn(ctx, &texts[i], nullptr, static_cast<long>(i));
        }
        break;
      case Card::kMap:
        break;
    }
  }
};

}  // namespace

void VisitSite(const MessageTable& t, void* msg, const FieldSite& site, void* ctx,
               void (*fn)(void* ctx, void* value, const MessageTable* value_table, long index)) {
  if (site.numbers[0] == 0) return;
  SiteWalk{site, ctx, fn}.Step(t, msg, 0, -1);
}

}  // namespace tkctl::record

#include "pkg/record/lists.h"

#include <cstdint>
#include <string>
#include <vector>

#include "pkg/record/record.h"

namespace tkctl::record {

void ClearList(const MessageTable& t, const FieldInfo& f, void* slot) {
  switch (f.kind) {
    case Kind::kMessage: FieldList(t, f)->clear(slot); break;
    case Kind::kTime: static_cast<std::vector<Time>*>(slot)->clear(); break;
    case Kind::kBool: static_cast<std::vector<bool>*>(slot)->clear(); break;
    case Kind::kString: case Kind::kBytes: static_cast<std::vector<std::string>*>(slot)->clear(); break;
    case Kind::kFloat: static_cast<std::vector<float>*>(slot)->clear(); break;
    case Kind::kDouble: static_cast<std::vector<double>*>(slot)->clear(); break;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
      static_cast<std::vector<int64_t>*>(slot)->clear(); break;
    default: static_cast<std::vector<int32_t>*>(slot)->clear(); break;
  }
}

}  // namespace tkctl::record

// Writes one JSON object member by member for the records of this group whose JSON form is
// their own: text members are left out when empty and record members when absent, in the order
// the caller writes them.
#pragma once

#include <string>
#include <string_view>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"

namespace tkctl::types::hub::infrapb {

class JsonObjectWriter {
 public:
  explicit JsonObjectWriter(record::JsonOut& out) : out_(out) { out_.Raw("{"); }
  void Name(std::string_view key) {
    if (!first_) out_.Raw(",");
    first_ = false;
    out_.Quoted(key);
    out_.Raw(":");
  }
  void Text(std::string_view key, const std::string& v) {
    if (v.empty()) return;
    Name(key);
    out_.Quoted(v);
  }
  template <class T>
  bool Part(std::string_view key, const record::Ptr<T>& v) {
    if (!v) return true;
    Name(key);
    return record::json::WriteRecord(out_, T::kTable, v.get());
  }
  void Close() { out_.Raw("}"); }

 private:
  record::JsonOut& out_;
  bool first_ = true;
};

}  // namespace tkctl::types::hub::infrapb

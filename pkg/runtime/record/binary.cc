// The binary form's shared pieces: its error values, the field lookup by number, list
// emptiness and the common field skipper. Size and encode are in binary_size.cc and
// binary_encode.cc, decoding in binary_decode.cc.
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/timestamp.h"
#include "pkg/runtime/record/binary_internal.h"
#include "pkg/runtime/record/wire.h"

namespace tkctl::record {

using namespace wire;

const Error& ErrUnexpectedEOF() {
  static const Error e = Error::Sentinel("unexpected EOF");
  return e;
}
const Error& ErrIntOverflow() {
  static const Error e = Error::Sentinel("proto: integer overflow");
  return e;
}
const Error& ErrNegativeLength() {
  static const Error e = Error::Sentinel("proto: negative length found during unmarshaling");
  return e;
}

namespace {
// Each file's own pair of decoding error values, made when first asked for: a record of the
// file that never fails never makes them. The map only grows, so the values stay put.
struct OwnErrors {
  Error overflow = Error::Sentinel("proto: integer overflow");
  Error negative_length = Error::Sentinel("proto: negative length found during unmarshaling");
};
const OwnErrors* OwnErrorsOf(const FileTable* file) {
  if (!file || !(file->flags & kOwnErrorValues)) return nullptr;
  static std::mutex mu;
  static auto* by_file = new std::map<const FileTable*, std::unique_ptr<OwnErrors>>;
  std::lock_guard lock(mu);
  auto& slot = (*by_file)[file];
  if (!slot) slot = std::make_unique<OwnErrors>();
  return slot.get();
}
}  // namespace

const Error& FileIntOverflow(const FileTable* file) {
  const OwnErrors* own = OwnErrorsOf(file);
  return own ? own->overflow : ErrIntOverflow();
}
const Error& FileNegativeLength(const FileTable* file) {
  const OwnErrors* own = OwnErrorsOf(file);
  return own ? own->negative_length : ErrNegativeLength();
}

const FieldInfo* FindField(const MessageTable& t, int32_t number) { return binary_detail::Rows(t).Find(number); }

bool ListEmpty(const MessageTable& t, const FieldInfo& f, const void* slot) {
  if (f.kind == Kind::kMessage) return FieldList(t, f)->size(slot) == 0;
  return binary_detail::ValueListEmpty(f.kind, slot);
}

namespace binary_detail {

Result<uint64_t> SkipAt(std::string_view data, size_t start) {
  size_t pos = start;
  uint64_t key;
  if (auto s = ReadVarint(data, &pos, &key); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
  uint64_t depth = 0;  // open groups
  uint64_t p = pos;
  for (;;) {
    uint32_t wt = key & 7;
    switch (wt) {
      case kVarint: {
        uint64_t v;
        size_t q = p;
        if (auto s = ReadVarint(data, &q, &v); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
        p = q;
        break;
      }
      case kFixed64: p += 8; break;
      case kLen: {
        uint64_t len;
        size_t q = p;
        if (auto s = ReadVarint(data, &q, &len); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
        if (len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
            q + len > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
          return std::unexpected(ErrNegativeLength());
        p = q + len;
        break;
      }
      case kStartGroup: ++depth; break;
      case kEndGroup:  // closes the innermost group; alone it is a field without content
        if (depth > 0) --depth;
        break;
      case kFixed32: p += 4; break;
      default: return utils::Failf("proto: illegal wireType {}", wt);
    }
    if (depth == 0) return p;
    // Inside a group: the next key (the end-group key's number is not compared).
    size_t q = p;
    if (p > data.size()) return std::unexpected(ErrUnexpectedEOF());
    if (auto s = ReadVarint(data, &q, &key); s != ReadStatus::kOk) return std::unexpected(StatusError(s));
    p = q;
  }
}

}  // namespace binary_detail

Result<size_t> SkipField(std::string_view data) {
  auto end = binary_detail::SkipAt(data, 0);
  if (!end) return std::unexpected(end.error());
  return static_cast<size_t>(*end);
}

}  // namespace tkctl::record

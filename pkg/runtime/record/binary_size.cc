// The binary form's size pass: one walk of the tables that counts a record's bytes (Size();
// the writer, which writes from the back, needs no sizes ahead).
#include <cstring>
#include <type_traits>
#include <vector>

#include "pkg/runtime/record/binary_internal.h"
#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/timestamp.h"

namespace tkctl::record {
namespace binary_detail {

// Size of one value of a non-repeated scalar kind (no key).
[[gnu::always_inline]] inline size_t ScalarValueSize(Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: return 1;
    case Kind::kInt32:
    case Kind::kEnum:
      return VarintSize(static_cast<uint64_t>(static_cast<int64_t>(As<int32_t>(v))));
    case Kind::kSint32: return VarintSize(Zig32(As<int32_t>(v)));
    case Kind::kUint32: return VarintSize(As<uint32_t>(v));
    case Kind::kInt64: return VarintSize(static_cast<uint64_t>(As<int64_t>(v)));
    case Kind::kSint64: return VarintSize(Zig64(As<int64_t>(v)));
    case Kind::kUint64: return VarintSize(As<uint64_t>(v));
    case Kind::kFixed32:
    case Kind::kSfixed32:
    case Kind::kFloat:
      return 4;
    case Kind::kFixed64:
    case Kind::kSfixed64:
    case Kind::kDouble:
      return 8;
    case Kind::kString:
    case Kind::kBytes: {
      size_t n = As<std::string>(v).size();
      return VarintSize(n) + n;
    }
    default: return 0;
  }
}

// Kubernetes times (kK8sTime) write the zero time as an empty record and read an empty record
// as the zero time, as Kubernetes does; they carry whole seconds only (the fraction is dropped,
// as in their JSON form).
inline size_t TimeFormSize(const Time& t, bool k8s) {
  if (k8s && t.IsZero()) return 0;
  int32_t nanos = k8s ? 0 : t.nanos;
  if (CheckTimestamp(t.seconds, nanos)) return 0;  // counted as an empty form; the writer fails
  return TimestampSize(t.seconds, nanos);
}

// Size of the value (no key) of one element of a repeated field / one non-optional value.
inline size_t ElementSize(const MessageTable& t, const FieldInfo& f, const void* v) {
  if (f.kind == Kind::kMessage) {
    size_t n = MessageSize(*FieldMessage(t, f), v);
    return VarintSize(n) + n;
  }
  if (f.kind == Kind::kTime) {
    size_t n = TimeFormSize(As<Time>(v), f.flags & kK8sTime);
    return VarintSize(n) + n;
  }
  return ScalarValueSize(f.kind, v);
}

template <class T>
size_t PackedPayload(const FieldInfo& f, const void* slot) {
  const auto& list = As<std::vector<T>>(slot);
  size_t n = 0;
  if constexpr (std::is_same_v<T, bool>) return list.size();  // one byte each
  if (f.kind == Kind::kFixed32 || f.kind == Kind::kSfixed32 || f.kind == Kind::kFloat) return list.size() * 4;
  if (f.kind == Kind::kFixed64 || f.kind == Kind::kSfixed64 || f.kind == Kind::kDouble) return list.size() * 8;
  for (const T& v : list) n += ScalarValueSize(f.kind, &v);
  return n;
}

// Size of the payload of a packed list (no key, no length).
size_t PackedPayloadSize(const FieldInfo& f, const void* slot) {
  switch (f.kind) {
    case Kind::kBool: return PackedPayload<bool>(f, slot);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return PackedPayload<int32_t>(f, slot);
    case Kind::kUint32: case Kind::kFixed32: return PackedPayload<uint32_t>(f, slot);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return PackedPayload<int64_t>(f, slot);
    case Kind::kUint64: case Kind::kFixed64: return PackedPayload<uint64_t>(f, slot);
    case Kind::kFloat: return PackedPayload<float>(f, slot);
    case Kind::kDouble: return PackedPayload<double>(f, slot);
    default: return 0;
  }
}

template <class T>
size_t UnpackedSize(const FieldInfo& f, const void* slot, size_t key) {
  const auto& list = As<std::vector<T>>(slot);
  if constexpr (std::is_same_v<T, bool>) return list.size() * (key + 1);
  size_t n = 0;
  for (const T& v : list) n += key + ScalarValueSize(f.kind, &v);
  return n;
}

size_t RepeatedSize(const MessageTable& t, const FieldInfo& f, const void* slot, size_t key) {
  if (f.kind == Kind::kMessage) {
    const MessageTable& et = *FieldMessage(t, f);
    const ListOps* list = FieldList(t, f);
    const MessageOps ops = et.ops();
    size_t count = list->size(slot), n = 0;
    if (count == 0) return 0;
    const char* e = static_cast<const char*>(list->at(const_cast<void*>(slot), 0));
    for (size_t i = 0; i < count; ++i, e += ops->size) {
      size_t m = MessageSize(et, e);
      n += key + VarintSize(m) + m;
    }
    return n;
  }
  if (f.kind == Kind::kTime) {
    size_t n = 0;
    for (const Time& v : As<std::vector<Time>>(slot)) n += key + ElementSize(t, f, &v);
    return n;
  }
  if (f.flags & kPacked) {
    size_t payload = PackedPayloadSize(f, slot);
    return payload ? key + VarintSize(payload) + payload : 0;
  }
  switch (f.kind) {
    case Kind::kBool: return UnpackedSize<bool>(f, slot, key);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
      return UnpackedSize<int32_t>(f, slot, key);
    case Kind::kUint32: case Kind::kFixed32: return UnpackedSize<uint32_t>(f, slot, key);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return UnpackedSize<int64_t>(f, slot, key);
    case Kind::kUint64: case Kind::kFixed64: return UnpackedSize<uint64_t>(f, slot, key);
    case Kind::kFloat: return UnpackedSize<float>(f, slot, key);
    case Kind::kDouble: return UnpackedSize<double>(f, slot, key);
    case Kind::kString: case Kind::kBytes: return UnpackedSize<std::string>(f, slot, key);
    default: return 0;
  }
}

// Size of a map entry's payload (key and value always written; a record value only if present,
// or always for a map whose values are never null: an absent one then counts as empty).
size_t EntryPayloadSize(const MessageTable& entry, const void* k, const void* v, bool value_inline) {
  const FieldInfo& kf = entry.fields()[0];
  const FieldInfo& vf = entry.fields()[1];
  size_t n = 1 + ScalarValueSize(kf.kind, k);
  if (vf.kind == Kind::kMessage) {
    const void* rec = PtrGet(v);
    if (rec || value_inline) {
      const MessageTable& vt = *FieldMessage(entry, vf);
      size_t m = 0;
      if (rec) {
        m = MessageSize(vt, rec);
      } else {
        void* empty = vt.ops()->create();
        m = MessageSize(vt, empty);
        vt.ops()->destroy(empty);
      }
      n += 1 + VarintSize(m) + m;
    }
  } else {
    n += 1 + ScalarValueSize(vf.kind, v);
  }
  return n;
}

struct MapSizeCtx {
  const MessageTable* entry;
  size_t key;
  size_t total;
  bool value_inline;
};

// Size of a field that is not a plain scalar (records, times, optional values, lists, maps).
size_t FieldSize(const MessageTable& t, const FieldInfo& f, const void* msg) {
  const void* slot = static_cast<const char*>(msg) + f.offset;
  size_t key = KeySize(f.number);
  switch (f.card) {
    case Card::kScalar:  // records and times: always written
      return key + ElementSize(t, f, slot);
    case Card::kOptional: {
      if (f.kind == Kind::kMessage) {
        const void* rec = PtrGet(slot);
        return rec ? key + ElementSize(t, f, rec) : 0;
      }
      const void* v = OptionalValue(f.kind, slot);
      return v ? key + ElementSize(t, f, v) : 0;
    }
    case Card::kRepeated: return RepeatedSize(t, f, slot, key);
    case Card::kMap: {
      MapSizeCtx ctx{FieldMessage(t, f), key, 0, (f.flags & kMapValueInline) != 0};
      FieldMap(t, f)->each(slot, &ctx, [](void* c, const void* k, const void* v) {
        auto* x = static_cast<MapSizeCtx*>(c);
        size_t m = EntryPayloadSize(*x->entry, k, v, x->value_inline);
        x->total += x->key + VarintSize(m) + m;
      });
      return ctx.total;
    }
  }
  return 0;
}

// The size of a record's payload. Plain scalars, the bulk of most records, are sized and
// tested for emptiness right here; a zero one is left out unless its field is written even
// when zero (kBinaryAlways: one flag test, on the zero branch only).
size_t MessageSize(const MessageTable& t, const void* msg) {
  const char* base = static_cast<const char*>(msg);
  const bool standard = Standard(t);
  size_t n = 0;
  const FieldInfo* fields = t.fields();
  const FieldRef* refs = t.refs();  // read once: the loop's calls could change t for all the compiler knows
  for (uint32_t i = 0, end = t.field_count; i < end; ++i) {
    const FieldInfo& f = fields[i];
    const void* v = base + f.offset;
    size_t m;
    switch (CodeOf(f)) {
      case Plain(Kind::kString):
      case Plain(Kind::kBytes): {
        size_t len = As<std::string>(v).size();
        if (len == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(len) + len;
        break;
      }
      case Plain(Kind::kBool):
        if (!As<bool>(v) && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 1;
        break;
      case Plain(Kind::kInt32):
      case Plain(Kind::kEnum): {
        int32_t x = As<int32_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(static_cast<uint64_t>(static_cast<int64_t>(x)));
        break;
      }
      case Plain(Kind::kSint32): {
        int32_t x = As<int32_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(Zig32(x));
        break;
      }
      case Plain(Kind::kUint32): {
        uint32_t x = As<uint32_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(x);
        break;
      }
      case Plain(Kind::kInt64):
      case Plain(Kind::kUint64): {
        uint64_t x = As<uint64_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(x);
        break;
      }
      case Plain(Kind::kSint64): {
        int64_t x = As<int64_t>(v);
        if (x == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + VarintSize(Zig64(x));
        break;
      }
      case Plain(Kind::kFixed32):
      case Plain(Kind::kSfixed32):
        if (As<uint32_t>(v) == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 4;
        break;
      case Plain(Kind::kFixed64):
      case Plain(Kind::kSfixed64):
        if (As<uint64_t>(v) == 0 && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 8;
        break;
      case Plain(Kind::kFloat):
        if (FloatIsZero(As<float>(v), standard) && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 4;
        break;
      case Plain(Kind::kDouble):
        if (FloatIsZero(As<double>(v), standard) && !(f.flags & kBinaryAlways)) continue;
        m = KeySize(f.number) + 8;
        break;
      default:
        if (NothingToWrite(refs, f, v)) continue;
        n += FieldSize(t, f, msg);
        continue;
    }
    n += m;
  }
  if (const std::string* kept = UnknownFields(t, msg)) n += kept->size();
  return n;
}

}  // namespace binary_detail

size_t Size(const MessageTable& t, const void* msg) {
  return msg ? binary_detail::MessageSize(t, msg) : 0;
}

}  // namespace tkctl::record

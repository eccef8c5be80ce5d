// The table's IPv4 and IPv6 address functions.
#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/funcmap/table.h"

namespace tkctl::funcmap {

namespace {

// inc/next/prev/add on an address text (IPv4 or IPv6 join).
Result<Value> StepAddress(Args a, size_t addr_at, int64_t part, int64_t low, int64_t size, int64_t step, bool v6) {
  TK_TRY(addr, StrArg(a[addr_at]));
  auto parts = IPInts(addr);
  TK_TRY(ok, PartStep(parts, part, low, size, step, v6 ? 65536 : 256));
  (void)ok;
  return Value::String(v6 ? IP6Join(parts) : IP4Join(parts));
}

// ip4_inc, ip4_next, ip4_prev, ip4_add, ip4_join and their IPv6 twins.
void AddPartFunctions(templates::FuncMap& m, bool v6) {
  int64_t dmin = v6 ? -32768 : -128, dmax = v6 ? 32767 : 127, rmax = v6 ? kU16 : kU8;
  const char* dtype = v6 ? "int16" : "int8";
  const char* rtype = v6 ? "uint16" : "uint8";
  std::string p = v6 ? "ip6" : "ip4", P = v6 ? "IP6" : "IP4";
  auto names = [&](const char* lower, const char* upper) { return std::vector<std::string>{p + lower, P + upper}; };
  Add(m, names("_inc", "Inc"), 3, 3, [=](Args a) -> Result<Value> {
    TK_TRY(part, IntArg(a[0], "uint8", 0, kU8));
    TK_TRY(delta, IntArg(a[1], dtype, dmin, dmax));
    return StepAddress(a, 2, part, 0, 0, delta, v6);
  });
  for (int step : {1, -1}) {
    Add(m, step == 1 ? names("_next", "Next") : names("_prev", "Prev"), 4, 4, [=](Args a) -> Result<Value> {
      TK_TRY(part, IntArg(a[0], "uint8", 0, kU8));
      TK_TRY(low, IntArg(a[1], rtype, 0, rmax));
      TK_TRY(size, IntArg(a[2], rtype, 0, rmax));
      return StepAddress(a, 3, part, low, size, step, v6);
    });
  }
  Add(m, names("_add", "Add"), 5, 5, [=](Args a) -> Result<Value> {
    TK_TRY(part, IntArg(a[0], "uint8", 0, kU8));
    TK_TRY(low, IntArg(a[1], rtype, 0, rmax));
    TK_TRY(size, IntArg(a[2], rtype, 0, rmax));
    TK_TRY(delta, IntArg(a[3], dtype, dmin, dmax));
    TK_TRY(list, ListArg(a[4], ListType::kInt64));
    auto parts = Ints(*list);
    TK_TRY(ok, PartStep(parts, part, low, size, delta, v6 ? 65536 : 256));
    if (ok) (*list)[part] = Value::Int64(parts[part]);
    return a[4];  // the same list, changed in place
  });
  Add(m, names("_join", "Join"), 1, 1, [=](Args a) -> Result<Value> {
    TK_TRY(list, ListArg(a[0], ListType::kInt64));
    return Value::String(v6 ? IP6Join(Ints(*list)) : IP4Join(Ints(*list)));
  });
}

}  // namespace

void AddAddressFunctions(templates::FuncMap& m) {
  Add(m, {"ip_math", "IPMath"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(expr, StrArg(a[0]));
    TK_TRY(addr, StrArg(a[1]));
    TK_TRY(out, IPMath(expr, addr));
    return Value::String(out);
  });
  AddPartFunctions(m, false);
  AddPartFunctions(m, true);
  Add(m, {"cidr_next", "CIDRNext"}, 5, 5, [](Args a) -> Result<Value> {
    TK_TRY(part, IntArg(a[0], "uint8", 0, kU8));
    for (int i = 1; i <= 3; ++i) {
      TK_TRY(x, IntArg(a[i], "int8", -128, 127));
      (void)x;
    }
    TK_TRY(list, ListArg(a[4], ListType::kInt64));
    (void)part;
    (void)list;
    // Stepping a network block is not implemented; failing beats handing back the
    // same block, which would give two resources one address range.
    return utils::Fail("cidr_next is not supported");
  });
  Add(m, {"ip_ints", "IPInts"}, 1, 1, [](Args a) -> Result<Value> {
    TK_TRY(addr, StrArg(a[0]));
    return IntList(IPInts(addr));
  });
  Add(m, {"ip_split", "IPSplit"}, 1, 1, [](Args a) -> Result<Value> {
    TK_TRY(addr, StrArg(a[0]));
    return StringList(IPSplit(addr));
  });
}

}  // namespace tkctl::funcmap

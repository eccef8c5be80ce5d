// The printf grammar: flags, argument indexes, widths, precisions and verbs.
#include "utils/gofmt/printf.h"

namespace tkctl::utils::gofmt {
namespace {

// Reads a decimal number of at most a million (larger is treated as no number).
bool ParseNum(std::string_view f, size_t* i, int* out) {
  size_t start = *i;
  long n = 0;
  bool big = false;
  while (*i < f.size() && f[*i] >= '0' && f[*i] <= '9') {
    n = n * 10 + (f[*i] - '0');
    if (n > 1000000) big = true, n = 1000000;
    ++*i;
  }
  if (*i == start || big) return false;
  *out = static_cast<int>(n);
  return true;
}

std::string Described(const Operands& ops, size_t i) {
  return ops.IsNil(i) ? "<nil>" : ops.TypeName(i) + "=" + ops.Text(i);
}

// The next operand as a '*' width or precision; it is used up even when it is not an
// integer.
bool TakeInteger(const Operands& args, size_t* argn, int64_t* out) {
  if (*argn >= args.size()) return false;
  std::optional<int64_t> v = args.Integer((*argn)++);
  if (!v) return false;
  *out = *v;
  return true;
}

std::string VerbText(char32_t verb) {
  std::string out;
  AppendRune(out, verb);
  return out;
}

}  // namespace

std::string SprintfOperands(std::string_view f, const Operands& args) {
  std::string out;
  size_t argn = 0;
  bool reordered = false;
  bool good_index = true;
  size_t i = 0;
  // An explicit argument index "[n]" sets the next argument.
  auto arg_index = [&](size_t* pos) {
    if (*pos >= f.size() || f[*pos] != '[') return;
    reordered = true;
    size_t close = f.find(']', *pos);
    int n = 0;
    size_t j = *pos + 1;
    if (close == std::string_view::npos || !ParseNum(f.substr(0, close), &j, &n) || j != close ||
        n < 1 || static_cast<size_t>(n) > args.size()) {
      good_index = false;
      *pos = close == std::string_view::npos ? f.size() : close + 1;
      return;
    }
    argn = n - 1;
    *pos = close + 1;
  };
  while (i < f.size()) {
    size_t pct = f.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(f.substr(i));
      break;
    }
    out.append(f.substr(i, pct - i));
    i = pct + 1;
    Directive sp;
    good_index = true;
    for (; i < f.size(); ++i) {
      char c = f[i];
      if (c == '#') sp.sharp = true;
      else if (c == '0') sp.zero = !sp.minus;
      else if (c == '+') sp.plus = true;
      else if (c == '-') sp.minus = true, sp.zero = false;
      else if (c == ' ') sp.space = true;
      else break;
    }
    arg_index(&i);
    if (i < f.size() && f[i] == '*') {
      ++i;
      int64_t w = 0;
      if (!TakeInteger(args, &argn, &w) || w < -1000000 || w > 1000000) {
        out += "%!(BADWIDTH)";
      } else {
        sp.width = static_cast<int>(w < 0 ? -w : w);
        if (w < 0) sp.minus = true, sp.zero = false;
      }
    } else {
      int w;
      size_t before = i;
      if (ParseNum(f, &i, &w)) sp.width = w;
      else if (i != before) out += "%!(BADWIDTH)";
    }
    if (i < f.size() && f[i] == '.') {
      ++i;
      arg_index(&i);
      if (i < f.size() && f[i] == '*') {
        ++i;
        int64_t p = 0;
        if (TakeInteger(args, &argn, &p) && p >= 0 && p <= 1000000) sp.prec = static_cast<int>(p);
        else out += "%!(BADPREC)";
      } else {
        int p;
        size_t before = i;
        if (ParseNum(f, &i, &p)) sp.prec = p;
        else if (i != before) out += "%!(BADPREC)";
        else sp.prec = 0;
      }
    }
    arg_index(&i);
    if (i >= f.size()) {
      out += "%!(NOVERB)";
      break;
    }
    size_t vsize;
    char32_t verb = DecodeRune(f, i, &vsize);
    i += vsize;
    if (verb == '%') {
      out += '%';
      continue;
    }
    if (!good_index) {
      out += "%!" + VerbText(verb) + "(BADINDEX)";
      continue;
    }
    if (argn >= args.size()) {
      out += "%!" + VerbText(verb) + "(MISSING)";
      continue;
    }
    size_t arg = argn++;
    if (verb > 0x7F) {
      out += "%!" + VerbText(verb) + "(" + Described(args, arg) + ")";
      continue;
    }
    sp.verb = static_cast<char>(verb);
    if (sp.verb == 'T') {
      out += Pad(args.TypeName(arg), sp, false);
      continue;
    }
    if (sp.verb == 'v') {
      if (sp.sharp) sp.sharp_v = true, sp.sharp = false;
      if (sp.plus) sp.plus_v = true, sp.plus = false;
    }
    out += args.Format(arg, sp);
  }
  if (!reordered && argn < args.size()) {
    out += "%!(EXTRA ";
    for (size_t k = argn; k < args.size(); ++k) {
      if (k > argn) out += ", ";
      out += Described(args, k);
    }
    out += ")";
  }
  return out;
}

}  // namespace tkctl::utils::gofmt

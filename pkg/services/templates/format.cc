/*
 * Turns template values into text in the style of Go's fmt package. FormatValue does the central
 * work: it chooses by kind, leaves most scalars to utils::gofmt and calls itself for the elements
 * of lists and maps. ToText is the same with a default directive, and Sprint and Sprintln join its
 * results. Sprintf goes the other way round: the shared formatter reads the format string and
 * calls back through ValueOperands for each operand.
 */
#include "pkg/services/templates/format.h"

#include <ctime>

#include <fmt/format.h>

#include "utils/gofmt/printf.h"

namespace tkctl::templates {

using utils::gofmt::BadVerb;
using utils::gofmt::Directive;
using utils::gofmt::Pad;

// ---------------------------------------------------------------- times

std::string FormatTime(const Time& t) {
  int64_t secs = t.unix_nanos / 1000000000;
  int64_t nanos = t.unix_nanos % 1000000000;
  // Division rounds toward zero, so times before 1970 leave a negative remainder. For -1
  // nanosecond, 0 and -1 become -1 second and 999999999 nanoseconds.
  if (nanos < 0) {
    nanos += 1000000000;
    secs -= 1;
  }
  // Adding the offset and then reading the sum as UTC gives the wall clock of that zone, whatever
  // zone the machine is set to.
  time_t local = static_cast<time_t>(secs + t.offset_seconds);
  std::tm tm{};
  gmtime_r(&local, &tm);
  std::string out = fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", tm.tm_year + 1900,
                                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  if (nanos != 0) {
    // Nine digits keep the leading zeros before trailing ones are cut: 5000000 nanoseconds give
    // ".005".
    std::string frac = fmt::format("{:09d}", nanos);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  int off = t.offset_seconds;
  char sign = off < 0 ? '-' : '+';
  // The sign is taken off first so that hours and minutes come out positive: -19800 seconds give
  // -0530.
  off = std::abs(off);
  out += fmt::format(" {}{:02d}{:02d} {}", sign, off / 3600, (off / 60) % 60,
                     t.zone.empty() ? "UTC" : t.zone);
  return out;
}

// ---------------------------------------------------------------- printf

namespace {

std::string FormatValue(const Value& v, const Directive& d) {
  if (d.sharp_v) return Pad(GoSyntax(v), d, false);
  // Stays empty when the verb does not suit the kind, which leads to BadVerb at the end.
  std::optional<std::string> s;
  switch (v.kind()) {
    case Kind::kNull:
      if (d.verb == 'v') s = Pad("<nil>", d, false);
      break;
    case Kind::kBool: s = utils::gofmt::FormatBool(v.AsBool(), d); break;
    case Kind::kInt:
    case Kind::kInt64: {
      const int64_t i = v.AsInt();
      switch (d.verb) {
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G':
          // Integers take the float verbs as the float of the same value.
          s = utils::gofmt::FormatFloatVerb(static_cast<double>(i), 64, d);
          break;
        default:
          // The magnitude is negated as an unsigned number, because the smallest int64 has no
          // positive counterpart in its own type.
          s = utils::gofmt::FormatInteger(i < 0, i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i), d);
      }
      break;
    }
    case Kind::kFloat: s = utils::gofmt::FormatFloatVerb(v.AsFloat(), 64, d); break;
    case Kind::kString: s = utils::gofmt::FormatText(v.AsString(), d); break;
    case Kind::kTime:
      if (d.verb == 'v' || d.verb == 's') s = Pad(FormatTime(v.AsTime()), d, false);
      if (d.verb == 'q') s = Pad(Quote(FormatTime(v.AsTime())), d, false);
      break;
    case Kind::kList: {
      std::string out = "[";
      bool first = true;
      for (const auto& e : v.AsList()) {
        if (!first) out += ' ';
        first = false;
        // The directive applies to each element, not to the whole list: %03d turns 1 and 2 into
        // [001 002].
        out += FormatValue(e, d);
      }
      return out + "]";
    }
    case Kind::kMap: {
      std::string out = "map[";
      bool first = true;
      for (const auto& [k, e] : v.AsMap()) {
        if (!first) out += ' ';
        first = false;
        // A verb that does not suit text is reported for the key alone; the value after it is
        // still formatted by its own kind.
        out += utils::gofmt::FormatText(k, d).value_or(BadVerb(d.verb, false, "string", k));
        out += ":" + FormatValue(e, d);
      }
      return out + "]";
    }
    case Kind::kFunc:
      if (d.verb == 'v' || d.verb == 'p') s = Pad(fmt::format("{}", fmt::ptr(&v.AsFunc())), d, false);
      break;
  }
  if (s) return *s;
  // ToText comes back here with the default directive, so each scalar kind must accept that verb,
  // or the two would call each other without end.
  return BadVerb(d.verb, v.IsNull(), v.TypeName(), ToText(v));
}

// Holds only a view of the arguments, so it must not be kept beyond the Sprintf call that creates
// it.
class ValueOperands : public utils::gofmt::Operands {
 public:
  explicit ValueOperands(Args args) : args_(args) {}
  size_t size() const override { return args_.size(); }
  std::optional<int64_t> Integer(size_t i) const override {
    if (args_[i].IsInteger()) return args_[i].AsInt();
    return std::nullopt;
  }
  bool IsNil(size_t i) const override { return args_[i].IsNull(); }
  std::string TypeName(size_t i) const override { return args_[i].TypeName(); }
  std::string Text(size_t i) const override { return ToText(args_[i]); }
  std::string Format(size_t i, const Directive& d) const override { return FormatValue(args_[i], d); }

 private:
  Args args_;
};

}  // namespace

std::string ToText(const Value& v) { return FormatValue(v, Directive{}); }

// Text is quoted here, at every depth, so "1" and 1 stay distinct. Bools and numbers look the same
// as in ToText.
std::string GoSyntax(const Value& v) {
  switch (v.kind()) {
    case Kind::kNull: return "<nil>";
    case Kind::kString: return Quote(v.AsString());
    case Kind::kTime: return "time.Time{" + Quote(FormatTime(v.AsTime())) + "}";
    case Kind::kFunc: return "(" + v.TypeName() + ")(" + ToText(v) + ")";
    case Kind::kList: {
      std::string out = v.TypeName() + "{";
      bool first = true;
      for (const auto& e : v.AsList()) {
        if (!first) out += ", ";
        first = false;
        out += GoSyntax(e);
      }
      return out + "}";
    }
    case Kind::kMap: {
      std::string out = v.TypeName() + "{";
      bool first = true;
      for (const auto& [k, e] : v.AsMap()) {
        if (!first) out += ", ";
        first = false;
        out += Quote(k) + ":" + GoSyntax(e);
      }
      return out + "}";
    }
    default: return ToText(v);
  }
}

std::string Sprint(Args args) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    bool is_string = args[i].kind() == Kind::kString;
    // A space goes between two neighbours only if neither is text: 1, 2, "a", 3 gives "1 2a3".
    if (i > 0 && !is_string && args[i - 1].kind() != Kind::kString) out += ' ';
    out += ToText(args[i]);
  }
  return out;
}

std::string Sprintln(Args args) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    // Unlike in Sprint, the space does not depend on the kinds, and the line end is added even
    // without arguments.
    if (i > 0) out += ' ';
    out += ToText(args[i]);
  }
  return out + "\n";
}

std::string Sprintf(std::string_view format, Args args) {
  return utils::gofmt::SprintfOperands(format, ValueOperands(args));
}

}  // namespace tkctl::templates

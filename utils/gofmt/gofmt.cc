#include "utils/gofmt/gofmt.h"

#include "utils/gofmt/printf.h"

namespace tkctl::utils::gofmt {
namespace {

std::string FormatArg(const Arg& a, const Directive& d) {
  std::optional<std::string> s;
  switch (a.kind()) {
    case Arg::Kind::kString:
    case Arg::Kind::kError:
    case Arg::Kind::kOther: s = FormatText(a.text(), d); break;
    case Arg::Kind::kBool: s = FormatBool(a.bool_value(), d); break;
    case Arg::Kind::kInt: {
      const int64_t i = a.int_value();
      s = FormatInteger(i < 0, i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i), d);
      break;
    }
    case Arg::Kind::kUint: s = FormatInteger(false, a.uint_value(), d); break;
    case Arg::Kind::kFloat: s = FormatFloatVerb(a.float_value(), a.float_bits(), d); break;
    case Arg::Kind::kNil:
      if (d.verb == 'v') s = Pad("<nil>", d, false);
      break;
  }
  if (s) return *s;
  return BadVerb(d.verb, a.kind() == Arg::Kind::kNil, a.type_name(), FormatValue(a));
}

class ArgOperands : public Operands {
 public:
  explicit ArgOperands(std::span<const Arg> args) : args_(args) {}
  size_t size() const override { return args_.size(); }
  std::optional<int64_t> Integer(size_t i) const override {
    if (args_[i].kind() == Arg::Kind::kInt) return args_[i].int_value();
    return std::nullopt;
  }
  bool IsNil(size_t i) const override { return args_[i].kind() == Arg::Kind::kNil; }
  std::string TypeName(size_t i) const override { return args_[i].type_name(); }
  std::string Text(size_t i) const override { return FormatValue(args_[i]); }
  std::string Format(size_t i, const Directive& d) const override { return FormatArg(args_[i], d); }

 private:
  std::span<const Arg> args_;
};

}  // namespace

std::string FormatValue(const Arg& a) { return FormatArg(a, Directive{}); }

std::string SprintArgs(std::span<const Arg> args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0 && !args[i].is_string() && !args[i - 1].is_string()) out.push_back(' ');
    out += FormatValue(args[i]);
  }
  return out;
}

std::string SprintfArgs(std::string_view format, std::span<const Arg> args) {
  return SprintfOperands(format, ArgOperands(args));
}

}  // namespace tkctl::utils::gofmt

/*
 * Runs a parsed template against a data value and builds the output text. Parse stores the node
 * tree with the source text, functions and options; Execute then hands an Executor an empty
 * string, and Run walks the tree from its root. Walk handles the statements and writes through
 * Emit, while EvalPipeline works out values, each command's result becoming the last argument of
 * the next command. Both sides share one stack of variables, which if, with and range cut back to
 * its earlier length when they finish normally. An error travels up as a Result and ends the run.
 */
#include <algorithm>

#include <fmt/format.h>

#include "pkg/services/templates/format.h"
#include "pkg/services/templates/lex.h"
#include "pkg/services/templates/template.h"

namespace tkctl::templates {

using utils::Result;

// The name and functions are moved into the template only after ParseTemplate has used them. The
// text is copied because the view may not outlive this call, and Err needs it later to turn a node
// position into line and column.
Result<Template> Template::Parse(std::string name, std::string_view text, FuncMap funcs, Options options) {
  auto root = ParseTemplate(name, text, funcs, Builtins());
  if (!root) return std::unexpected(root.error());
  Template t;
  t.name_ = std::move(name);
  t.text_ = std::string(text);
  t.funcs_ = std::move(funcs);
  t.options_ = options;
  // Copies of a Template share this one read-only tree.
  t.root_ = std::shared_ptr<const Node>(std::move(*root));
  return t;
}

// What a walked node asks of the nodes around it. A list stops at the first result other than
// kNormal and hands it up, through if and with, until a range acts on it.
enum class Flow { kNormal, kBreak, kContinue };

// Serves a single run. It refers to the template and the output string without owning them, so
// both must outlive it.
class Executor {
 public:
  Executor(const Template& t, std::string* out) : t_(t), out_(out) {}

  Result<void> Run(const Value& data) {
    // This entry lies below every mark taken later, so no block removes it, and $ stays reachable
    // inside with and range, where the dot has changed.
    vars_.emplace_back("$", data);
    auto r = Walk(data, *t_.root_);
    if (!r) return std::unexpected(r.error());
    return {};
  }

 private:
  // Returning the bare unexpected lets one helper serve methods with different Result types.
  std::unexpected<utils::Error> Err(const Node& at, std::string message) const {
    int line, col;
    LineCol(t_.text_, at.pos, &line, &col);
    return std::unexpected(utils::Error(fmt::format("template: {}:{}:{}: executing \"{}\" at <{}>: {}",
                                                    t_.name_, line, col, t_.name_, NodeString(at),
                                                    message)));
  }

  std::unexpected<utils::Error> OverBudget(const Node& at) const {
    return Err(at, fmt::format("rendered output exceeds the limit of {} bytes", t_.options_.max_output_bytes));
  }

  // Appends to the output within the budget.
  Result<void> Emit(const Node& at, std::string_view text) {
    const size_t max = t_.options_.max_output_bytes;
    // The limit also covers output_before. The clamp keeps the subtraction below from wrapping:
    // with a limit of 100, 90 bytes before and 20 here, used is 100 and nothing more fits, where
    // 100 - 110 would give a huge unsigned number.
    const size_t used = std::min(max, t_.options_.output_before + out_->size());
    // Tested before the append, so a text is written whole or not at all. One that fills the limit
    // exactly is accepted.
    if (text.size() > max - used) return OverBudget(at);
    out_->append(text);
    return {};
  }

  // The dot is a parameter, not a member, so with and range change it for their body alone and
  // nothing has to be restored afterwards.
  Result<Flow> Walk(const Value& dot, const Node& n) {
    switch (n.type) {
      case NodeType::kList:
        for (const auto& c : n.nodes) {
          auto r = Walk(dot, *c);
          if (!r || *r != Flow::kNormal) return r;
        }
        return Flow::kNormal;
      case NodeType::kText:
        if (auto r = Emit(n, n.text); !r) return std::unexpected(r.error());
        return Flow::kNormal;
      case NodeType::kAction: {
        auto v = EvalPipeline(dot, *n.pipe);
        if (!v) return std::unexpected(v.error());
        // A pipeline that declares or assigns variables writes nothing.
        if (n.pipe->decls.empty()) {
          if (v->kind() == Kind::kFunc) return Err(n, fmt::format("can't print {} of type {}", NodeString(*n.pipe), v->TypeName()));
          if (auto r = Emit(n, v->IsNull() ? "<no value>" : ToText(*v)); !r) return std::unexpected(r.error());
        }
        return Flow::kNormal;
      }
      case NodeType::kIf:
      case NodeType::kWith: {
        // Taken before the pipeline runs, so variables declared in the condition are visible in
        // both branches and dropped after them.
        size_t mark = vars_.size();
        auto v = EvalPipeline(dot, *n.pipe);
        if (!v) return std::unexpected(v.error());
        Result<Flow> r = Flow::kNormal;
        if (IsTrue(*v)) {
          // Only the main branch of with gets the pipeline's value as its dot; the else branch
          // keeps the outer one.
          r = Walk(n.type == NodeType::kWith ? *v : dot, *n.list);
        } else if (n.else_list) {
          r = Walk(dot, *n.else_list);
        }
        vars_.resize(mark);
        return r;
      }
      case NodeType::kRange: return WalkRange(dot, n);
      case NodeType::kBreak: return Flow::kBreak;
      case NodeType::kContinue: return Flow::kContinue;
      default: return Err(n, "unknown node");
    }
  }

  Result<Flow> WalkRange(const Value& dot, const Node& n) {
    size_t mark = vars_.size();
    // The declared variables first hold the ranged-over value itself, so they are
    // defined in the else branch too (which sees them with that value).
    auto v = EvalPipeline(dot, *n.pipe);
    if (!v) return std::unexpected(v.error());
    const auto& decls = n.pipe->decls;
    // Per iteration: one variable gets the element, two get key/index and element.
    auto one = [&](const Value& key, const Value& elem) -> Result<Flow> {
      // Drops what the body declared after each pass but keeps the range's own variables. With
      // mark 3 and two variables, inner is 5, and a sixth entry made by the body is cut off again.
      size_t inner = vars_.size();
      if (n.pipe->is_assign) {
        // The assigning form writes to variables from outside the range, which keep their last
        // values after it. EvalPipeline has already set them to the whole ranged-over value, and
        // that is what remains if no pass runs.
        if (decls.size() == 1) SetVar(decls[0], elem);
        if (decls.size() == 2) SetVar(decls[0], key), SetVar(decls[1], elem);
      } else {
        // The range's own variables are the last ones pushed by EvalPipeline.
        if (decls.size() == 1) vars_[mark].second = elem;
        if (decls.size() == 2) vars_[mark].second = key, vars_[mark + 1].second = elem;
      }
      auto r = Walk(elem, *n.list);
      vars_.resize(inner);
      return r;
    };
    // Stays false only if no pass was started, which is what selects the else branch. A break in
    // the first pass still counts as a pass.
    bool any = false;
    Result<Flow> result = Flow::kNormal;
    auto run = [&](const Value& key, const Value& elem) -> bool {
      any = true;
      auto r = one(key, elem);
      if (!r) {
        result = r;
        return false;
      }
      // The return value tells the loops below whether to go on. A continue has already cut the
      // body short, so it counts like a normal end.
      return *r != Flow::kBreak;
    };
    switch (v->kind()) {
      case Kind::kList: {
        // A copy of the handle keeps the list alive even if the body replaces variables.
        Value list = *v;
        const auto& items = list.AsList();
        for (size_t i = 0; i < items.size(); ++i) {
          if (!run(Value::Int(static_cast<int64_t>(i)), items[i])) break;
        }
        break;
      }
      case Kind::kMap: {
        Value map = *v;
        // The keys are collected first and each is looked up again before its pass, so no map
        // iterator is held while the body runs, and a key that is gone is skipped.
        std::vector<std::string> keys;
        for (const auto& [k, e] : map.AsMap()) keys.push_back(k);
        for (const auto& k : keys) {
          auto it = map.AsMap().find(k);
          if (it == map.AsMap().end()) continue;
          Value elem = it->second;
          if (!run(Value::String(k), elem)) break;
        }
        break;
      }
      case Kind::kInt:
      case Kind::kInt64: {
        if (decls.size() > 1) {
          vars_.resize(mark);
          return Err(n, "can't use range over int with two variables");
        }
        // A range over 3 passes 0, 1 and 2. Zero or a negative number gives no pass and so leads
        // to the else branch. The counter keeps the integer kind of the bound.
        for (int64_t i = 0; i < v->AsInt(); ++i) {
          Value iv = v->kind() == Kind::kInt ? Value::Int(i) : Value::Int64(i);
          if (!run(iv, iv)) break;
        }
        break;
      }
      // Null counts as an empty range, not as an error, so the else branch runs.
      case Kind::kNull: break;
      default:
        vars_.resize(mark);
        return Err(n, fmt::format("range can't iterate over {}", ToText(*v)));
    }
    if (!result) {
      vars_.resize(mark);
      return result;
    }
    Result<Flow> r = Flow::kNormal;
    if (!any && n.else_list) r = Walk(dot, *n.else_list);
    vars_.resize(mark);
    // Here r holds only the outcome of the else branch, since run has dealt with a break from the
    // body. A break from the else branch ends at this range, while a continue is handed on to the
    // enclosing one.
    if (r && *r == Flow::kBreak) return Flow::kNormal;
    return r;
  }

  // Searches from the newest entry, so an assignment inside a block changes the innermost variable
  // of that name, and an outer one it hides keeps its value.
  void SetVar(const std::string& name, const Value& v) {
    for (size_t i = vars_.size(); i-- > 0;) {
      if (vars_[i].first == name) {
        vars_[i].second = v;
        return;
      }
    }
  }

  // The pointer leads into vars_, so it must be used before a variable is pushed or dropped.
  const Value* GetVar(const std::string& name) const {
    for (size_t i = vars_.size(); i-- > 0;) {
      if (vars_[i].first == name) return &vars_[i].second;
    }
    return nullptr;
  }

  // The commands of a pipeline, without setting its variables.
  Result<Value> EvalCommands(const Value& dot, const Node& pipe) {
    Value value;
    // Tells the first command, which receives no piped argument, from a later one whose piped
    // value happens to be null.
    bool have_final = false;
    for (const auto& cmd : pipe.nodes) {
      auto v = EvalCommand(dot, *cmd, have_final ? &value : nullptr);
      if (!v) return v;
      value = std::move(*v);
      have_final = true;
    }
    return value;
  }

  Result<Value> EvalPipeline(const Value& dot, const Node& pipe) {
    // The commands run before the variables are set, so the right side of a redeclaration still
    // reads the older variable of the same name.
    auto v = EvalCommands(dot, pipe);
    if (!v) return v;
    for (const auto& name : pipe.decls) {
      if (pipe.is_assign) SetVar(name, *v);
      else vars_.emplace_back(name, *v);
    }
    return v;
  }

  // Only a check: callers look for the error and ignore the empty value. A piped value counts as
  // an argument, so piping 1 into the constant 2 fails.
  Result<Value> NotAFunction(const Node& cmd, const Value* final) {
    if (cmd.nodes.size() > 1 || final) {
      return Err(cmd, fmt::format("can't give argument to non-function {}", NodeString(*cmd.nodes[0])));
    }
    return Value();
  }

  Result<Value> EvalCommand(const Value& dot, const Node& cmd, const Value* final) {
    const Node& first = *cmd.nodes[0];
    switch (first.type) {
      case NodeType::kField: return EvalFieldChain(dot, first, first.idents, cmd, final);
      case NodeType::kChain: {
        auto base = EvalArg(dot, *first.node);
        if (!base) return base;
        return EvalFieldChain(*base, first, first.idents, cmd, final);
      }
      case NodeType::kIdentifier: return EvalFunction(dot, first, cmd, final);
      case NodeType::kPipe: {
        if (auto r = NotAFunction(cmd, final); !r) return r;
        return EvalPipeline(dot, first);
      }
      case NodeType::kVariable: return EvalVariable(first, cmd, final);
      default: break;
    }
    if (auto r = NotAFunction(cmd, final); !r) return r;
    switch (first.type) {
      case NodeType::kConstant: return first.constant;
      case NodeType::kDot: return dot;
      case NodeType::kNil: return Err(first, "nil is not a command");
      default: return Err(first, "can't evaluate command");
    }
  }

  Result<Value> EvalVariable(const Node& var, const Node& cmd, const Value* final) {
    const Value* v = GetVar(var.text);
    if (!v) return Err(var, fmt::format("undefined variable: {}", var.text));
    if (var.idents.empty()) {
      if (auto r = NotAFunction(cmd, final); !r) return r;
      return *v;
    }
    return EvalFieldChain(*v, var, var.idents, cmd, final);
  }

  // receiver.a.b.c; only the last field sees the command's arguments.
  Result<Value> EvalFieldChain(const Value& receiver, const Node& at, const std::vector<std::string>& idents,
                               const Node& cmd, const Value* final) {
    Value cur = receiver;
    for (size_t i = 0; i < idents.size(); ++i) {
      bool last = i + 1 == idents.size();
      // Fields before the last one are plain lookups, so in .a.b 1 the argument concerns b alone.
      bool has_args = last && (cmd.nodes.size() > 1 || final);
      auto v = EvalField(cur, at, idents[i], has_args);
      if (!v) return v;
      cur = std::move(*v);
    }
    return cur;
  }

  // Only maps have fields. With missing keys allowed, null gives null again, so .a.b.c yields null
  // if an untyped map lacks a. In a string map the missing a is empty text, and looking up b in it
  // fails.
  Result<Value> EvalField(const Value& receiver, const Node& at, const std::string& name, bool has_args) {
    if (receiver.IsNull()) {
      if (t_.options_.missing_key_error) return Err(at, fmt::format("nil data; no entry for key \"{}\"", name));
      return Value();
    }
    if (receiver.kind() == Kind::kMap) {
      if (has_args) return Err(at, fmt::format("{} is not a method but has arguments", name));
      const auto& m = receiver.AsMap();
      auto it = m.find(name);
      if (it != m.end()) return it->second;
      if (t_.options_.missing_key_error) return Err(at, fmt::format("map has no entry for key \"{}\"", name));
      return receiver.map_type() == MapType::kString ? Value::String("") : Value();
    }
    return Err(at, fmt::format("can't evaluate field {} in type {}", name, receiver.TypeName()));
  }

  Result<Value> EvalArg(const Value& dot, const Node& n) {
    switch (n.type) {
      case NodeType::kDot: return dot;
      case NodeType::kNil: return Value();
      case NodeType::kConstant: return n.constant;
      case NodeType::kField: {
        Node empty_cmd;
        // EvalFieldChain reads only the number of nodes in this command. One empty slot means no
        // arguments, and the slot itself is never followed.
        empty_cmd.nodes.resize(1);
        return EvalFieldChain(dot, n, n.idents, empty_cmd, nullptr);
      }
      case NodeType::kVariable: {
        const Value* v = GetVar(n.text);
        if (!v) return Err(n, fmt::format("undefined variable: {}", n.text));
        if (n.idents.empty()) return *v;
        Node empty_cmd;
        empty_cmd.nodes.resize(1);
        return EvalFieldChain(*v, n, n.idents, empty_cmd, nullptr);
      }
      case NodeType::kChain: {
        auto base = EvalArg(dot, *n.node);
        if (!base) return base;
        Node empty_cmd;
        empty_cmd.nodes.resize(1);
        return EvalFieldChain(*base, n, n.idents, empty_cmd, nullptr);
      }
      case NodeType::kPipe: return EvalPipeline(dot, n);
      case NodeType::kIdentifier: {
        // A function name used as an argument is called without arguments: the command is empty
        // and counting starts at 0, so nargs is 0.
        Node cmd;
        cmd.pos = n.pos;
        return EvalFunctionArgs(dot, n, cmd, 0, nullptr);
      }
      default: return Err(n, "can't handle argument");
    }
  }

  Result<Value> EvalFunction(const Value& dot, const Node& ident, const Node& cmd, const Value* final) {
    return EvalFunctionArgs(dot, ident, cmd, 1, final);
  }

  // Calls the function `ident` with cmd.nodes[first_arg..] and then `final`.
  Result<Value> EvalFunctionArgs(const Value& dot, const Node& ident, const Node& cmd, size_t first_arg,
                                 const Value* final) {
    const std::string& name = ident.text;
    // The function name is nodes[0] of a normal command, hence first_arg 1. Three nodes and a
    // piped value give 2 + 1 = 3 arguments.
    size_t nargs = (cmd.nodes.size() > first_arg ? cmd.nodes.size() - first_arg : 0) + (final ? 1 : 0);
    auto it = t_.funcs_.find(name);
    // The template's own functions come first and can replace a built-in. An own function called
    // "and" or "or" gets all its arguments evaluated, like other functions.
    bool builtin = it == t_.funcs_.end();
    if (builtin) {
      it = Builtins().find(name);
      if (it == Builtins().end()) return Err(ident, fmt::format("\"{}\" is not a defined function", name));
    }
    // and/or evaluate their arguments only as far as needed.
    if (builtin && (name == "and" || name == "or")) {
      if (nargs == 0) return Err(ident, fmt::format("wrong number of args for {}: want at least 1 got 0", name));
      Value v;
      for (size_t i = first_arg; i < cmd.nodes.size(); ++i) {
        auto a = EvalArg(dot, *cmd.nodes[i]);
        if (!a) return a;
        v = std::move(*a);
        // Stops at the first argument that decides the result: one that is not true for "and", one
        // that is true for "or". Later arguments are not evaluated, so errors in them do not
        // appear.
        if (IsTrue(v) != (name == "and")) return v;
      }
      // The piped value comes last, so once no earlier argument has decided, it is the result
      // whether true or not.
      if (final) return *final;
      return v;
    }
    std::vector<Value> args;
    args.reserve(nargs);
    for (size_t i = first_arg; i < cmd.nodes.size(); ++i) {
      auto a = EvalArg(dot, *cmd.nodes[i]);
      if (!a) return a;
      args.push_back(std::move(*a));
    }
    if (final) args.push_back(*final);
    auto r = CallFunction(*it->second, args);
    // CallFunction knows only the function's name; the position in the template is added here.
    if (!r) return Err(ident, r.error().Text());
    // A text that could never be written within the budget is not carried on either
    // (a value doubled in a range would otherwise grow without bound).
    if (r->kind() == Kind::kString && r->AsString().size() > t_.options_.max_output_bytes) return OverBudget(ident);
    return r;
  }

 public:
  static Result<Value> CallFunction(const Function& f, Args args) {
    int n = static_cast<int>(args.size());
    // Functions with one fixed count are tested first to get the exact wording. A negative
    // max_args means no upper limit.
    if (f.max_args >= 0 && f.min_args == f.max_args && n != f.min_args) {
      return utils::Failf("wrong number of args for {}: want {} got {}", f.name, f.min_args, n);
    }
    if (n < f.min_args) {
      return utils::Failf("wrong number of args for {}: want at least {} got {}", f.name, f.min_args, n);
    }
    if (f.max_args >= 0 && n > f.max_args) {
      return utils::Failf("wrong number of args for {}: want at most {} got {}", f.name, f.max_args, n);
    }
    auto r = f.impl(args);
    if (!r) return utils::Failf("error calling {}: {}", f.name, r.error().Text());
    return r;
  }

 private:
  const Template& t_;
  std::string* out_;
  // Used as a stack: inner blocks add at the end, and a later entry hides an earlier one of the
  // same name.
  std::vector<std::pair<std::string, Value>> vars_;
};

// Each call has its own Executor, so runs share no variables. If the run fails, the text written
// so far is dropped and only the error is returned.
Result<std::string> Template::Execute(const Value& data) const {
  std::string out;
  Executor e(*this, &out);
  auto r = e.Run(data);
  if (!r) return std::unexpected(r.error());
  return out;
}

Result<Value> CallFunctionValue(const Function& f, Args args) { return Executor::CallFunction(f, args); }

}  // namespace tkctl::templates

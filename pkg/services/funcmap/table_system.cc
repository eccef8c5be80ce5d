// The table's functions about the running program: the debug switch, pauses, the
// command line, the environment and the clock.
#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/funcmap/table.h"
#include "pkg/services/templates/format.h"

namespace tkctl::funcmap {

void AddSystemFunctions(templates::FuncMap& m, const utils::Environment& env, utils::Clock& clock) {
  Add(m, {"debug"}, 0, -1, [](Args a) -> Result<Value> {
    std::string out;
    for (size_t i = 0; i < a.size(); ++i) {
      if (i > 0) out += ' ';
      out += TypeOf(a[i]) + " " + templates::ToText(a[i]);
    }
    return Value::String(out);
  });
  Add(m, {"debugging"}, 0, 0, [](Args) -> Result<Value> { return Value::Bool(Debugging()); });
  Add(m, {"debug_toggle", "debugToggle"}, 0, 0, [](Args) -> Result<Value> { return Value::Bool(DebugToggle()); });
  Add(m, {"pause"}, 1, 1, [&clock](Args a) -> Result<Value> {
    TK_TRY(ms, IntArg(a[0], "int64"));
    if (ms > 0) Sleep(std::chrono::milliseconds(ms));
    return NowValue(clock);
  });
  Add(m, {"command_line", "commandLine"}, 0, 0, [](Args) -> Result<Value> { return Value::String(CommandLine()); });
  // Read at the call: a template sees what the variable holds as it runs.
  Add(m, {"environment", "env"}, 1, 1, [&env](Args a) -> Result<Value> {
    TK_TRY(name, StrArg(a[0]));
    return Value::String(env.Get(name));
  });
  Add(m, {"now"}, 0, 0, [&clock](Args) -> Result<Value> { return NowValue(clock); });
  const auto started = templates::MakeFunction("started", 0, 0, [&clock](Args) -> Result<Value> { return NowValue(clock); });
  Add(m, {"started"}, 0, 0, [started](Args) -> Result<Value> { return Value::Func(started); });
}

}  // namespace tkctl::funcmap

/*
 * Turns values files and templates into one joined text. LoadValues reads and decodes each file
 * and hands it to AddValues, which retypes it and merges it into Config; this has to happen before
 * Render, which takes Config as it stands. Render builds the context once with GlobalContext and
 * passes it to RenderTemplate for each entry in turn. RenderTemplate logs a failure and returns it
 * as a code, so the loop can go on, and Render folds the codes into a single error.
 */
#include "pkg/services/templates/render.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "pkg/services/templates/format.h"
#include "pkg/services/templates/template.h"
#include "utils/yaml/yaml.h"

namespace tkctl::templates {

namespace {

// The list of values files as it appears in warnings: "[a.yaml b.yaml]".
std::string ValuesText(const std::vector<std::string>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ' ';
    out += values[i];
  }
  return out + "]";
}

// Reads a whole file; the code tells an open failure (1) from a read failure (2).
int ReadFile(const std::string& path, std::string* text, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = "open " + path + ": " + std::strerror(errno);
    return kRenderOpenFailed;
  }
  char buf[65536];
  while (true) {
    // Opening a directory for reading succeeds and only this call fails, so a directory is
    // reported as a read failure, not an open failure.
    ssize_t n = ::read(fd, buf, sizeof buf);
    // The message is built before the close, since close may change errno.
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = "read " + path + ": " + std::strerror(errno);
      ::close(fd);
      return kRenderReadFailed;
    }
    if (n == 0) break;
    text->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return kRenderOK;
}

}  // namespace

Value TmplOptions::GlobalContext() const {
  ValueMap global;
  if (!Environment.empty()) {
    ValueMap env;
    const std::vector<std::string> entries = Env != nullptr ? Env->Entries() : std::vector<std::string>();
    for (const std::string& text : entries) {
      std::string_view entry(text);
      // The split is at the first '=', so "A=b=c" gives the key A and the value "b=c". An entry
      // without '=' is skipped, and for a repeated name the last entry wins.
      size_t eq = entry.find('=');
      if (eq == std::string_view::npos) continue;
      env[std::string(entry.substr(0, eq))] = Value::String(std::string(entry.substr(eq + 1)));
    }
    global[Environment] = Value::Map(std::move(env), MapType::kString);
  }
  // MergeValues keeps what is already there, so the environment map goes in first and wins over a
  // Config key of the same name; if that key holds a map too, the two unite.
  MergeValues(global, Config);
  return Value::Map(std::move(global));
}

TemplateResult TmplOptions::RenderTemplate(const std::string& entry, const Value& global, log::Logger& logger,
                                           std::istream& in, size_t output_before) const {
  TemplateResult result;
  std::string error;
  try {
    std::string text;
    if (entry.empty()) {
      char buf[65536];
      // A short last block makes read fail but still leaves its bytes in gcount. With 70000 bytes
      // the first pass takes 65536 and the second 4464, then the loop breaks.
      while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (!in) break;
      }
      // Only bad() marks an error here, because a normal end of input sets the fail bit as well.
      if (in.bad()) {
        result.code = kRenderReadFailed;
        error = "read standard input: input/output error";
      }
    } else {
      result.code = ReadFile(entry, &text, &error);
    }
    if (result.code == kRenderOK) {
      Options options;
      options.max_output_bytes = MaxOutputBytes;
      options.output_before = output_before;
      auto tmpl = Template::Parse(entry, text, Functions != nullptr ? *Functions : FuncMap{}, options);
      if (!tmpl) {
        result.code = kRenderParseFailed;
        error = tmpl.error().Text();
      } else {
        auto out = tmpl->Execute(global);
        if (!out) {
          result.code = kRenderExecFailed;
          error = out.error().Text();
        } else {
          result.output = std::move(*out);
        }
      }
    }
  } catch (const std::exception& e) {
    // Exceptions stop here and become a code, so one template cannot end the loop in Render.
    logger.Error(std::string("PANIC: ") + e.what());
    result.code = kRenderAborted;
    result.output.clear();
    return result;
  } catch (...) {
    logger.Error("PANIC: unknown failure");
    result.code = kRenderAborted;
    result.output.clear();
    return result;
  }
  if (result.code != kRenderOK) logger.Warn(" values '" + ValuesText(Values) + "': " + error);
  return result;
}

utils::Result<std::string> TmplOptions::Render(log::Logger& logger, std::ostream& out, std::istream& in) const {
  Value global = GlobalContext();
  // The context holds the whole environment (secrets included): only its keys are logged.
  if (logger.Enabled(log::Level::kDebug)) {
    std::string keys;
    for (const auto& [k, v] : global.AsMap()) keys += (keys.empty() ? "" : " ") + k;
    logger.Debug("globalContext keys: [" + keys + "]");
  }
  std::string output;
  bool failed = false;
  for (const auto& entry : Templates) {
    // What the templates before it wrote counts against the budget too.
    TemplateResult r = RenderTemplate(entry, global, logger, in, output.size());
    if (r.code != kRenderOK) {
      failed = true;
      continue;
    }
    // The size of this text is the next template's output_before; a failed template adds nothing
    // to it.
    output += r.output;
  }
  if (failed) return utils::Fail("failed to render from templates");
  out << "\n " << output << "\n";
  out.flush();
  return output;
}

utils::Result<void> TmplOptions::AddValues(const std::string& path, const nlohmann::ordered_json& document,
                                           log::Logger& logger) {
  if (!document.is_object() && !document.is_null()) {
    return utils::Failf("values file {}: the document is not a mapping", path);
  }
  Value v = FromJson(document);
  logger.Debug("loaded values file " + path);
  // An empty document adds nothing, and the return comes before AsMap because a null holds no map.
  if (v.IsNull()) return {};
  Retyper(v.AsMap(), {}, logger);
  MergeValues(Config, v.AsMap());
  return {};
}

utils::Result<void> TmplOptions::LoadValues(log::Logger& logger) {
  for (const auto& path : Values) {
    std::string text, error;
    // Files merged before the failing one stay in Config.
    if (ReadFile(path, &text, &error) != kRenderOK) return utils::Fail(error);
    auto doc = utils::yaml::Load(text);
    if (!doc) return std::unexpected(doc.error());
    if (auto r = AddValues(path, *doc, logger); !r) return r;
  }
  return {};
}

}  // namespace tkctl::templates

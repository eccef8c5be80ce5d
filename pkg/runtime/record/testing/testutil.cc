/*
 * Runs protoc as a child process for the tests and converts between bytes and hex text. Run does
 * the process work with pipes and poll; RunProcess wraps its results, and the encode and decode
 * helpers reach it through ProtocCall, which keeps one compiled descriptor set per schema file for
 * the life of the process.
 */
#include "pkg/runtime/record/testing/testutil.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

#include <fmt/format.h>

#ifndef TK_PROTO_ROOT
#define TK_PROTO_ROOT ""
#endif
#ifndef TK_PROTOC
#define TK_PROTOC "protoc"
#endif
#ifndef TK_PROTOBUF_INCLUDE
#define TK_PROTOBUF_INCLUDE "/usr/include"
#endif

namespace tkctl::record::testutil {

// Feeds the input and collects both outputs in one loop. The status is the exit code, or -1 when
// the pipes cannot be made or the child did not exit normally; error output is appended to *err.
std::string Run(const std::vector<std::string>& argv, std::string_view input, int* status, std::string* err) {
  int in[2], out[2], er[2];
  if (pipe(in) || pipe(out) || pipe(er)) {
    *status = -1;
    return {};
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(er[1], 2);
    close(in[1]);
    close(out[0]);
    close(er[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached when execvp fails. _exit skips the parent's exit handlers and buffered output, which
    // the fork copied.
    _exit(127);
  }
  // The parent must drop its copies of the child's ends: while it held a write end, the reads
  // below would never see the end of output.
  close(in[0]);
  close(out[1]);
  close(er[1]);
  size_t written = 0;
  std::string result, errors;
  bool in_open = true;
  if (input.empty()) {
    close(in[1]);
    in_open = false;
  } else {
    // A blocking write of a large input could stall while the child itself waits for its output to
    // be read, and neither would go on.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
  }
  bool out_open = true, err_open = true;
  // Ends when both outputs are closed, even if the child left some input unread; that end is
  // closed after the loop.
  while (out_open || err_open) {
    pollfd fds[3];
    int n = 0;
    if (out_open) fds[n++] = {out[0], POLLIN, 0};
    if (err_open) fds[n++] = {er[0], POLLIN, 0};
    if (in_open) fds[n++] = {in[1], POLLOUT, 0};
    poll(fds, n, -1);
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == in[1]) {
        ssize_t w = write(in[1], input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if (w < 0 || written == input.size()) {
          close(in[1]);
          in_open = false;
        }
        continue;
      }
      char buf[4096];
      ssize_t r = read(fds[i].fd, buf, sizeof buf);
      if (r <= 0) {
        close(fds[i].fd);
        (fds[i].fd == out[0] ? out_open : err_open) = false;
      } else {
        (fds[i].fd == out[0] ? result : errors).append(buf, static_cast<size_t>(r));
      }
    }
  }
  if (in_open) close(in[1]);
  int st = 0;
  waitpid(pid, &st, 0);
  *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  if (err) *err += errors;
  return result;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input) {
  ProcessResult result;
  result.out = Run(argv, input, &result.exit_code, &result.err);
  return result;
}

namespace {

// protoc --<mode>=<type> over a schema file of ProtocSchemaRoot() (`file` relative to it, or
// under it). Parsing the schema files again is most of what each call costs (a tenth of a
// second for the config records), so each file is compiled once per process into a
// descriptor set (imports included) beside the schemas, which later calls read instead. A file
// that does not compile goes to protoc as before, so that its errors read the same.
ProcessResult ProtocCall(const std::string& mode, std::string file, const std::string& type, std::string_view input) {
  static std::mutex mu;
  static std::map<std::string, std::string> sets;  // schema file -> its descriptor set ("" if none)
  const std::string& root = ProtocSchemaRoot();
  if (file.starts_with(root + "/")) file.erase(0, root.size() + 1);
  std::string set;
  if (!file.starts_with("/")) {
    // Held during the compilation, so that two threads do not compile the same file twice, and
    // released before the actual call.
    std::lock_guard<std::mutex> lock(mu);
    auto it = sets.find(file);
    if (it == sets.end()) {
      // Failed files get a map entry too, so the size grows with each new file and no two share a
      // path.
      std::string path = fmt::format("{}/.descriptor-set-{}.pb", root, sets.size());
      auto made = RunProcess({TK_PROTOC, "-I" + root, "-I" TK_PROTOBUF_INCLUDE, "--include_imports",
                              "--descriptor_set_out=" + path, file},
                             "");
      it = sets.emplace(file, made.exit_code == 0 ? path : "").first;
    }
    set = it->second;
  }
  if (!set.empty()) return RunProcess({TK_PROTOC, "--descriptor_set_in=" + set, "--" + mode + "=" + type, file}, input);
  return RunProcess({TK_PROTOC, "-I" + root, "-I" TK_PROTOBUF_INCLUDE, "--" + mode + "=" + type, file}, input);
}

std::string Protoc(const std::string& mode, const std::string& file, const std::string& type,
                   std::string_view input, std::string* err) {
  ProcessResult r = ProtocCall(mode, file, type, input);
  if (err) *err += r.err;
  if (r.exit_code != 0 && err) *err += fmt::format(" (protoc exit {})", r.exit_code);
  return r.out;
}

}  // namespace

// Uses TK_PROTO_ROOT and not ProtocSchemaRoot(), under which some files are proto2 twins.
std::vector<std::string> ProtocArgs() {
  return {TK_PROTOC, "-I" TK_PROTO_ROOT, "-I" TK_PROTOBUF_INCLUDE};
}

ProcessResult RunProtocEncode(const std::string& proto_file, const std::string& type, std::string_view text) {
  return ProtocCall("encode", proto_file, type, text);
}

ProcessResult RunProtocDecode(const std::string& proto_file, const std::string& type, std::string_view bytes) {
  return ProtocCall("decode", proto_file, type, bytes);
}

std::string ProtocDecode(const std::string& file, const std::string& type, std::string_view bytes, std::string* err) {
  return Protoc("decode", file, type, bytes, err);
}
std::string ProtocEncode(const std::string& file, const std::string& type, std::string_view text, std::string* err) {
  return Protoc("encode", file, type, text, err);
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) out += fmt::format("{}{:02x}", out.empty() ? "" : " ", c);
  return out;
}

// Digits pair up across any skipped characters, so "0a ff", "0aff" and "0 a f f" give the same two
// bytes. A lone last digit adds nothing.
std::string Unhex(std::string_view hex) {
  std::string out;
  int hi = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (hi < 0) hi = v;
    else {
      out += static_cast<char>(hi * 16 + v);
      hi = -1;
    }
  }
  return out;
}

}  // namespace tkctl::record::testutil

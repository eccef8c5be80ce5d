// Test support: runs the protocol-buffers compiler as an independent oracle of the binary
// form of our schemas. `protoc --encode` turns text-form records into bytes and
// `protoc --decode` turns bytes back into text, by the .proto files alone, without any code
// of ours in between. The compiler runs as a child process with an argv vector.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tkctl::types::config::testing {

struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs argv[0] (looked up on PATH when it has no slash) with `input` on standard input and
// collects both output streams. exit_code is -1 when the program could not be run.
inline ProcessResult RunProcess(const std::vector<std::string>& argv, std::string_view input) {
  ProcessResult result;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) return result;
  pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  size_t written = 0;
  int in_fd = in_pipe[1];
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  int out_fd = out_pipe[0], err_fd = err_pipe[0];
  char buf[4096];
  while (in_fd >= 0 || out_fd >= 0 || err_fd >= 0) {
    std::vector<pollfd> fds;
    if (in_fd >= 0) fds.push_back({in_fd, POLLOUT, 0});
    if (out_fd >= 0) fds.push_back({out_fd, POLLIN, 0});
    if (err_fd >= 0) fds.push_back({err_fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (const auto& p : fds) {
      if (p.revents == 0) continue;
      if (p.fd == in_fd) {
        ssize_t n = write(in_fd, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<size_t>(n);
        if (n < 0 || written == input.size()) {
          close(in_fd);
          in_fd = -1;
        }
      } else {
        ssize_t n = read(p.fd, buf, sizeof buf);
        std::string& sink = p.fd == out_fd ? result.out : result.err;
        if (n > 0) {
          sink.append(buf, static_cast<size_t>(n));
        } else {
          close(p.fd);
          (p.fd == out_fd ? out_fd : err_fd) = -1;
        }
      }
    }
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Where the compiler and the schemas are; set by the module's CMakeLists. Test schemas, when
// the module has them, come first.
inline std::vector<std::string> ProtocArgs() {
  std::vector<std::string> args = {TK_PROTOC};
#ifdef TK_PROTO_TESTDATA
  args.push_back(std::string("-I") + TK_PROTO_TESTDATA);
#endif
  args.push_back(std::string("-I") + TK_PROTO_ROOT);
  args.push_back(std::string("-I") + TK_PROTOBUF_INCLUDE);
  return args;
}

// `protoc --encode=<full_name>` of a text-form record; fails the run with protoc's message.
inline ProcessResult ProtocEncode(const std::string& proto_file, const std::string& full_name,
                                  std::string_view text) {
  auto args = ProtocArgs();
  args.push_back("--encode=" + full_name);
  args.push_back(proto_file);
  return RunProcess(args, text);
}

inline ProcessResult ProtocDecode(const std::string& proto_file, const std::string& full_name,
                                  std::string_view bytes) {
  auto args = ProtocArgs();
  args.push_back("--decode=" + full_name);
  args.push_back(proto_file);
  return RunProcess(args, bytes);
}

// "0A 01 61" <-> bytes; spaces between bytes are optional.
inline std::string FromHex(std::string_view hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline std::string ToHex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace tkctl::types::config::testing

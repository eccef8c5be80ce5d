/*
 * Start opens a loopback socket and a thread that accepts connections and merely holds them. The
 * thread waits on the socket and a pipe together, and the destructor writes to that pipe to end
 * it. Call Start once per object, since assigning over a running std::thread ends the program.
 */
#include "tests/fakeplatform/silent_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tkctl::fakeplatform {

utils::Result<void> SilentListener::Start() {
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return utils::Failf("socket: {}", std::strerror(errno));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in addr is zero, so the kernel picks a free one and getsockname reads it back.
  if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_fd_, 16) != 0 ||
      getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    return utils::Failf("listen on 127.0.0.1: {}", std::strerror(errno));
  }
  if (pipe2(wake_, O_CLOEXEC) != 0) return utils::Failf("pipe: {}", std::strerror(errno));
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (poll(fds, 2, -1) >= 0 || errno == EINTR) {
      // Checked first, so stopping wins over waiting connections.
      if (fds[1].revents != 0) return;
      if ((fds[0].revents & POLLIN) == 0) continue;
      int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard<std::mutex> lock(mu_);
      connections_.push_back(fd);
      ++accepted_;
    }
  });
  return {};
}

SilentListener::~SilentListener() {
  if (thread_.joinable()) {
    char byte = 0;
    (void)!write(wake_[1], &byte, 1);
    // Join before closing, or the thread could poll descriptors that are already closed.
    thread_.join();
  }
  for (int fd : connections_) close(fd);
  for (int fd : {listen_fd_, wake_[0], wake_[1]}) {
    if (fd >= 0) close(fd);
  }
}

}  // namespace tkctl::fakeplatform

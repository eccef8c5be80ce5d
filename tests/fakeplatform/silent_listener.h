// A TCP listener on 127.0.0.1 that accepts connections and never sends or reads a byte:
// the peer of a client whose server took the connection but never answers the TLS hello.
// Connections stay open until the listener is destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "utils/error.h"

namespace tkctl::fakeplatform {

class SilentListener {
 public:
  SilentListener() = default;
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  // Binds an ephemeral port and accepts on a thread.
  utils::Result<void> Start();
  int Port() const { return port_; }
  // Connections accepted so far.
  int Accepted() const { return accepted_.load(); }

 private:
  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};  // closes the accept loop
  int port_ = 0;
  std::atomic<int> accepted_{0};
  std::mutex mu_;
  std::vector<int> connections_;
  std::thread thread_;
};

}  // namespace tkctl::fakeplatform

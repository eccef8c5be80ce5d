#include "pkg/services/authprofile/transfer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace tkctl::authprofile {

// The sockets curl opened for the current transfer, so that the moment TCP is up can be
// seen: curl's own timers only tell when the whole connection set-up has finished. A
// connection curl keeps for later closes through CloseSocket whenever curl drops it, so
// the list lives as long as the connections do.
struct TransferSockets {
  std::vector<curl_socket_t> fresh;

  bool AnyConnected() const {
    for (curl_socket_t fd : fresh) {
      sockaddr_storage peer{};
      socklen_t len = sizeof peer;
      if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0) return true;
    }
    return false;
  }
};

namespace {

using Clock = std::chrono::steady_clock;

size_t ReplyCapFrom(const utils::Environment& env) {
  const std::optional<std::string> value = env.Lookup("TKCTL_MAX_REPLY_BYTES");
  if (!value || value->empty()) return kDefaultMaxReplyBytes;
  const char* text = value->c_str();
  char* end = nullptr;
  errno = 0;
  unsigned long long n = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || n == 0 || text[0] == '-') return kDefaultMaxReplyBytes;
  return static_cast<size_t>(n);
}

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  size_t bytes = size * n;
  if (sink->writer != nullptr && *sink->writer && sink->handle != nullptr) {
    long status = 0;
    curl_easy_getinfo(sink->handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status <= 299) {
      if ((*sink->writer)(std::string_view(data, bytes))) return bytes;
      sink->writer_failed = true;
      return 0;
    }
  }
  if (bytes > sink->limit - std::min(sink->limit, sink->body->size())) {
    sink->overflowed = true;
    return 0;  // anything but bytes makes curl stop with a write error
  }
  if (sink->body->empty() && sink->handle != nullptr) {
    curl_off_t announced = -1;
    if (curl_easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0)
      sink->body->reserve(std::min(static_cast<size_t>(announced), sink->limit));
  }
  sink->body->append(data, bytes);
  return bytes;
}

curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
  curl_socket_t fd = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd != CURL_SOCKET_BAD) static_cast<TransferSockets*>(user)->fresh.push_back(fd);
  return fd;
}

int CloseSocket(void* user, curl_socket_t fd) {
  auto& fresh = static_cast<TransferSockets*>(user)->fresh;
  fresh.erase(std::remove(fresh.begin(), fresh.end(), fd), fresh.end());
  return close(fd);
}

// The connection is ready for the request once curl has timed its connect phase or has
// begun sending.
bool ConnectionReady(CURL* handle) {
  curl_off_t connect = 0, pretransfer = 0;
  long request_size = 0;
  curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connect);
  curl_easy_getinfo(handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
  curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &request_size);
  return connect > 0 || pretransfer > 0 || request_size > 0;
}

}  // namespace

// Curl copies the close-socket callback into each connection it opens and calls it when
// the connection ends, possibly long after the transfer: the socket list is destroyed
// last, after the multi handle has closed every connection.
struct Connections::State {
  TransferSockets sockets;
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  // Whether Finish reset the handle after its last request: Start then needs no reset of
  // its own.
  bool clean = false;

  ~State() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
  }
};

Connections::Connections() : state_(std::make_unique<State>()) {}

Connections::~Connections() = default;

CURL* Connections::Start() {
  if (state_->multi == nullptr) state_->multi = curl_multi_init();
  if (state_->easy == nullptr) state_->easy = curl_easy_init();
  if (state_->multi == nullptr || state_->easy == nullptr) return nullptr;
  // A handle that Finish left reset is not reset again: one reset a request, not two.
  if (!state_->clean) curl_easy_reset(state_->easy);
  state_->clean = false;
  return state_->easy;
}

void Connections::Finish() {
  if (state_->easy == nullptr) return;
  curl_easy_reset(state_->easy);
  state_->clean = true;
}

std::optional<size_t> FindControlCharacter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) return i;
  }
  return std::nullopt;
}

utils::Result<void> CheckHeaderField(std::string_view name, std::string_view value) {
  // One pass over the name (each header of each request is checked): a search for either
  // separator per character cost several times the check of the control characters.
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || c == ':' || c == ' ') return utils::Fail("invalid character in a request header name");
  }
  if (auto at = FindControlCharacter(value)) {
    return utils::Failf("header {}: control character 0x{:02X} is not allowed in a header value", name,
                        static_cast<unsigned char>(value[*at]));
  }
  return {};
}

size_t MaxReplyBytes(const utils::Environment& env) { return ReplyCapFrom(env); }

void BodySink::Attach(CURL* handle) {
  this->handle = handle;
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
}

std::string BodySink::OverflowText() const { return fmt::format("reply body exceeds the limit of {} bytes", limit); }

std::string FormatLimit(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return fmt::format("{}s", limit.count() / 1000);
  return fmt::format("{}ms", limit.count());
}

TransferOutcome Perform(Connections& connections, std::chrono::milliseconds handshake_limit) {
  TransferOutcome outcome;
  Connections::State& state = *connections.state_;
  CURL* handle = state.easy;
  CURLM* multi = state.multi;
  state.sockets.fresh.clear();
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, &state.sockets);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &CloseSocket);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, &state.sockets);

  curl_multi_add_handle(multi, handle);
  std::optional<Clock::time_point> tcp_up;
  bool ready = handshake_limit.count() <= 0;
  int running = 1;
  while (true) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      outcome.code = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == handle) outcome.code = msg->data.result;
      }
      break;
    }
    auto now = Clock::now();
    if (!ready) ready = ConnectionReady(handle);
    if (!ready && !tcp_up && state.sockets.AnyConnected()) tcp_up = now;
    int wait_ms = 1000;  // curl shortens the wait for its own time-outs
    if (!ready && tcp_up) {
      auto deadline = *tcp_up + handshake_limit;
      if (now >= deadline) {
        outcome.code = CURLE_OPERATION_TIMEDOUT;
        outcome.handshake_timed_out = true;
        break;
      }
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      wait_ms = static_cast<int>(std::clamp<long long>(left, 1, wait_ms));
    }
    // The wait for the reply is the poll alone. Nothing gives the processor away before it:
    // on a processor shared with a program that is ready to run, a yield hands that program
    // the rest of its time slice, milliseconds a request, however soon the reply is in.
    if (curl_multi_poll(multi, nullptr, 0, wait_ms, nullptr) != CURLM_OK) {
      outcome.code = CURLE_FAILED_INIT;
      break;
    }
  }
  // A transfer stopped half-way leaves its connection unusable; curl closes it here
  // rather than keep it for the next request.
  curl_multi_remove_handle(multi, handle);
  return outcome;
}

}  // namespace tkctl::authprofile

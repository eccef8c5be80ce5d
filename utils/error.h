// Errors as values. An Error is a message with an optional cause; its text is
// "message: cause" down the chain, the form every error text of the system takes.
// Functions that can fail return Result<T> (std::expected<T, Error>).
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <fmt/format.h>

namespace tkctl::utils {

class Error {
 public:
  Error() = default;
  explicit Error(std::string message) : message_(std::move(message)) {}

  // A sentinel: an error with an identity, so that wrapped copies can still be told
  // apart with Is() (for example "resource does not exist").
  static Error Sentinel(std::string message);

  // The whole text, "message: cause: cause...".
  std::string Text() const;
  // This link's own message, without its causes.
  const std::string& Message() const { return message_; }
  const Error* Cause() const { return cause_.get(); }

  // A new error "message: <this>".
  Error Wrap(std::string message) const;

  // A copy of this error (keeping its identity, so Is() still finds a sentinel) followed
  // by a detail: "<this>: detail", the "%w: %s" form.
  Error WithDetail(std::string detail) const;

  // True when this error or one of its causes is the given sentinel.
  bool Is(const Error& sentinel) const;

  // Structured data for callers that need more than the text (the status code and body
  // of a failed request, say). Payload() looks through the causes too.
  template <class T>
  Error WithPayload(T value) const {
    Error out = *this;
    out.payload_ = std::make_shared<const T>(std::move(value));
    out.payload_type_ = &typeid(T);
    return out;
  }
  template <class T>
  const T* Payload() const {
    for (const Error* e = this; e != nullptr; e = e->cause_.get()) {
      if (e->payload_type_ != nullptr && *e->payload_type_ == typeid(T)) return static_cast<const T*>(e->payload_.get());
    }
    return nullptr;
  }

 private:
  std::string message_;
  std::shared_ptr<const Error> cause_;
  unsigned long id_ = 0;
  std::shared_ptr<const void> payload_;
  const std::type_info* payload_type_ = nullptr;
};

template <class T>
using Result = std::expected<T, Error>;

// A failed result with a plain message.
inline std::unexpected<Error> Fail(std::string message) {
  return std::unexpected<Error>(Error(std::move(message)));
}
inline std::unexpected<Error> Fail(Error error) { return std::unexpected<Error>(std::move(error)); }

// A failed result with a fmt-formatted message.
template <class... Args>
std::unexpected<Error> Failf(fmt::format_string<Args...> format, Args&&... args) {
  return std::unexpected<Error>(Error(fmt::format(format, std::forward<Args>(args)...)));
}

}  // namespace tkctl::utils

template <>
struct fmt::formatter<tkctl::utils::Error> : fmt::formatter<std::string_view> {
  auto format(const tkctl::utils::Error& e, fmt::format_context& ctx) const {
    return fmt::formatter<std::string_view>::format(e.Text(), ctx);
  }
};

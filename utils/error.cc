/*
 * Builds and searches chains of errors. Each link holds its cause through a shared pointer to
 * const, so copies share the links below them and adding to a chain makes new links.
 */
#include "utils/error.h"

#include <atomic>

namespace tkctl::utils {

Error Error::Sentinel(std::string message) {
  static std::atomic<unsigned long> next{1};
  Error e(std::move(message));
  // Ids start at 1 because 0 marks an error without identity, which Is() never matches.
  e.id_ = next.fetch_add(1);
  return e;
}

std::string Error::Text() const {
  std::string text = message_;
  for (const Error* c = cause_.get(); c != nullptr; c = c->cause_.get()) {
    if (!text.empty()) text += ": ";
    text += c->message_;
  }
  return text;
}

Error Error::Wrap(std::string message) const {
  Error outer(std::move(message));
  outer.cause_ = std::make_shared<const Error>(*this);
  return outer;
}

Error Error::WithDetail(std::string detail) const {
  // The detail goes to the end of the chain, after every cause this error already has.
  Error out(message_);
  out.id_ = id_;
  out.payload_ = payload_;
  out.payload_type_ = payload_type_;
  Error tail(std::move(detail));
  // Recursion copies each link down to the last, keeping ids and payloads: "b: a" with detail "c"
  // becomes "b: a: c".
  if (cause_) tail = cause_->WithDetail(tail.message_);
  out.cause_ = std::make_shared<const Error>(std::move(tail));
  return out;
}

bool Error::Is(const Error& sentinel) const {
  if (sentinel.id_ == 0) return false;
  for (const Error* e = this; e != nullptr; e = e->cause_.get()) {
    if (e->id_ == sentinel.id_) return true;
  }
  return false;
}

}  // namespace tkctl::utils

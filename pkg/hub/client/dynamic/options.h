// Argument and result records of the typed resource calls, plus the request context
// every call carries (cancellation, deadline, and the "debug" value that switches the
// request trace on).
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tkctl::hub::client::options {

struct GetOptions {
  std::string Name;
  std::string Project;
};
struct DeleteOptions {
  std::string Name;
  std::string Project;
};
struct StatusOptions {
  std::string Name;
  std::string Project;
};
struct ArtifactOptions {
  std::string Name;
  std::string Project;
};
struct ListOptions {
  std::string Project;
  long long Limit = 0;
  long long Offset = 0;
  std::string Order = {};
  std::string OrderBy = {};
};
struct ApplyOptions {
  bool FailOnExists = false;
};
struct ExtOptions {
  std::string Name;
  std::string Project;
  std::map<std::string, std::string> UrlParams = {};
  std::map<std::string, std::string> QueryParams = {};
  std::string Body = {};
};
struct ExtResponse {
  std::string Body;
  long long Status = 0;
  std::string ContentType;
};

// The call context: values by key, an optional deadline, and a cancel switch shared by
// copies. Background() is the empty context.
class Context {
 public:
  static Context Background() { return Context(); }
  Context WithValue(const std::string& key, const std::string& value) const {
    Context c = *this;
    c.values_[key] = value;
    return c;
  }
  Context WithDeadline(std::chrono::steady_clock::time_point deadline) const {
    Context c = *this;
    c.deadline_ = deadline;
    return c;
  }
  // A copy that shares a new cancel switch; Cancel() on either stops both.
  Context WithCancel() const {
    Context c = *this;
    c.cancelled_ = std::make_shared<std::atomic<bool>>(false);
    return c;
  }
  void Cancel() const {
    if (cancelled_) cancelled_->store(true);
  }
  bool Cancelled() const { return cancelled_ && cancelled_->load(); }
  std::optional<std::chrono::steady_clock::time_point> Deadline() const { return deadline_; }
  // The value under a key, or empty.
  std::string Value(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
  }

 private:
  std::map<std::string, std::string> values_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace tkctl::hub::client::options

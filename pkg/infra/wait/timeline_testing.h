// Test support of the waits against the fake platform: a timeline of replies, one per poll
// (the last one repeats). A poll is told apart by the virtual time of its requests, so the
// look-up by name and its fall-back listing within one poll get the same state. A poll can
// be made slow: the handler moves the virtual clock on before it answers.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include "utils/json/nlohmann.h"
#include <string>
#include <vector>

#include "pkg/infra/wait/wait_testing.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::wait::testing {

class Timeline {
 public:
  Timeline(VirtualClock& clock, std::vector<nlohmann::json> states) : clock_(clock), states_(std::move(states)) {}

  // The state for a request made now; "error" stands for a failed reply.
  nlohmann::json StateNow() {
    std::lock_guard<std::mutex> lock(mu_);
    double t = clock_.Elapsed();
    if (times_.empty() || t != last_) times_.push_back(t);
    size_t poll = times_.size() - 1;
    nlohmann::json state = states_[std::min(poll, states_.size() - 1)];
    last_ = t;
    if (auto it = slow_.find(poll); it != slow_.end() && !applied_[poll]) {
      // The reply comes late; the next request is a new poll even at the time this one ends
      // (a slow poll must be a single request).
      applied_[poll] = true;
      clock_.Advance(it->second);
      last_ = -1;
    }
    return state;
  }
  // The poll with this index (from 0) takes that long.
  void Slow(size_t poll, std::chrono::seconds d) {
    std::lock_guard<std::mutex> lock(mu_);
    slow_[poll] = d;
  }
  std::vector<double> PollTimes() {
    std::lock_guard<std::mutex> lock(mu_);
    return times_;
  }

 private:
  std::mutex mu_;
  VirtualClock& clock_;
  std::vector<nlohmann::json> states_;
  std::vector<double> times_;
  double last_ = -1;
  std::map<size_t, std::chrono::seconds> slow_;
  std::map<size_t, bool> applied_;
};

inline fakeplatform::Response Failed() { return fakeplatform::Response::Text(500, "platform unavailable"); }

// The cluster records of a project from a timeline: a state is one cluster record (or an
// array of records, for listings). The look-up by name, by id and the listing all answer
// from the state of the poll.
inline void ServeClusters(fakeplatform::FakePlatform& server, const std::string& project,
                          std::shared_ptr<Timeline> timeline) {
  auto records = [](const nlohmann::json& state) { return state.is_array() ? state : nlohmann::json::array({state}); };
  server.Route("GET", "/edge/v1/projects/" + project + "/edges/",
               [=](fakeplatform::FakePlatform&, const fakeplatform::Request& req, const std::smatch&) {
                 nlohmann::json state = timeline->StateNow();
                 if (state == "error") return Failed();
                 nlohmann::json all = records(state);
                 if (auto it = req.params.find("name"); it != req.params.end()) {
                   for (const auto& c : all) {
                     if (c.value("name", "") == it->second) return fakeplatform::Response::Json(200, c);
                   }
                   return fakeplatform::Response::Text(404, "Failed to get cluster");
                 }
                 return fakeplatform::Response::Json(200, {{"count", all.size()}, {"results", all}});
               });
  server.Route("GET", "/edge/v1/projects/" + project + "/edges/([^/]+)/",
               [=](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch& m) {
                 nlohmann::json state = timeline->StateNow();
                 if (state == "error") return Failed();
                 for (const auto& c : records(state)) {
                   if (c.value("id", "") == m[1].str()) return fakeplatform::Response::Json(200, c);
                 }
                 return fakeplatform::Response::Text(404, "Failed to get cluster");
               });
}

// Any other GET path answered with each poll's state as the JSON body.
inline void ServeStates(fakeplatform::FakePlatform& server, const std::string& path_regex,
                        std::shared_ptr<Timeline> timeline) {
  server.Route("GET", path_regex, [=](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
    nlohmann::json state = timeline->StateNow();
    if (state == "error") return Failed();
    return fakeplatform::Response::Json(200, state);
  });
}

}  // namespace tkctl::wait::testing

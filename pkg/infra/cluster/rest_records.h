// What the clients of the older REST road's record collections share: one record read by name
// (the platform's "resource does not exist" becoming "name %s does not exist"), a page of
// records with its checks and error texts, a delete, and a record written as a body.
#pragma once

#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/services/authprofile/profile.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::cluster::records {

template <class T>
utils::Result<T> Get(const config::Config& cfg, const std::string& path, const std::string& name) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) {
    if (reply.error().Is(authprofile::ErrResourceDoesNotExist)) {
      return utils::Fail(utils::gofmt::Sprintf("name %s does not exist", name));
    }
    return std::unexpected(reply.error());
  }
  return documents::ReadReply<T>(*reply);
}

// path: the collection; what: the words of the fetch failure ("data protection locations");
// type: the resource type of the decoding failure.
template <class TL>
auto List(const config::Config& cfg, const std::string& path, int limit, int offset, std::string_view what,
          std::string_view type) -> utils::Result<std::pair<decltype(TL{}.Items), int>> {
  const std::string fetching = "there was an error while fetching " + std::string(what);
  auto items = documents::ListOlderPage<TL>(cfg, path, "?limit=%d&offset=%d", limit, offset, fetching.c_str(),
                                            rerror::CrudErr{std::string(type), "", "list", ""});
  if (!items) return std::unexpected(items.error());
  int n = static_cast<int>(items->size());
  return std::make_pair(std::move(*items), n);
}

// Sends the request and prints the confirmation line on success.
inline utils::Result<void> Send(const config::Config& cfg, const std::string& path, const std::string& method,
                                const authprofile::Profile::Body& body, std::string_view done, std::ostream& out) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, method, body);
  if (!reply) return std::unexpected(reply.error());
  out << done << "\n";
  return {};
}

template <class T>
utils::Result<void> SendRecord(const config::Config& cfg, const std::string& path, const std::string& method,
                               const T& rec, std::string_view done, std::ostream& out) {
  auto body = cluster::Body(rec);
  if (!body) return std::unexpected(body.error());
  return Send(cfg, path, method, *body, done, out);
}

}  // namespace tkctl::cluster::records

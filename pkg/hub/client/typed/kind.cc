#include "pkg/hub/client/typed/kind.h"

#include "pkg/hub/plural.h"
#include "utils/url.h"

namespace tkctl::hub::client::typed {

utils::Error WrongType(const TypeInfo& received, const TypeInfo& expected) {
  return utils::Error(fmt::format("unexpected reply type {}, expected {}", received.DisplayName(), expected.DisplayName()));
}

std::string ExtPath(const std::string& api_version, const std::string& kind, const std::string& suffix,
                    const options::ExtOptions& opts) {
  std::string path = fmt::format("/apis/{}/projects/{}/{}/{}{}", utils::PathSegments(api_version),
                                 utils::PathSegment(opts.Project), utils::PathSegment(ResourceSegment(kind)),
                                 utils::PathSegment(opts.Name), suffix);
  for (const auto& [key, value] : opts.UrlParams) {
    const std::string placeholder = "{" + key + "}";
    const std::string encoded = utils::PathSegment(value);
    for (std::size_t pos = 0; (pos = path.find(placeholder, pos)) != std::string::npos; pos += encoded.size()) {
      path.replace(pos, placeholder.size(), encoded);
    }
  }
  std::string query;
  for (const auto& [key, value] : opts.QueryParams) {
    if (!query.empty()) query += "&";
    query += utils::QueryEscape(key);
    if (!value.empty()) query += "=" + utils::QueryEscape(value);
  }
  return path + "?" + query;
}

utils::Result<options::ExtResponse> ExtCall(dynamic::Client& dynamic, const Context& ctx,
                                            const std::string& api_version, const std::string& kind,
                                            const std::string& method, const std::string& suffix,
                                            const options::ExtOptions& opts) {
  if (auto ok = utils::CheckPathName("name", opts.Name); !ok) return std::unexpected(ok.error());
  if (auto ok = utils::CheckPathName("project", opts.Project); !ok) return std::unexpected(ok.error());
  auto req = NewHubExtRequest(ExtPath(api_version, kind, suffix, opts), opts.Body, method);
  auto reply = dynamic.ExtMethod(ctx, *req);
  if (!reply) return std::unexpected(reply.error());
  return options::ExtResponse{(*reply)->Body(), (*reply)->Status(), (*reply)->ContentType()};
}

utils::Result<options::ExtResponse> ExtClient::Call(const Context& ctx, std::string_view name,
                                                    const options::ExtOptions& opts) const {
  for (const auto& row : rows_)
    if (row->Name() == name) return ExtCall(*dynamic_, ctx, api_version_, kind_, row->Method(), row->PathSuffix(), opts);
  return utils::Fail(fmt::format("{} has no sub-endpoint {}", kind_, name));
}

std::unique_ptr<Hub> KindClientBase::Skeleton(const std::string& name, const std::string& project) const {
  auto r = checks_->make();
  r->SetApiVersion(api_version_);
  r->SetKind(kind_);
  commonpb::Metadata m;
  m.name = name;
  m.project = project;
  r->SetMetadata(m);
  return r;
}

utils::Result<void> KindClientBase::CallApply(const Context& ctx, const Hub& record,
                                              const options::ApplyOptions& opts) const {
  return dynamic_->Apply(ctx, record, opts.FailOnExists);
}

utils::Result<std::unique_ptr<Hub>> KindClientBase::CallArtifacts(const Context& ctx,
                                                                  const options::ArtifactOptions& opts) const {
  return dynamic_->Artifacts(ctx, *Skeleton(opts.Name, opts.Project));
}

utils::Result<void> KindClientBase::CallDelete(const Context& ctx, const options::DeleteOptions& opts) const {
  return dynamic_->Delete(ctx, *Skeleton(opts.Name, opts.Project));
}

utils::Result<std::unique_ptr<Hub>> KindClientBase::CallGet(const Context& ctx, const options::GetOptions& opts) const {
  return dynamic_->Get(ctx, *Skeleton(opts.Name, opts.Project));
}

utils::Result<std::unique_ptr<HubLister>> KindClientBase::CallList(const Context& ctx,
                                                                   const options::ListOptions& opts) const {
  return dynamic_->List(ctx, *Skeleton("", opts.Project), opts.Limit, opts.Offset, opts.Order, opts.OrderBy);
}

utils::Result<codec::ListItems> KindClientBase::CallListItems(const Context& ctx,
                                                              const options::ListOptions& opts) const {
  auto reply =
      dynamic_->ListItems(ctx, *Skeleton("", opts.Project), opts.Limit, opts.Offset, opts.Order, opts.OrderBy);
  if (!reply) return std::unexpected(reply.error());
  const HubLister& list = reply->Envelope();
  if (!checks_->is_list(list)) return std::unexpected(WrongType(list.Type(), checks_->list_type()));
  return std::move(*reply);
}

utils::Result<std::unique_ptr<Hub>> KindClientBase::CallStatus(const Context& ctx,
                                                               const options::StatusOptions& opts) const {
  return dynamic_->Status(ctx, *Skeleton(opts.Name, opts.Project));
}

utils::Result<std::unique_ptr<Hub>> KindClientBase::OfKind(utils::Result<std::unique_ptr<Hub>> reply) const {
  if (!reply) return reply;
  if (!checks_->is_kind(**reply)) return std::unexpected(WrongType((*reply)->Type(), checks_->type()));
  return reply;
}

utils::Result<std::unique_ptr<HubLister>> KindClientBase::OfList(utils::Result<std::unique_ptr<HubLister>> reply) const {
  if (!reply) return reply;
  if (!checks_->is_list(**reply)) return std::unexpected(WrongType((*reply)->Type(), checks_->list_type()));
  return reply;
}

utils::Result<std::unique_ptr<Hub>> KindClientBase::GetObject(const Context& ctx, const std::string& name,
                                                              const std::string& project) const {
  return OfKind(dynamic_->Get(ctx, *Skeleton(name, project)));
}

utils::Result<std::unique_ptr<Hub>> KindClientBase::StatusObject(const Context& ctx, const std::string& name,
                                                                 const std::string& project) const {
  return OfKind(dynamic_->Status(ctx, *Skeleton(name, project)));
}

utils::Result<void> KindClientBase::DeleteObject(const Context& ctx, const std::string& name,
                                                 const std::string& project) const {
  return dynamic_->Delete(ctx, *Skeleton(name, project));
}

namespace kind_detail {

std::unique_ptr<Hub> MakeFromType(const TypeInfo& type) {
  std::unique_ptr<Object> made = type.make();
  return std::unique_ptr<Hub>(static_cast<Hub*>(made.release()));
}

}  // namespace kind_detail

}  // namespace tkctl::hub::client::typed

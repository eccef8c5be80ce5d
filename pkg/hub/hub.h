// What every current resource object is: the Hub, HubLister and HubStatus interfaces
// and their companions (artifact access, extension endpoints, conversions), plus the
// type entries the scheme registers kinds by. Records of the resource schemas implement
// these interfaces; the scheme, codec and clients work only through them.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/hub/schema/gvk.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "utils/clock.h"
#include "utils/error.h"

namespace tkctl::hub {

// The shared records of the current kinds.
namespace commonpb = ::tkctl::types::hub::commonpb;

// Options of reading a document into an object.
struct ReadOptions {
  // The document came from YAML: a bool or number where the record expects text becomes that
  // text (not below records with a JSON form of their own).
  bool scalars_to_text = false;
};

class Object;

// One record type: its identity is the address of its TypeInfo. `name` is the type's own
// name (for a resource record its kind word), `package` its package ("infrapb").
struct TypeInfo {
  std::string_view name;
  std::string_view package;
  std::unique_ptr<Object> (*make)();

  // The qualified form error texts show for a value of this type: "*infrapb.Cluster".
  std::string DisplayName() const;
};

// Anything the scheme can create and the codec can read and write.
class Object {
 public:
  virtual ~Object() = default;
  virtual const TypeInfo& Type() const = 0;
  // Reads a JSON document over the current contents (general rule; records with their
  // own form read it their way). Members the record does not know are ignored.
  virtual utils::Result<void> ReadJson(std::string_view doc, const ReadOptions& options) = 0;
  // The compact JSON form.
  virtual utils::Result<std::string> WriteJson() const = 0;
};

// A current resource object. No class is also a HubLister: a plain Object base spares the kinds' tables.
class Hub : public Object {
 public:
  virtual std::string GetApiVersion() const = 0;
  virtual std::string GetKind() const = 0;
  // The object's metadata; null when the record has none.
  virtual commonpb::Metadata* GetMetadata() = 0;
  const commonpb::Metadata* GetMetadata() const { return const_cast<Hub*>(this)->GetMetadata(); }
  // Setters the typed clients build their skeleton objects with.
  virtual void SetApiVersion(const std::string& api_version) = 0;
  virtual void SetKind(const std::string& kind) = 0;
  virtual void SetMetadata(const commonpb::Metadata& metadata) = 0;
  virtual std::unique_ptr<Hub> Clone() const = 0;
};

// A list record of a kind.
class HubLister : public Object {
 public:
  // Appends copies of the items (items of another record type are skipped).
  virtual void AddHubs(const std::vector<const Hub*>& items) = 0;
  // Exchanges the records of the objects (those of the list's record type; others are
  // skipped) with the list's first items, which are made when the list holds fewer: the list
  // then holds the objects' records until the same call again gives them back. A list of
  // objects is so written without copying them. False, with nothing exchanged, when one
  // record is given twice.
  virtual bool SwapHubs(const std::vector<Hub*>& items) = 0;
  virtual std::string GetApiVersion() const = 0;
  // The items themselves, in order (not copies).
  virtual std::vector<Hub*> GetHubs() = 0;
  // A new empty object of the list's item record, as the list makes each item it reads.
  virtual std::unique_ptr<Hub> NewItem() const = 0;
  virtual std::string GetKind() const = 0;
  virtual const commonpb::ListMetadata* GetMetadata() const = 0;
  virtual void SetAPIGroupVersionKind(const schema::APIGroupVersionKind& gvk) = 0;
  virtual void SetMetadata(const commonpb::ListMetadata& metadata) = 0;
};

// Records that carry a status.
class HubStatus {
 public:
  virtual ~HubStatus() = default;
  // The object's status record (the record itself, not a copy), or null.
  virtual const commonpb::Status* DigestedStatus() const = 0;
  virtual void ResetStatus() = 0;
};

// Records that carry files in their spec.
class ArtifactAccessor {
 public:
  virtual ~ArtifactAccessor() = default;
  virtual utils::Result<std::string> ArtifactGet(const std::string& name) const = 0;
  virtual utils::Result<std::vector<std::string>> ArtifactList() const = 0;
  virtual utils::Result<void> ArtifactResetName(const std::string& old_name, const std::string& new_name) = 0;
  virtual utils::Result<void> ArtifactSet(const std::string& name, const std::string& data) = 0;
};

// A minimal OpenAPI 3 path item describing one extension endpoint. Parameter definitions are
// shared: every description that names a parameter holds the same definition object.
struct OpenAPIParameter {
  std::string name;
  std::string in;  // "path" or "query"
  bool required = false;
  std::string description;
  std::string schema_type = "string";
  bool allow_reserved = false;           // reserved characters allowed in the value
  std::vector<std::string> enumeration;  // the values the schema admits, if it names them
  std::string format;                    // "date-time", "uint64" ...; empty: none
  std::optional<long long> default_integer;  // an integer default of the schema, if any
  std::optional<std::string> default_text;   // a text default of the schema, if any
  std::string items_type;                    // the item type of an "array" schema
  // The parameter's example as JSON text ("10", "\"deploy\""); empty: none. Named examples,
  // in order, as a name and the JSON text of the value.
  std::string example;
  std::vector<std::pair<std::string, std::string>> examples;
};
using OpenAPIParameterRef = std::shared_ptr<const OpenAPIParameter>;
struct OpenAPIResponse {
  std::string description;
  std::string media_type;  // "application/json", "application/x-tovik-yaml"; empty: no content
  std::string schema_ref;  // "#/components/schemas/<Record>", or an inline schema:
  std::string schema_type;
  std::string schema_title;
  std::string schema_description;
};
struct OpenAPIOperation {
  std::vector<std::string> tags;
  std::string description;
  std::vector<OpenAPIParameterRef> parameters;
  std::string request_ref;                           // "$ref" of the request body schema, if any
  std::string request_description;                   // the request body's description
  // The media types of the request body, each with the same schema; empty: "application/json"
  // alone when there is a body.
  std::vector<std::string> request_media_types;
  // The body's schema is inline: an untyped schema whose one property "payload" is an object
  // admitting any properties.
  bool request_payload = false;
  std::map<std::string, OpenAPIResponse> responses;  // by status code or "default"
};
struct OpenAPIPathItem {
  std::string path;
  std::string method;  // the slot the operation sits in: "get", "post", "put" or "delete"
  std::vector<OpenAPIParameterRef> parameters;
  OpenAPIOperation operation;
};

// Describes one extension endpoint of a kind (an operation below an object's path).
class ExtApi {
 public:
  virtual ~ExtApi() = default;
  virtual std::string Method() const = 0;
  virtual std::string Name() const = 0;
  // May be null.
  virtual std::shared_ptr<const OpenAPIPathItem> OpenAPI3Spec() const = 0;
  // Appended after the object's path; starts with "/" and may hold "{placeholders}".
  virtual std::string PathSuffix() const = 0;
};

// One conversion between a stored record and an API record. `Init` binds the convertor
// to one stored record (given with its type entry) and fails for a record of another type.
class Convertor {
 public:
  virtual ~Convertor() = default;
  virtual utils::Result<void> ConvertFrom(const Hub& hub) = 0;
  virtual utils::Result<void> ConvertTo(Hub& hub) = 0;
  virtual utils::Result<void> Init(const TypeInfo& stored_type, void* stored) = 0;
};

// An extension call to send and its reply.
class HubExtRequest {
 public:
  virtual ~HubExtRequest() = default;
  virtual const std::string& Body() const = 0;
  virtual const std::string& GetMethod() const = 0;
  virtual const std::string& GetPath() const = 0;
};
class HubExtResponse {
 public:
  virtual ~HubExtResponse() = default;
  virtual const std::string& Body() const = 0;
  virtual const std::string& ContentType() const = 0;
  virtual int Status() const = 0;
};

std::unique_ptr<HubExtRequest> NewHubExtRequest(std::string path, std::string body, std::string method);
std::unique_ptr<HubExtResponse> NewHubExtResponse(std::string body, std::string content_type, int status);

// The input of the codec's EncodeResourceList: items are borrowed.
struct ResourceList {
  commonpb::ListMetadata Metadata;
  std::vector<const Hub*> Items;
};

struct SecretField {
  std::string FieldName;
  std::string Secret;
};

struct AuditEventDetail {
  struct DetailRecord {
    std::string Message;                      // JSON "message"
    std::map<std::string, std::string> Meta;  // JSON "meta"
  } Detail;
  std::string EventType;
};

// The read-only view of an audited request, with where its diagnostics go: the stream for the
// lines of a body that cannot be read, and the clock that stamps them.
class AuditScope {
 public:
  virtual ~AuditScope() = default;
  virtual std::ostream& GetDiagnostics() const = 0;
  virtual utils::Clock& GetClock() const = 0;
  virtual long long GetAccountID() const = 0;
  virtual std::string GetBody() const = 0;
  virtual std::vector<std::string> GetGroups() const = 0;
  virtual std::string GetID() const = 0;
  virtual bool GetIgnoreProject() const = 0;
  virtual bool GetIsOrgAdmin() const = 0;
  virtual bool GetIsPartnerAdmin() const = 0;
  virtual bool GetIsReadonlyOrgAdmin() const = 0;
  virtual bool GetIsSSOUser() const = 0;
  virtual bool GetIsSuperAdmin() const = 0;
  virtual std::string GetName() const = 0;
  virtual long long GetOrganizationID() const = 0;
  virtual long long GetPartnerID() const = 0;
  virtual long long GetProjectID() const = 0;
  virtual std::string GetProjectName() const = 0;
  virtual std::string GetRequestSource() const = 0;
  virtual std::map<std::string, std::string> GetURLParams() const = 0;
  virtual std::string GetUserAgent() const = 0;
  virtual std::string GetUsername() const = 0;
};

// The type entry of a record class that declares `static const TypeInfo& StaticType()`.
template <class T>
const TypeInfo& TypeOf() {
  return T::StaticType();
}

}  // namespace tkctl::hub

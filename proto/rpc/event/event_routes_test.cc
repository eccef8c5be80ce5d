// The event service's route table: the 29 compiled programs and pools, captured fields, stack
// depths and query-parameter filters, and which request paths reach which operation; the
// services' HTTP bindings and API documentation as the registered descriptors carry them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/rpc/event/routes.h"

namespace tkctl::rpc::event {
namespace routes_test {

using route::Op;

std::vector<Op> Ops(std::initializer_list<int> flat) {
  std::vector<Op> ops;
  for (auto it = flat.begin(); it != flat.end(); it += 2) ops.push_back({it[0], it[1]});
  return ops;
}

namespace tu = record::testutil;

// One schema file of the package as its registered descriptor says it: its imports, the title
// and version of its API documentation (empty without one), and each operation's HTTP bindings
// as "<service> <operation> <verb> <path> <body>", primary binding first.
struct DeclaredFile {
  std::vector<std::string> imports;
  std::string title, version;
  std::vector<std::string> bindings;
};

// google.api.HttpRule: 2 get, 3 put, 4 post, 5 delete, 7 body, 11 additional_bindings.
void ReadRule(const std::string& prefix, std::string_view rule, std::vector<std::string>& out) {
  static const std::map<uint32_t, std::string> kVerbs = {{2, "GET"}, {3, "PUT"}, {4, "POST"}, {5, "DELETE"}};
  std::string verb, path, body;
  std::vector<std::string_view> more;
  for (const auto& f : tu::SplitTopFields(rule)) {
    if (kVerbs.contains(f.number)) {
      verb = kVerbs.at(f.number);
      path = f.value;
    } else if (f.number == 7) {
      body = f.value;
    } else if (f.number == 11) {
      more.push_back(f.value);
    }
  }
  out.push_back(prefix + " " + verb + " " + path + " " + body);
  for (auto m : more) ReadRule(prefix, m, out);
}

std::map<std::string, DeclaredFile> DeclaredFiles() {
  std::map<std::string, DeclaredFile> out;
  for (const record::FileTable* file : record::Files()) {
    if (std::string_view(file->package) != "corvane.event.rpc.v2") continue;
    DeclaredFile& d = out[file->registered_name];
    std::string raw(file->descriptor, file->descriptor + file->descriptor_size);
    for (const auto& f : tu::SplitTopFields(raw)) {
      if (f.number == 3) d.imports.emplace_back(f.value);  // dependency
      if (f.number == 8)                                   // FileOptions: 1042 the OpenAPI document
        for (const auto& o : tu::SplitTopFields(f.value))
          if (o.number == 1042)
            for (const auto& sw : tu::SplitTopFields(o.value))
              if (sw.number == 2)  // info: 1 title, 6 version
                for (const auto& info : tu::SplitTopFields(sw.value)) {
                  if (info.number == 1) d.title = info.value;
                  if (info.number == 6) d.version = info.value;
                }
      if (f.number != 6) continue;  // service: 1 name, 2 method (1 name, 4 options)
      std::string service;
      for (const auto& s : tu::SplitTopFields(f.value)) {
        if (s.number == 1) service = s.value;
        if (s.number != 2) continue;
        std::string name;
        for (const auto& m : tu::SplitTopFields(s.value)) {
          if (m.number == 1) name = m.value;
          if (m.number == 4)
            for (const auto& o : tu::SplitTopFields(m.value))
              if (o.number == 72295728) ReadRule(service + " " + name, o.value, d.bindings);
        }
      }
    }
  }
  return out;
}

// Every row of the route table is the HTTP option of its operation in the descriptors, binding
// for binding and in the same order; no operation has a binding the table lacks.
TEST(EventDescriptors, HttpBindingsAreTheRouteTable) {
  auto files = DeclaredFiles();
  ASSERT_EQ(files.size(), 5u);
  std::vector<std::string> declared, rows;
  for (const char* name : {"AlertConfig.proto", "auditlog.proto", "event.proto", "opalog.proto", "relayaudit.proto"}) {
    ASSERT_TRUE(files.contains(name)) << name;
    declared.insert(declared.end(), files[name].bindings.begin(), files[name].bindings.end());
  }
  for (const auto& b : Bindings())
    rows.push_back(std::string(b.service) + " " + b.operation + " " + b.method + " " + b.path + " " + b.body);
  EXPECT_EQ(declared, rows);
}

// Four of the files carry the service's API documentation; every file imports the API
// documentation options, the HTTP annotations, the record options and the common records
// (known to its importers by its registered name, common.proto).
TEST(EventDescriptors, ApiDocumentationAndImports) {
  auto files = DeclaredFiles();
  const std::map<std::string, std::string> titles = {{"AlertConfig.proto", ""},
                                                     {"auditlog.proto", "AuditLog Service"},
                                                     {"event.proto", "Event Service"},
                                                     {"opalog.proto", "OpaLog Service"},
                                                     {"relayaudit.proto", "Relay Audit Service"}};
  for (const auto& [name, title] : titles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files[name].title, title);
    EXPECT_EQ(files[name].version, title.empty() ? "" : "2.0");
    EXPECT_EQ(files[name].imports, (std::vector<std::string>{"protoc-gen-openapiv2/options/annotations.proto",
                                                             "google/api/annotations.proto", "tkctl/options.proto",
                                                             "common.proto"}));
  }
}

TEST(EventRoutes, ProgramsPoolsAndFilters) {
  const auto& routes = Routes().Routes();
  ASSERT_EQ(routes.size(), 29u);
  const std::vector<Op> scoped = Ops({2, 0, 2, 1, 1, 0, 1, 0, 4, 2, 5, 0, 2, 3});
  const std::vector<Op> project3 = Ops({2, 0, 2, 1, 2, 2, 1, 0, 4, 2, 5, 0, 2, 4});
  const std::vector<Op> project4 = Ops({2, 0, 2, 1, 2, 2, 1, 0, 4, 2, 5, 0, 2, 4, 2, 5});
  const std::vector<Op> lit3 = Ops({2, 0, 2, 1, 2, 2});
  const std::vector<Op> lit4 = Ops({2, 0, 2, 1, 2, 2, 2, 3});
  struct Row {
    std::vector<std::string> pool;
    std::vector<Op> ops;  // capture operands as kept: the index among the captured fields
    const char* field;    // the captured field path, or null
    int depth;
    int filter;  // -1: none; 0: empty; 1: over the captured field
  } rows[] = {
      {{"event", "v1", "opts.urlScope", "managealerts"}, scoped, "opts.urlScope", 4, -1},
      {{"event", "v1", "opts.urlScope", "managealerts"}, scoped, "opts.urlScope", 4, 1},
      {{"event", "v1", "opts.urlScope", "alertconfig"}, scoped, "opts.urlScope", 4, 1},
      {{"event", "v1", "metadata.urlScope", "alertconfig"}, scoped, "metadata.urlScope", 4, -1},
      {{"event", "v1", "opts.urlScope", "alertconfig"}, scoped, "opts.urlScope", 4, 1},
      {{"event", "v1", "global", "alertconfig"}, lit4, nullptr, 4, 0},
      {{"event", "v1", "global", "alertconfig"}, lit4, nullptr, 4, -1},
      {{"event", "v1", "opts.urlScope", "clusters", "alertconfig"}, Ops({2, 0, 2, 1, 1, 0, 1, 0, 4, 2, 5, 0, 2, 3, 2, 4}),
       "opts.urlScope", 4, 1},
      {{"event", "v1", "project", "metadata.urlScope", "auditlog"}, project3, "metadata.urlScope", 4, 1},
      {{"event", "v1", "auditlog"}, lit3, nullptr, 3, 0},
      {{"event", "v1", "auditlogforcertrotation"}, lit3, nullptr, 3, 0},
      {{"event", "v1", "sendEmail"}, lit3, nullptr, 3, -1},
      {{"event", "v1", "alert", "search"}, lit4, nullptr, 4, -1},
      {{"event", "v1", "alert", "count"}, lit4, nullptr, 4, -1},
      {{"event", "v1", "alert", "alert.id"}, Ops({2, 0, 2, 1, 2, 2, 1, 0, 4, 1, 5, 0}), "alert.id", 4, 1},
      {{"event", "v1", "alert", "outstanding"}, lit4, nullptr, 4, -1},
      {{"event", "v1", "alert", "types"}, lit4, nullptr, 4, -1},
      {{"event", "v1", "project", "metadata.urlScope", "alert", "search"}, project4, "metadata.urlScope", 4, -1},
      {{"event", "v1", "project", "metadata.urlScope", "alert", "types"}, project4, "metadata.urlScope", 4, -1},
      {{"event", "v1", "alert", "dashboard"}, lit4, nullptr, 4, -1},
      {{"event", "v1", "project", "metadata.urlScope", "alert", "dashboard"}, project4, "metadata.urlScope", 4, -1},
      {{"event", "v1", "alert", "close"}, lit4, nullptr, 4, -1},
      {{"event", "v1", "project", "metadata.urlScope", "alert", "close"}, project4, "metadata.urlScope", 4, -1},
      {{"event", "v1", "project", "metadata.urlScope", "opalog"}, project3, "metadata.urlScope", 4, 1},
      {{"event", "v1", "opalog"}, lit3, nullptr, 3, 0},
      {{"event", "v1", "project", "metadata.urlScope", "relayaudit"}, project3, "metadata.urlScope", 4, 1},
      {{"event", "v1", "relayaudit"}, lit3, nullptr, 3, 0},
      {{"event", "v1", "project", "metadata.urlScope", "audit", "relay"}, project4, "metadata.urlScope", 4, 1},
      {{"event", "v1", "audit", "relay"}, lit4, nullptr, 4, 0},
  };
  int filters = 0;
  for (size_t i = 0; i < routes.size(); ++i) {
    SCOPED_TRACE("binding " + std::to_string(i + 1) + " " + routes[i].binding->path);
    const route::Pattern& p = routes[i].pattern;
    EXPECT_EQ(p.pool, rows[i].pool);
    EXPECT_EQ(p.ops, rows[i].ops);
    EXPECT_EQ(p.fields, rows[i].field ? std::vector<std::string>{rows[i].field} : std::vector<std::string>{});
    EXPECT_EQ(p.stack_size, rows[i].depth);
    EXPECT_EQ(p.tail_len, 0);
    EXPECT_EQ(p.verb, "");
    EXPECT_TRUE(p.assume_colon_verb);
    const auto& f = routes[i].filter;
    ASSERT_EQ(f.has_value(), rows[i].filter >= 0);
    // A binding has a filter exactly when its request is not the whole body.
    EXPECT_EQ(f.has_value(), std::string(routes[i].binding->body) != "*");
    if (!f) continue;
    ++filters;
    if (rows[i].filter == 0) {
      EXPECT_TRUE(f->encoding.empty());
      EXPECT_TRUE(f->base.empty() && f->check.empty());
    } else {
      std::string field = rows[i].field;
      auto dot = field.find('.');
      EXPECT_EQ(f->encoding, (std::map<std::string, int>{{field.substr(0, dot), 0}, {field.substr(dot + 1), 1}}));
      EXPECT_EQ(f->base, (std::vector<int>{1, 1, 1, 0}));
      EXPECT_EQ(f->check, (std::vector<int>{0, 1, 2, 3}));
    }
  }
  EXPECT_EQ(filters, 15);
  // closeAlertByUsecaseId has two bindings, the project-scoped one right after the other.
  EXPECT_STREQ(routes[21].binding->operation, "closeAlertByUsecaseId");
  EXPECT_STREQ(routes[22].binding->operation, "closeAlertByUsecaseId");
}

TEST(EventRoutes, RequestPathsReachTheirOperations) {
  struct Case {
    const char* method;
    const char* path;
    const char* operation;  // null: no route
    const char* field;
    const char* value;
  } cases[] = {
      // The client's cluster alert switch.
      {"PUT", "/event/v1/cluster/c1/alertconfig", "UpdateAlertConfig", "metadata.urlScope", "cluster/c1"},
      {"GET", "/event/v1/cluster/c1/alertconfig", "GetAlertConfig", "opts.urlScope", "cluster/c1"},
      {"DELETE", "/event/v1/cluster/c1/alertconfig", "DeleteAlertConfig", "opts.urlScope", "cluster/c1"},
      {"PUT", "/event/v1/project/p1/managealerts", "UpdateAlertConfigSettings", "opts.urlScope", "project/p1"},
      {"GET", "/event/v1/project/p1/managealerts", "GetAlertConfigSettings", "opts.urlScope", "project/p1"},
      {"GET", "/event/v1/global/alertconfig", "GetGlobalAlertConfigDefaults", nullptr, nullptr},
      {"PUT", "/event/v1/global/alertconfig", "UpdateGlobalAlertConfigDefaults", nullptr, nullptr},
      {"GET", "/event/v1/project/p1/clusters/alertconfig", "GetAllClustersAlertConfigsByProject", "opts.urlScope",
       "project/p1"},
      {"GET", "/event/v1/project/p1/opalog", "getOpaLog", "metadata.urlScope", "project/p1"},
      {"GET", "/event/v1/opalog", "getOpaLogByProjects", nullptr, nullptr},
      {"GET", "/event/v1/alert/a1", "getAlertById", "alert.id", "a1"},
      {"POST", "/event/v1/project/p1/alert/close", "closeAlertByUsecaseId", "metadata.urlScope", "project/p1"},
      {"POST", "/event/v1/alert/close", "closeAlertByUsecaseId", nullptr, nullptr},
      {"GET", "/event/v1/project/p1/audit/relay", "getRelayAudit", "metadata.urlScope", "project/p1"},
      {"GET", "/event/v1/auditlogforcertrotation", "GetAuditLogForPELVOCertRotation", nullptr, nullptr},
      {"POST", "/event/v1/sendEmail", "sendEmail", nullptr, nullptr},
      // Paths and methods no binding takes.
      {"GET", "/event/v1/cluster/opalog", nullptr, nullptr, nullptr},  // the scope must be project/*
      {"GET", "/event/v1/org/o1/opalog", nullptr, nullptr, nullptr},
      {"POST", "/event/v1/cluster/c1/alertconfig", nullptr, nullptr, nullptr},
      {"GET", "/event/v1/alert/search", "getAlertById", "alert.id", "search"},
      {"POST", "/event/v1/alert/a1", nullptr, nullptr, nullptr},
      {"GET", "/event/v2/opalog", nullptr, nullptr, nullptr},
      {"GET", "/event/v1/a/b/c/alertconfig", nullptr, nullptr, nullptr},
      {"GET", "/event/v1/project/p1/opalog/x", nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    auto found = Routes().Find(c.method, c.path);
    ASSERT_EQ(found.has_value(), c.operation != nullptr);
    if (!found) continue;
    EXPECT_STREQ(found->route->binding->operation, c.operation);
    if (c.field) {
      EXPECT_EQ(found->captures, (route::Captures{{c.field, c.value}}));
      // A query parameter may not set what the path sets.
      if (const auto& f = found->route->filter) {
        EXPECT_TRUE(route::Excludes(*f, c.field));
        EXPECT_FALSE(route::Excludes(*f, "metadata.name"));
      }
    } else {
      EXPECT_TRUE(found->captures.empty());
    }
  }
}

}  // namespace routes_test
}  // namespace tkctl::rpc::event

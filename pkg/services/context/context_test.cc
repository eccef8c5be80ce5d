/*
 * Checks the context's path building, its JSON text and its debug log line. The first two work on
 * local records; the last goes through the shared process-wide logger, whose level and sink it
 * changes.
 */
#include "pkg/services/context/context.h"

#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "pkg/runtime/log/log.h"

namespace tkctl::context {
namespace {

TEST(CliContext, DefaultsAndFilename) {
  EXPECT_EQ(DefaultConfigDir("/home/u"), "/home/u/.tovik/cli");
  EXPECT_EQ(DefaultConfigDir(""), ".tovik/cli");
  CliContext c{.ConfigDir = "/tmp/x", .ConfigFile = "c.json"};
  EXPECT_EQ(c.ConfigFilename(), "/tmp/x/c.json");
  // Normalising drops the leading "./" here and the doubled slash in the next case.
  EXPECT_EQ((CliContext{.ConfigDir = "./", .ConfigFile = "c.json"}).ConfigFilename(), "c.json");
  EXPECT_EQ((CliContext{.ConfigDir = "/etc//t/", .ConfigFile = "c.json"}).ConfigFilename(), "/etc/t/c.json");
}

TEST(CliContext, JsonForms) {
  // The empty ConfigFile must leave its key out, and the directory holds the three characters that
  // are escaped.
  CliContext c{.ConfigDir = "/h/<a>&b", .ConfigFile = "", .Verbose = true};
  std::ostringstream compact, readable;
  c.Write(compact);
  EXPECT_EQ(compact.str(),
            "{\"config_dir\":\"/h/\\u003ca\\u003e\\u0026b\",\"verbose\":true,\"debug\":false,"
            "\"structured_output\":false,\"v3\":false}\n");
  c.WriteReadable(readable);
  EXPECT_TRUE(readable.str().starts_with("{\n   \"config_dir\": "));
}

TEST(CliContext, LogLineHoldsPrefixAndJson) {
  std::vector<std::string> lines;
  // The record logs through the process-wide logger; lower its level for the check.
  log::SetLevel(log::Level::kDebug);
  log::GetLogger().UseSink(log::StreamSink(std::cerr));  // as the process factory hands it
  testing::internal::CaptureStderr();
  CliContext{.ConfigDir = "d", .ConfigFile = "f"}.DLog(log::GetLogger(), "Context: ");
  std::string err = testing::internal::GetCapturedStderr();
  // The level would outlive this test, so it is raised again once the line has been captured.
  log::SetLevel(log::Level::kWarn);
  EXPECT_NE(err.find("\tdebug\t"), std::string::npos);
  EXPECT_NE(err.find("\tContext: {\"config_dir\":\"d\",\"config_file\":\"f\",\"verbose\":false"), std::string::npos) << err;
}

}  // namespace
}  // namespace tkctl::context

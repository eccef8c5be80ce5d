/*
 * Sends a record's bytes through protoc's decoder and encoder and then through our own reader,
 * comparing bytes as hex and records as text. Both protoc calls share one error string, cleared in
 * between so that the first call's output is not reported twice.
 */
#include "pkg/runtime/record/testing/oracle.h"

#include <sstream>

#include "pkg/runtime/record/record.h"

namespace tkctl::record::testutil {

std::string ProtocErrors(const std::string& err) {
  std::string out;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.find(": warning: ") == std::string::npos) out += line + "\n";
  return out;
}

void ExpectQuietProtoc(const std::string& err, ProtocNoise noise) {
  if (noise == ProtocNoise::kNone) {
    EXPECT_TRUE(err.empty()) << err;
  } else {
    EXPECT_EQ(ProtocErrors(err), "");
  }
}

void ExpectNoUnknownFields(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // After the indentation, "7: 1" is reported and "size: 7" is not.
    EXPECT_FALSE(!line.empty() && line.front() >= '0' && line.front() <= '9') << "unknown field: " << line;
    at = end + 1;
  }
}

std::string ExpectProtocRoundTrip(const MessageTable& t, const void* rec, const std::string& proto_file,
                                  ProtocNoise noise) {
  auto ours = Marshal(t, rec);
  if (!ours) {
    ADD_FAILURE() << ours.error().Text();
    return "";
  }
  std::string err;
  std::string text = ProtocDecode(proto_file, t.full_name(), *ours, &err);
  ExpectQuietProtoc(err, noise);
  err.clear();
  std::string theirs = ProtocEncode(proto_file, t.full_name(), text, &err);
  ExpectQuietProtoc(err, noise);
  EXPECT_EQ(Hex(theirs), Hex(*ours)) << text;
  // This record is ours to destroy. The checks up to that point are EXPECTs, which do not return
  // on failure, so a mismatch does not leak it.
  void* back = t.ops()->create();
  auto read = Unmarshal(t, back, theirs);
  EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().Text());
  EXPECT_EQ(String(t, back), String(t, rec));
  t.ops()->destroy(back);
  return text;
}

}  // namespace tkctl::record::testutil

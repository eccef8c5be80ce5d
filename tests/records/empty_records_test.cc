// Every record linked into the program (every record library, whole): its empty value, as a
// fresh record holds it, is written to JSON and to YAML and read back by the record's own
// readers. A writer may refuse an empty value, but what it writes must read back (into a record
// that can be written again; not always to the same text: an empty id text reads back as the
// codec's default text).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/registry.h"

namespace tkctl::record {
namespace {

struct Fresh {
  explicit Fresh(const MessageTable& t) : t_(t), msg_(t.ops()->create()) {}
  ~Fresh() { t_.ops()->destroy(msg_); }
  Fresh(const Fresh&) = delete;
  Fresh& operator=(const Fresh&) = delete;
  void* get() const { return msg_; }

 private:
  const MessageTable& t_;
  void* msg_;
};

TEST(EmptyRecords, WrittenJsonAndYamlReadBack) {
  std::vector<std::string> failures;
  size_t checked = 0;
  for (const FileTable* file : Files()) {
    for (uint16_t i = 0; i < file->message_count; ++i) {
      const MessageTable& t = *file->messages[i];
      if ((t.flags & kMapEntry) || !t.ops() || !t.ops()->run) continue;
      const std::string name = t.full_name();
      // The one exception, by the id record's own form: a present id without its text is written
      // as the empty text in quotes, and that text is refused ("invalid id"), on purpose.
      if (name == "qorm.models.common.TovikID") continue;
      ++checked;
      Fresh empty(t);
      if (auto json = MarshalJSON(t, empty.get())) {
        Fresh back(t);
        if (auto read = UnmarshalJSON(t, back.get(), *json); !read) {
          failures.push_back(name + ": JSON " + *json + " refused: " + read.error().Text());
        } else if (auto again = MarshalJSON(t, back.get()); !again) {
          failures.push_back(name + ": JSON " + *json + " reads back as a record that cannot be written: " +
                             again.error().Text());
        }
      }
      if (auto yaml = MarshalYAML(t, empty.get())) {
        Fresh back(t);
        if (auto read = UnmarshalYAML(t, back.get(), *yaml); !read) {
          failures.push_back(name + ": YAML " + *yaml + " refused: " + read.error().Text());
        } else if (auto again = MarshalYAML(t, back.get()); !again) {
          failures.push_back(name + ": YAML " + *yaml + " reads back as a record that cannot be written: " +
                             again.error().Text());
        }
      }
    }
  }
  // The program holds the whole schema library, not a handful of records.
  EXPECT_GT(checked, 1000u);
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace tkctl::record

// Operations of the blueprint, override and task-set records beyond their generated forms:
// the greatest version of a change log, the namespaced name of a task, and the member reader
// of a patch value's oneof (its JSON form is the record's own hook, in util.cc).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "proto/types/config/config.rec.h"
#include "utils/error.h"

namespace tkctl::types::config {

// The entry of the change log with the greatest semantic version: its position (-1 when no
// entry is greater than 0.0.0) and that version's normal text ("0.0.0" then). The entries are
// visited in order; of equal versions the first wins, and a version text that does not parse
// ends the visit without an error. Fails with "there are no change logs" on an empty log.
struct MaxVersion {
  int64_t position = -1;
  std::string version;
};
utils::Result<MaxVersion> GetMaxVersion(const BlueprintChangeLog& log);

// "<namespace>/<name>" of the task's object metadata.
std::string GetNamespacedName(const TaskTemplate& task);
// The namespaced name of the task of the snapshot's task set.
std::string GetTaskName(const TaskSetSnapshot& snapshot);

// Which member of a patch value's oneof is set.
enum class PatchValueMember { kNone, kString, kFloat };
PatchValueMember GetTyped(const PatchObjectValue& v);

// The oneof's member reader as a reflective codec calls it: field `number` with wire type
// `wire` whose value starts at the front of *data (the key already read). Field 1 with wire
// type 2 and field 2 with wire type 1 set their member and consume the value; when that value
// is cut short the member is set all the same (empty text, 0) and "unexpected EOF" is
// returned. Fields 1 and 2 with another wire type fail with "proto: internal error: bad
// wiretype for oneof". Other fields are not handled: false, nothing consumed.
utils::Result<bool> ReadPatchValueMember(PatchObjectValue* v, int32_t number, int wire, std::string_view* data);

}  // namespace tkctl::types::config

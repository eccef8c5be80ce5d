// Reading and writing record JSON at depth: the checked-and-indexed document that lets the
// reader step over nested values without scanning them again, and the nesting count that
// keeps the writer within what every reader accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/runtime/record/record.h"

namespace tkctl::record::json {

// A checked JSON value and the ends of its arrays and objects, found by one scan. While a
// DocumentScope makes it active, ScanValue (and so Members and Elements) steps over the
// nested containers of any value inside it without scanning them again: reading a document
// costs its size, however deep it nests.
class Document {
 public:
  // Scans and checks one value at text[*pos] as ScanValue does (blanks before it skipped) and
  // indexes it; the text must outlive the document.
  Result<std::string_view> Scan(std::string_view text, size_t* pos);
  // The same of a whole document: its one value, with nothing but blanks after it ("invalid
  // character 'x' after top-level value").
  Result<std::string_view> ScanWhole(std::string_view text);
  // Whether p points into the scanned value.
  bool Holds(const char* p) const { return p >= begin_ && p < end_; }
  // Just past the array or object that opens at `open` (inside the value).
  const char* EndOf(const char* open) const;
  // Whether every byte of the value's strings is ASCII (so every text in it is valid UTF-8).
  bool ascii() const { return ascii_; }

 private:
  const char* base_ = nullptr;
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
  bool ascii_ = false;
  std::vector<std::pair<size_t, size_t>> containers_;  // (open, close) offsets from base_, by open
};

// Makes `doc` the active document of this thread while it lives (the previous one after).
class DocumentScope {
 public:
  explicit DocumentScope(const Document* doc);
  ~DocumentScope();
  DocumentScope(const DocumentScope&) = delete;
  DocumentScope& operator=(const DocumentScope&) = delete;

 private:
  const Document* previous_;
};

// The active document of this thread, or null.
const Document* ActiveDocument();

// Makes the next record UnmarshalJSON reads on this thread, while this lives, one item of the
// list of records that `holder`'s field under the JSON key `field` holds, for a reader that
// reads a list's items one at a time: a value of the wrong type then names that field as
// reading the holder whole does. A key that names no list of records changes nothing.
class ItemScope {
 public:
  ItemScope(const MessageTable& holder, std::string_view field);
  ~ItemScope();
  ItemScope(const ItemScope&) = delete;
  ItemScope& operator=(const ItemScope&) = delete;

 private:
  const MessageTable* previous_holder_;
  const FieldInfo* previous_field_;
};

// What reading does with a text (a string value, a map key, a member name) that is not valid
// UTF-8. The texts of a proto3 record (kCheckUtf8), which its binary reader refuses, are made
// sound where they come in: the protocol-buffers JSON mapping refuses them, the record's other
// JSON forms read each bad byte as U+FFFD, as the platform's JSON reader does. Other records
// keep the bytes as they stand.
enum class BadUtf8 : uint8_t { kKeep, kReplace, kRefuse };

// Makes `rule` this thread's rule for texts while it lives (the previous one after).
class BadUtf8Scope {
 public:
  explicit BadUtf8Scope(BadUtf8 rule);
  ~BadUtf8Scope();
  BadUtf8Scope(const BadUtf8Scope&) = delete;
  BadUtf8Scope& operator=(const BadUtf8Scope&) = delete;

 private:
  BadUtf8 previous_;
};

// Applies this thread's rule to a text read: nothing, U+FFFD for each bad byte, or the error.
Result<void> MakeSound(std::string& text);

// Bytes of JSON text the scanner has examined on this thread so far (checking, stepping over
// values and keys): what reading costs, for tests and benchmarks of the reader.
uint64_t ScannedBytes();
// Arrays and objects of records' field-keyed forms written on this thread so far (each
// OutputLevel opened): for tests of callers that must write no record's JSON form.
uint64_t WrittenLevels();

// One level of array or object nesting in the JSON being written on this thread, open while
// it lives. Past the nesting every JSON reader accepts (utils::json::kMaxNesting) it fails the
// output ("json: exceeded max depth"): what is written can always be read back, and a record
// nested without bound in code costs no unbounded recursion.
class OutputLevel {
 public:
  explicit OutputLevel(JsonOut& out);
  ~OutputLevel();
  OutputLevel(const OutputLevel&) = delete;
  OutputLevel& operator=(const OutputLevel&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace tkctl::record::json

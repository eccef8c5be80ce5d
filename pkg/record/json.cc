// JSON writer and reader of the field-keyed form: keys in declaration order under the family's
// key and emptiness rules, inline records flattened, records with their own form through
// their hooks. The reader works on raw values so that the hand-written readers (enums, ids)
// see the bytes exactly as they stand in the document.
#include "pkg/record/json.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "pkg/record/timefmt.h"
#include "utils/json/json.h"

namespace tkctl::record {

// Appends to the shared buffer directly, so a quoted text lands right after whatever Raw() or a
// hook wrote before it.
void JsonOut::Quoted(std::string_view s) { utils::json::AppendQuoted(buf_, s, true); }

// Decodes the whole raw token as one string. A token that is not in quotes, such as null or a
// number, gives an error rather than an empty text.
Result<std::string> JsonIn::Text() const { return json::Unquote(raw_); }

namespace {

// Constant-initialised, so a codec installed during static initialisation is never lost.
constinit std::atomic<const IdCodec*> g_id_codec{nullptr};

}  // namespace

// Keeps only the pointer, so the codec must outlive its last use by a reader or writer. Storing
// null puts things back to the state without a codec, in which fields flagged kIdBare fail to
// write or read.
void SetIdCodec(const IdCodec* codec) { g_id_codec.store(codec); }
const IdCodec* GetIdCodec() { return g_id_codec.load(); }

namespace json {

namespace {

// Limit on containers open at once in Scan. The test comes before the push, so 10000 nested
// containers pass and the 10001st is refused.
constexpr int kMaxDepth = 10000;

// Exactly the four whitespace characters JSON allows. std::isspace would also accept vertical tab
// and form feed, and depends on the locale.
bool IsWs(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipWs(std::string_view s, size_t* pos) {
  while (*pos < s.size() && IsWs(s[*pos])) ++*pos;
}

// The text in what carries both the character and its context, so "'x' looking for beginning of
// value" at 3 becomes "invalid character 'x' looking for beginning of value at offset 3 of JSON
// input".
Error SyntaxError(std::string_view what, size_t pos) {
  return Error(fmt::format("invalid character {} at offset {} of JSON input", what, pos));
}

// Accepts a position at or past the end, so callers can join "out of input" and "wrong character"
// in one condition and still report without reading out of bounds.
std::string Describe(std::string_view s, size_t pos) {
  if (pos >= s.size()) return "end of input";
  char c = s[pos];
  if (c == '\'') return "'\\''";
  return fmt::format("'{}'", c);
}

// Expects *pos on the opening quote and moves it just past the closing one. On failure *pos is
// left alone, so the error offset names the start of the string. Escapes are only checked here;
// Unquote decodes them later.
bool ScanString(std::string_view s, size_t* pos) {
  size_t p = *pos + 1;
  while (p < s.size()) {
    char c = s[p];
    if (c == '"') {
      *pos = p + 1;
      return true;
    }
    // Control characters must be escaped in JSON. The cast matters where char is signed: without
    // it the bytes of UTF-8 text from 0x80 up would be negative and be refused here.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c == '\\') {
      if (p + 1 >= s.size()) return false;
      char e = s[p + 1];
      if (e == 'u') {
        // The escape takes six bytes, from the backslash at p to the last hex digit at p + 5, so p
        // + 6 may equal the size but not pass it.
        if (p + 6 > s.size()) return false;
        for (int i = 2; i < 6; ++i)
          if (!std::isxdigit(static_cast<unsigned char>(s[p + i]))) return false;
        p += 6;
        continue;
      }
      if (!std::strchr("\"\\/bfnrt", e)) return false;
      p += 2;
      continue;
    }
    ++p;
  }
  return false;
}

// Takes the longest number the JSON grammar allows and moves *pos only on success. It does not
// look at what follows: for "01" it stops after the 0, and the caller then rejects the 1 as a
// stray character.
bool ScanNumber(std::string_view s, size_t* pos) {
  size_t p = *pos;
  if (p < s.size() && s[p] == '-') ++p;
  if (p >= s.size()) return false;
  if (s[p] == '0') {
    ++p;
  } else if (s[p] >= '1' && s[p] <= '9') {
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
  } else {
    return false;
  }
  if (p < s.size() && s[p] == '.') {
    ++p;
    // Remembers where the fraction begins so that an empty one is noticed: "1." leaves p equal to
    // start and fails. The exponent below is held to the same rule.
    size_t start = p;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
    if (p == start) return false;
  }
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    size_t start = p;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
    if (p == start) return false;
  }
  *pos = p;
  return true;
}

// Iterative scan of one value (containers tracked on an explicit stack).
Result<void> Scan(std::string_view s, size_t* pos) {
  std::string stack;  // '{' or '['
  // kValue expects a value, kAfterValue a comma or the closing bracket. Object keys have no state
  // of their own: a key and its colon are consumed together with the '{' or ',' before them, so
  // kValue serves arrays and objects alike.
  enum State { kValue, kAfterValue } state = kValue;
  for (;;) {
    SkipWs(s, pos);
    if (state == kValue) {
      if (*pos >= s.size()) return std::unexpected(Error("unexpected end of JSON input"));
      char c = s[*pos];
      if (c == '{' || c == '[') {
        // The stack lives in a string on the heap and not in call frames, so deep input costs one
        // byte per level here.
        if (stack.size() >= kMaxDepth) return utils::Fail("exceeded max depth of JSON input");
        stack += c;
        ++*pos;
        SkipWs(s, pos);
        // An empty container has to be caught here, because kValue would refuse the closing
        // bracket as a value. That same refusal is what rejects a trailing comma: in "[1,]" the
        // comma leads back to kValue, which then meets ']'.
        if (*pos < s.size() && s[*pos] == (c == '{' ? '}' : ']')) {
          stack.pop_back();
          ++*pos;
          state = kAfterValue;
          // An empty stack means the outermost value has just ended. Returning at once leaves *pos
          // directly behind it, so ScanValue can cut the token without trailing whitespace.
          if (stack.empty()) return {};
          continue;
        }
        if (c == '{') {
          if (*pos >= s.size() || s[*pos] != '"') return std::unexpected(SyntaxError(Describe(s, *pos) + " looking for beginning of object key string", *pos));
          if (!ScanString(s, pos)) return std::unexpected(SyntaxError("in string literal", *pos));
          SkipWs(s, pos);
          if (*pos >= s.size() || s[*pos] != ':') return std::unexpected(SyntaxError(Describe(s, *pos) + " after object key", *pos));
          ++*pos;
        }
        continue;
      }
      if (c == '"') {
        if (!ScanString(s, pos)) return std::unexpected(SyntaxError("in string literal", *pos));
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        if (!ScanNumber(s, pos)) return std::unexpected(SyntaxError("in numeric literal", *pos));
      } else if (s.substr(*pos, 4) == "true" || s.substr(*pos, 4) == "null") {
        *pos += 4;
      } else if (s.substr(*pos, 5) == "false") {
        *pos += 5;
      } else {
        return std::unexpected(SyntaxError(Describe(s, *pos) + " looking for beginning of value", *pos));
      }
      // The scalar branches meet here. A literal followed by other characters, such as "truex",
      // has consumed only its own letters; inside a container the x then fails as the character
      // after a value.
      state = kAfterValue;
      if (stack.empty()) return {};
      continue;
    }
    // After a value inside a container.
    if (*pos >= s.size()) return std::unexpected(Error("unexpected end of JSON input"));
    char c = s[*pos];
    // The stack cannot be empty here: the paths that set kAfterValue return first when no
    // container is open, and so does the closing bracket below.
    char open = stack.back();
    if (c == ',') {
      ++*pos;
      if (open == '{') {
        SkipWs(s, pos);
        if (*pos >= s.size() || s[*pos] != '"') return std::unexpected(SyntaxError(Describe(s, *pos) + " looking for beginning of object key string", *pos));
        if (!ScanString(s, pos)) return std::unexpected(SyntaxError("in string literal", *pos));
        SkipWs(s, pos);
        if (*pos >= s.size() || s[*pos] != ':') return std::unexpected(SyntaxError(Describe(s, *pos) + " after object key", *pos));
        ++*pos;
      }
      // The state goes back to kValue with the next key and colon already read for an object, or
      // with just the comma read for an array.
      state = kValue;
      continue;
    }
    if (c == (open == '{' ? '}' : ']')) {
      ++*pos;
      stack.pop_back();
      if (stack.empty()) return {};
      continue;
    }
    return std::unexpected(SyntaxError(Describe(s, *pos) + (open == '{' ? " after object key:value pair" : " after array element"), *pos));
  }
}

// Encodes one code point in one to four bytes. It does not check for surrogates or values above
// 0x10ffff; Unquote replaces lone surrogates beforehand, and a surrogate pair cannot exceed
// 0x10ffff.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 0x20ac gives 0xe0 | 2, 0x80 | 0x02 and 0x80 | 0x2c, that
    // is e2 82 ac.
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// Relies on ScanString having checked the four digits: a character that is neither a decimal digit
// nor a lowercase hex digit is computed as an uppercase one, with no error.
uint32_t Hex4(std::string_view s) {
  uint32_t v = 0;
  for (char c : s.substr(0, 4)) {
    v <<= 4;
    if (c >= '0' && c <= '9') v |= c - '0';
    else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
    else v |= c - 'A' + 10;
  }
  return v;
}

}  // namespace

// Returns a view into text, without a copy, so text must outlive the result. Leading whitespace is
// left out and *pos ends just past the value: from " 12, 3" at 0 the result is "12" and *pos is 3.
Result<std::string_view> ScanValue(std::string_view text, size_t* pos) {
  SkipWs(text, pos);
  size_t start = *pos;
  if (auto r = Scan(text, pos); !r) return std::unexpected(r.error());
  return text.substr(start, *pos - start);
}

// Turns a scanned string token, quotes included, into its text. Only the quotes are checked here;
// the escapes are taken to be well formed, as ScanString leaves them. Plain bytes are copied as
// they are, with no check that they are valid UTF-8.
Result<std::string> Unquote(std::string_view raw) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return utils::Fail("not a JSON string");
  std::string out;
  // Decoding does not lengthen the text: a six-byte escape becomes at most three bytes, and a
  // twelve-byte surrogate pair becomes four.
  out.reserve(raw.size() - 2);
  for (size_t i = 1; i + 1 < raw.size(); ++i) {
    char c = raw[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    char e = raw[++i];
    switch (e) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        // At this point i stands on the 'u'. Adding four moves it to the last hex digit, and the
        // loop's own increment then steps past the escape.
        uint32_t cp = Hex4(raw.substr(i + 1));
        i += 4;
        if (cp >= 0xd800 && cp < 0xdc00) {
          // A high surrogate means something only with a low one right behind it. The second
          // escape would fill i + 1 to i + 6, so that last index has to lie inside the token
          // before its digits are read.
          if (i + 6 < raw.size() && raw[i + 1] == '\\' && raw[i + 2] == 'u') {
            uint32_t lo = Hex4(raw.substr(i + 3));
            if (lo >= 0xdc00 && lo < 0xe000) {
              // Each half carries ten bits: for d83d and de00 this is 0x10000 + (0x3d << 10) +
              // 0x200 = 0x1f600.
              cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
              i += 6;
            } else {
              // Only the first escape is replaced by U+FFFD. Since i is not moved, the second one
              // is decoded on its own in the next round, so a normal character after a lone
              // surrogate survives.
              cp = 0xfffd;
            }
          } else {
            cp = 0xfffd;
          }
        } else if (cp >= 0xdc00 && cp < 0xe000) {
          cp = 0xfffd;
        }
        AppendUtf8(out, cp);
        break;
      }
      // The quote, the backslash and the slash stand for themselves.
      default: out += e; break;
    }
  }
  return out;
}

// Splits an object token into decoded keys and raw values, the values being views into raw.
// Duplicate keys are all kept, in document order. The structure is taken as already scanned:
// commas are simply skipped, and the byte after a key is assumed to be the colon.
Result<std::vector<std::pair<std::string, std::string_view>>> Members(std::string_view raw) {
  std::vector<std::pair<std::string, std::string_view>> out;
  // Starts behind the opening brace, which the caller has checked.
  size_t pos = 1;
  for (;;) {
    SkipWs(raw, &pos);
    if (pos >= raw.size() || raw[pos] == '}') break;
    if (raw[pos] == ',') {
      ++pos;
      continue;
    }
    size_t start = pos;
    ScanString(raw, &pos);
    auto key = Unquote(raw.substr(start, pos - start));
    if (!key) return std::unexpected(key.error());
    SkipWs(raw, &pos);
    ++pos;  // ':'
    auto value = ScanValue(raw, &pos);
    if (!value) return std::unexpected(value.error());
    out.emplace_back(std::move(*key), *value);
  }
  return out;
}

// Splits an array token into raw views of its direct elements; a nested container comes back
// whole, so "[1,[2,3]]" gives "1" and "[2,3]". The caller has checked the opening bracket and
// keeps raw alive.
Result<std::vector<std::string_view>> Elements(std::string_view raw) {
  std::vector<std::string_view> out;
  size_t pos = 1;
  for (;;) {
    SkipWs(raw, &pos);
    if (pos >= raw.size() || raw[pos] == ']') break;
    if (raw[pos] == ',') {
      ++pos;
      continue;
    }
    auto value = ScanValue(raw, &pos);
    if (!value) return std::unexpected(value.error());
    out.push_back(*value);
  }
  return out;
}

// Standard alphabet with '=' padding, so the output length is a multiple of four; empty input
// gives an empty text.
std::string Base64(std::string_view in) {
  static const char* kAlpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of three bytes: four input bytes give (4 + 2) / 3 * 4 = 8
  // characters.
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    // No mask is needed for the first character: v holds 24 bits, so shifting by 18 leaves six.
    out += kAlpha[v >> 18];
    out += kAlpha[(v >> 12) & 63];
    out += kAlpha[(v >> 6) & 63];
    out += kAlpha[v & 63];
  }
  if (i + 1 == in.size()) {
    uint32_t v = uint8_t(in[i]) << 16;
    out += kAlpha[v >> 18];
    out += kAlpha[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    // Two bytes left over give three characters and one '='. For "Ma", v is 0x4d6100, whose groups
    // 19, 22 and 4 give "TWE=".
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
    out += kAlpha[v >> 18];
    out += kAlpha[(v >> 12) & 63];
    out += kAlpha[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Compares byte by byte through tolower, so in the default "C" locale only ASCII letters fold and
// other UTF-8 letters must match exactly.
bool EqualFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Names the type for error messages from the first byte alone, which is enough for a token that
// has been scanned. Anything not listed, an empty token included, is called a number.
const char* TypeOf(std::string_view raw) {
  switch (raw.empty() ? ' ' : raw[0]) {
    case '"': return "string";
    case '{': return "object";
    case '[': return "array";
    case 't': case 'f': return "bool";
    case 'n': return "null";
    default: return "number";
  }
}

// Accepts line breaks inside the text and drops them first, so the offsets in the error messages
// count the cleaned text. The padding is required: a length that is not a multiple of four is
// refused. Empty text decodes to empty bytes.
Result<std::string> Unbase64(std::string_view text) {
  std::string clean;
  for (char c : text)
    if (c != '\r' && c != '\n') clean += c;
  if (clean.size() % 4 != 0) return utils::Failf("illegal base64 data at input byte {}", clean.size());
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  size_t pad = 0;
  for (size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=' && i + 2 >= clean.size()) {
      ++pad;
      continue;
    } else return utils::Failf("illegal base64 data at input byte {}", i);
    // '=' is accepted only in the last two places, and nothing else may follow it: "AB=C" fails at
    // byte 3, while "A===" already fails at byte 1.
    if (pad) return utils::Failf("illegal base64 data at input byte {}", i);
    // Old bits simply shift out of the top of acc. That does no harm, because only the lowest bits
    // + 8 of them are read below.
    acc = (acc << 6) | v;
    bits += 6;
    // Within a group of four characters bits goes 6, 12 to 4, 10 to 2, 8 to 0, so three bytes come
    // out. With padding, the 4 or 2 bits left at the end are dropped unchecked.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

}  // namespace json

// ----- writer --------------------------------------------------------------------------------

namespace {

// Decides whether a member without kJsonAlways is left out. Signed and unsigned kinds of one width
// share a case since only zero matters. Negative zero counts as empty and NaN does not. Times and
// records give false here because WriteField deals with them before asking.
bool IsEmptyScalar(Kind k, const void* v) {
  switch (k) {
    case Kind::kBool: return !*static_cast<const bool*>(v);
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: case Kind::kEnum:
    case Kind::kUint32: case Kind::kFixed32:
      return *static_cast<const uint32_t*>(v) == 0;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
      return *static_cast<const uint64_t*>(v) == 0;
    case Kind::kFloat: return *static_cast<const float*>(v) == 0;
    case Kind::kDouble: return *static_cast<const double*>(v) == 0;
    case Kind::kString: case Kind::kBytes: return static_cast<const std::string*>(v)->empty();
    default: return false;
  }
}

// Gives a pointer into the optional itself, or null when it is absent; the pointer is good only
// while the member is not changed.
template <class T>
const void* OptValue(const void* slot) {
  auto& o = *static_cast<const std::optional<T>*>(slot);
  return o ? &*o : nullptr;
}

// Returns an untyped pointer to the held value, which WriteValue reads back by kind. Optional
// records do not come through here: their slot holds a plain pointer, which the caller reads
// itself.
const void* OptionalScalar(Kind k, const void* slot) {
  switch (k) {
    case Kind::kBool: return OptValue<bool>(slot);
    case Kind::kString: case Kind::kBytes: return OptValue<std::string>(slot);
    case Kind::kFloat: return OptValue<float>(slot);
    case Kind::kDouble: return OptValue<double>(slot);
    case Kind::kTime: return OptValue<Time>(slot);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
      return OptValue<int64_t>(slot);
    default: return OptValue<int32_t>(slot);
  }
}

// The element type is known only through the kind, so each kind names its vector type. Record
// lists go through the table's ops, because their element type is not known here.
size_t ListSize(const FieldInfo& f, const void* slot) {
  switch (f.kind) {
    case Kind::kMessage: return f.message->ops->list_size(slot);
    case Kind::kTime: return static_cast<const std::vector<Time>*>(slot)->size();
    case Kind::kBool: return static_cast<const std::vector<bool>*>(slot)->size();
    case Kind::kString: case Kind::kBytes: return static_cast<const std::vector<std::string>*>(slot)->size();
    case Kind::kFloat: return static_cast<const std::vector<float>*>(slot)->size();
    case Kind::kDouble: return static_cast<const std::vector<double>*>(slot)->size();
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
      return static_cast<const std::vector<int64_t>*>(slot)->size();
    default: return static_cast<const std::vector<int32_t>*>(slot)->size();
  }
}

bool WriteValue(JsonOut& out, const FieldInfo& f, Kind k, const void* v);

// With kK8sTime a zero time becomes null and others go through the seconds format. Without the
// flag a zero time gets no special treatment. A time that cannot be formatted fails the whole
// write.
bool WriteTime(JsonOut& out, const FieldInfo& f, const Time& t) {
  if ((f.flags & kK8sTime) && t.IsZero()) {
    out.Raw("null");
    return true;
  }
  auto text = (f.flags & kK8sTime) ? FormatRFC3339Seconds(t) : FormatRFC3339(t);
  if (!text) return out.Fail(text.error());
  out.Raw("\"");
  out.Raw(*text);
  out.Raw("\"");
  return true;
}

// Gives a bare number if the table asks for it, otherwise a quoted text: the name from the table,
// or the decimal number when the field has no table.
bool WriteEnum(JsonOut& out, const FieldInfo& f, int32_t v) {
  const EnumTable* e = f.enumeration;
  if (e && (e->flags & kEnumJsonNumber)) {
    out.Raw(std::to_string(v));
    return true;
  }
  // The quoted name, or the quoted decimal number; nothing escaped.
  out.Raw("\"");
  out.Raw(e ? EnumString(*e, v) : std::to_string(v));
  out.Raw("\"");
  return true;
}

// Writes one value without key or comma. The pointer v is to the value itself, so callers unwrap
// optionals and map pointers first. False means that out already holds the error, and that the
// buffer may end in the middle of a value.
bool WriteValue(JsonOut& out, const FieldInfo& f, Kind k, const void* v) {
  std::string& b = out.buf();
  switch (k) {
    case Kind::kBool: b += *static_cast<const bool*>(v) ? "true" : "false"; return true;
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32:
      b += std::to_string(*static_cast<const int32_t*>(v)); return true;
    case Kind::kUint32: case Kind::kFixed32: b += std::to_string(*static_cast<const uint32_t*>(v)); return true;
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: {
      int64_t n = *static_cast<const int64_t*>(v);
      if (f.flags & kIdBare) {
        const IdCodec* codec = GetIdCodec();
        // Without a codec the write fails rather than falling back to the plain number, which the
        // reader of such a field would not accept.
        if (!codec) return out.Fail(Error("no hash-id codec installed"));
        auto text = codec->encode(n);
        if (!text) return out.Fail(text.error());
        b += '"';
        b += *text;
        b += '"';
        return true;
      }
      b += std::to_string(n);
      return true;
    }
    case Kind::kUint64: case Kind::kFixed64: b += std::to_string(*static_cast<const uint64_t*>(v)); return true;
    case Kind::kFloat: {
      float x = *static_cast<const float*>(v);
      // JSON has no notation for NaN or infinity, so one such value fails the whole record.
      if (std::isnan(x) || std::isinf(x))
        return out.Fail(Error(fmt::format("json: unsupported value: {}", utils::json::FormatFloat32(x))));
      utils::json::AppendFloat32(b, x);
      return true;
    }
    case Kind::kDouble: {
      double x = *static_cast<const double*>(v);
      if (std::isnan(x) || std::isinf(x))
        return out.Fail(Error(fmt::format("json: unsupported value: {}", utils::json::FormatFloat64(x))));
      utils::json::AppendFloat64(b, x);
      return true;
    }
    case Kind::kEnum: return WriteEnum(out, f, *static_cast<const int32_t*>(v));
    case Kind::kString: {
      const auto& s = *static_cast<const std::string*>(v);
      if (f.flags & kIdV2) {  // the text as stored, unchecked and unescaped
        b += '"';
        b += s;
        b += '"';
        return true;
      }
      out.Quoted(s);
      return true;
    }
    case Kind::kBytes: {
      const auto& s = *static_cast<const std::string*>(v);
      // The bytes are already JSON and are copied unchecked, so whoever fills the field must keep
      // them valid. Empty bytes would leave a key without a value, hence null.
      if (f.flags & kRawJson) {
        b += s.empty() ? "null" : s;
        return true;
      }
      b += '"';
      b += json::Base64(s);
      b += '"';
      return true;
    }
    case Kind::kTime: return WriteTime(out, f, *static_cast<const Time*>(v));
    case Kind::kMessage: return json::WriteRecord(out, *f.message, v);
  }
  return true;
}

template <class T>
bool WriteArray(JsonOut& out, const FieldInfo& f, const void* slot) {
  out.Raw("[");
  bool first = true;
  // For std::vector<bool> the elements are proxies; binding to const bool& makes a real temporary
  // that lasts for this round, so &v is a usable pointer to a bool.
  for (const T& v : *static_cast<const std::vector<T>*>(slot)) {
    if (!first) out.Raw(",");
    first = false;
    if (!WriteValue(out, f, f.kind, &v)) return false;
  }
  out.Raw("]");
  return true;
}

bool WriteList(JsonOut& out, const FieldInfo& f, const void* slot) {
  switch (f.kind) {
    case Kind::kMessage: {
      out.Raw("[");
      size_t n = f.message->ops->list_size(slot);
      for (size_t i = 0; i < n; ++i) {
        if (i) out.Raw(",");
        // The const_cast is only there because list_at takes a mutable pointer; the element is
        // just read.
        if (!json::WriteRecord(out, *f.message, f.message->ops->list_at(const_cast<void*>(slot), i))) return false;
      }
      out.Raw("]");
      return true;
    }
    case Kind::kTime: return WriteArray<Time>(out, f, slot);
    case Kind::kBool: return WriteArray<bool>(out, f, slot);
    case Kind::kString: case Kind::kBytes: return WriteArray<std::string>(out, f, slot);
    case Kind::kFloat: return WriteArray<float>(out, f, slot);
    case Kind::kDouble: return WriteArray<double>(out, f, slot);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return WriteArray<int64_t>(out, f, slot);
    case Kind::kUint64: case Kind::kFixed64: return WriteArray<uint64_t>(out, f, slot);
    case Kind::kUint32: case Kind::kFixed32: return WriteArray<uint32_t>(out, f, slot);
    default: return WriteArray<int32_t>(out, f, slot);
  }
}

// Map keys as JSON object keys: texts as they are, numbers in decimal; sorted as texts.
std::string MapKeyText(Kind k, const void* key) {
  switch (k) {
    case Kind::kString: return *static_cast<const std::string*>(key);
    case Kind::kBool: return *static_cast<const bool*>(key) ? "true" : "false";
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return std::to_string(*static_cast<const int32_t*>(key));
    case Kind::kUint32: case Kind::kFixed32: return std::to_string(*static_cast<const uint32_t*>(key));
    case Kind::kUint64: case Kind::kFixed64: return std::to_string(*static_cast<const uint64_t*>(key));
    default: return std::to_string(*static_cast<const int64_t*>(key));
  }
}

// One map entry prepared for writing. The key is an owned text, but the value points into the map,
// so it must stay valid after each() has returned and until WriteMap is done.
struct MapEntryRef {
  std::string key;
  const void* value;
};

bool WriteMap(JsonOut& out, const FieldInfo& f, const void* slot) {
  std::vector<MapEntryRef> entries;
  // The message of a map field describes its entry: field 0 is the key and field 1 the value.
  const FieldInfo& kf = f.message->fields[0];
  const FieldInfo& vf = f.message->fields[1];
  struct Ctx {
    std::vector<MapEntryRef>* entries;
    Kind kind;
  } ctx{&entries, kf.kind};
  // The callback is a plain function with a context pointer, so the lambda cannot capture; what it
  // needs travels in ctx.
  f.map->each(slot, &ctx, [](void* c, const void* k, const void* v) {
    auto* x = static_cast<Ctx*>(c);
    x->entries->push_back({MapKeyText(x->kind, k), v});
  });
  // Other keys come in the order of their own type and have to be sorted again as texts, where
  // "10" stands before "2". String keys keep the order in which each() yields them.
  if (kf.kind != Kind::kString)
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  out.Raw("{");
  bool first = true;
  for (const auto& e : entries) {
    if (!first) out.Raw(",");
    first = false;
    out.Quoted(e.key);
    out.Raw(":");
    if (vf.kind == Kind::kMessage) {
      // A record value is held as a pointer and may be null, which is written as null; ReadMap in
      // turn creates no record for a null value.
      const void* rec = *static_cast<void* const*>(e.value);
      if (!rec) out.Raw("null");
      else if (!json::WriteRecord(out, *vf.message, rec)) return false;
    } else if (!WriteValue(out, vf, vf.kind, e.value)) {
      return false;
    }
  }
  out.Raw("}");
  return true;
}

// Only a record whose hooks offer is_empty can be left out as empty. A plain record is written as
// {} even when none of its members is.
bool RecordIsEmpty(const MessageTable& t, const void* msg) {
  if (t.json_hooks && t.json_hooks->is_empty) return t.json_hooks->is_empty(msg);
  return false;
}

bool WriteMembers(JsonOut& out, const MessageTable& t, const void* msg, bool* first);

// Writes one member with its key, or nothing if the emptiness rules drop it; both return true, and
// false means an error. The flag behind first belongs to the enclosing object and decides whether
// a comma is due.
bool WriteField(JsonOut& out, const FieldInfo& f, const void* msg, bool* first) {
  if (f.flags & kJsonNever) return true;
  const void* slot = static_cast<const char*>(msg) + f.offset;
  // The inline record's members go straight into the outer object, so they share its first flag. A
  // record with hooks writes itself and cannot be flattened; it takes the normal path with a key.
  // An absent optional inline record adds nothing.
  if ((f.flags & kJsonInline) && f.kind == Kind::kMessage && !f.message->json_hooks) {
    if (f.card == Card::kScalar) return WriteMembers(out, *f.message, slot, first);
    if (f.card == Card::kOptional) {
      const void* rec = *static_cast<void* const*>(slot);
      return rec ? WriteMembers(out, *f.message, rec, first) : true;
    }
  }
  bool always = (f.flags & kJsonAlways) != 0;
  // Called only once it is certain that the member will be written. Calling it sooner would leave
  // a key without a value, or a stray comma, when the member is dropped.
  auto key = [&] {
    if (!*first) out.Raw(",");
    *first = false;
    out.Quoted(f.json);
    out.Raw(":");
  };
  switch (f.card) {
    case Card::kScalar:
      if (f.kind == Kind::kMessage) {
        if (!always && RecordIsEmpty(*f.message, slot)) return true;
        key();
        return json::WriteRecord(out, *f.message, slot);
      }
      // A time that is not optional is written even when it is zero and kJsonAlways is not set.
      if (f.kind == Kind::kTime) {
        key();
        return WriteTime(out, f, *static_cast<const Time*>(slot));
      }
      if (!always && IsEmptyScalar(f.kind, slot)) return true;
      key();
      // Empty bytes get this far only with kJsonAlways, as the test above has dropped them
      // otherwise. The presence mark then tells "present and empty" from "absent"; the lists and
      // maps below do the same.
      if (f.presence && static_cast<const std::string*>(slot)->empty()) {  // bytes
        out.Raw(PresentEmpty(msg, f) ? "\"\"" : "null");
        return true;
      }
      return WriteValue(out, f, f.kind, slot);
    case Card::kOptional: {
      // An optional record's slot holds a pointer to it, while the other kinds hold a
      // std::optional; both come down to null for absent.
      const void* v = f.kind == Kind::kMessage ? *static_cast<void* const*>(slot) : OptionalScalar(f.kind, slot);
      if (!v) {
        if (!always) return true;
        key();
        out.Raw("null");
        return true;
      }
      // A record that is present can still be dropped when its own hook calls it empty.
      if (f.kind == Kind::kMessage && !always && RecordIsEmpty(*f.message, v)) return true;
      key();
      return WriteValue(out, f, f.kind, v);
    }
    case Card::kRepeated:
      if (ListSize(f, slot) == 0) {
        if (!always) return true;
        key();
        out.Raw(PresentEmpty(msg, f) ? "[]" : "null");
        return true;
      }
      key();
      return WriteList(out, f, slot);
    case Card::kMap:
      if (f.map->size(slot) == 0) {
        if (!always) return true;
        key();
        out.Raw(PresentEmpty(msg, f) ? "{}" : "null");
        return true;
      }
      key();
      return WriteMap(out, f, slot);
  }
  return true;
}

bool WriteMembers(JsonOut& out, const MessageTable& t, const void* msg, bool* first) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    // json_order, where a table has one, must hold field_count indexes into fields. Without it the
    // members are written in table order.
    const FieldInfo& f = t.fields[t.json_order ? t.json_order[i] : i];
    if (!WriteField(out, f, msg, first)) return false;
  }
  return true;
}

}  // namespace

// Writes a list or map value alone, without key. An empty one becomes [] or {} and not null, since
// the presence mark is not consulted here.
bool json::WriteCollection(JsonOut& out, const FieldInfo& f, const void* slot) {
  if (f.card == Card::kMap) return f.map->size(slot) ? WriteMap(out, f, slot) : (out.Raw("{}"), true);
  return ListSize(f, slot) ? WriteList(out, f, slot) : (out.Raw("[]"), true);
}

// Hooks replace the whole form, braces included, so a record with hooks need not be a JSON object.
bool json::WriteRecord(JsonOut& out, const MessageTable& t, const void* msg) {
  if (t.json_hooks) return t.json_hooks->write(msg, out);
  out.Raw("{");
  bool first = true;
  if (!WriteMembers(out, t, msg, &first)) return false;
  out.Raw("}");
  return true;
}

// A null record gives the text null. On failure the partly written buffer is dropped. Reading the
// error without a test relies on whatever returned false, hooks included, having set it through
// Fail.
Result<std::string> MarshalJSON(const MessageTable& t, const void* msg) {
  JsonOut out;
  if (!msg) return std::string("null");
  if (!json::WriteRecord(out, t, msg)) return std::unexpected(*out.error());
  return std::move(out.buf());
}

// ----- reader --------------------------------------------------------------------------------

namespace {

// A key of the flattened object and the path of fields that leads to it.
struct KeyPath {
  // The key is stored as the tables spell it. The last entry of path is the field itself and those
  // before it are the inline records to pass through, so a direct member has a path of length one.
  std::string key;
  std::vector<const FieldInfo*> path;
};

void CollectKeys(const MessageTable& t, std::vector<const FieldInfo*>& prefix, std::vector<KeyPath>& out,
                 int depth) {
  // An inline record can contain itself through an optional pointer, and this limit is what ends
  // the recursion. Keys nested deeper are not collected and are then ignored by the reader.
  if (depth > 16) return;
  // Own keys first; inline records' keys after (shallower keys win).
  std::vector<const FieldInfo*> inlines;
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields[t.json_order ? t.json_order[i] : i];
    if (f.flags & kJsonNever) continue;
    // The same test as in WriteField plus the two excluded cards, so the reader looks for
    // flattened keys exactly where the writer puts them.
    if ((f.flags & kJsonInline) && f.kind == Kind::kMessage && !f.message->json_hooks &&
        f.card != Card::kRepeated && f.card != Card::kMap) {
      inlines.push_back(&f);
      continue;
    }
    // The first field collected under a key keeps it; a later one with the same name in an inline
    // record cannot be reached from JSON.
    bool taken = false;
    for (const auto& kp : out)
      if (kp.key == f.json) taken = true;
    if (taken) continue;
    prefix.push_back(&f);
    out.push_back({f.json, prefix});
    prefix.pop_back();
  }
  for (const FieldInfo* f : inlines) {
    // prefix is shared through the whole recursion, so each push is matched by a pop; out keeps
    // its own copies of the paths.
    prefix.push_back(f);
    CollectKeys(*f->message, prefix, out, depth + 1);
    prefix.pop_back();
  }
}

// Builds the key list once per table and keeps it for the life of the process, keyed by the
// table's address, so tables must not go away or change. The reference stays valid after the lock
// is released, because nodes of a std::map do not move on insertion and nothing is erased. The map
// is not destroyed at exit, so late readers can still use it.
const std::vector<KeyPath>& KeysOf(const MessageTable& t) {
  static std::mutex mu;
  static auto* cache = new std::map<const MessageTable*, std::vector<KeyPath>>();
  std::lock_guard<std::mutex> lock(mu);
  auto it = cache->find(&t);
  if (it != cache->end()) return it->second;
  std::vector<KeyPath> keys;
  std::vector<const FieldInfo*> prefix;
  CollectKeys(t, prefix, keys, 0);
  return (*cache)[&t] = std::move(keys);
}


// Go type names, used only in the wording of type errors. Enums are reported as int32, and records
// under the error name of their table.
const char* TypeText(const FieldInfo& f, Kind k) {
  switch (k) {
    case Kind::kBool: return "bool";
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return "int32";
    case Kind::kUint32: case Kind::kFixed32: return "uint32";
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return "int64";
    case Kind::kUint64: case Kind::kFixed64: return "uint64";
    case Kind::kFloat: return "float32";
    case Kind::kDouble: return "float64";
    case Kind::kEnum: return "int32";
    case Kind::kString: return "string";
    case Kind::kBytes: return "[]uint8";
    case Kind::kTime: return "time.Time";
    case Kind::kMessage: return f.message ? f.message->error_name : "struct";
  }
  return "value";
}


// What the value readers need beside the field. The record is the one that directly holds the
// field, which for a flattened key is the inline record, because its name goes into errors and its
// flags decide on coercion.
struct ReadCtx {
  const MessageTable* record;
  const JsonReadOptions* options;
  // Bools and numbers are read as text (and 1.0 as whole) in this record's fields.
  bool Coerce() const { return options->scalars_to_text && (record->flags & kHubJson); }
};

const JsonReadOptions kNoOptions;

// True for bools and numbers only. Null is left out, and so are strings and containers, which are
// not turned into text.
bool IsScalarToken(std::string_view raw) {
  return raw == "true" || raw == "false" || (!raw.empty() && (raw[0] == '-' || (raw[0] >= '0' && raw[0] <= '9')));
}

// The text of a bool or number read for a text field: integers as written, other numbers in
// the shortest form of their float32 value.
std::string ScalarText(std::string_view raw) {
  if (raw == "true" || raw == "false") return std::string(raw);
  // Without a point or exponent the digits are kept as written, so a long integer does not lose
  // precision by passing through a float.
  if (raw.find_first_of(".eE") == std::string_view::npos) return std::string(raw);
  double d = 0;
  std::from_chars(raw.data(), raw.data() + raw.size(), d);
  return utils::json::FormatFloat32(static_cast<float>(d));
}

// "12.000" -> "12": a number written with a zero fraction, as an integer token.
std::optional<std::string_view> WholeToken(std::string_view raw) {
  // Only a fraction made of zeros counts. "12.5" gives nothing, and so does "1.0e3", where the e
  // stops it; ParseInt then fails on the original token.
  size_t dot = raw.find('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  for (size_t i = dot + 1; i < raw.size(); ++i)
    if (raw[i] != '0') return std::nullopt;
  return raw.substr(0, dot);
}

// Numbers are quoted in the message since their value may be the reason, for example when out of
// range; other tokens are named by type alone.
Error TypeError(const ReadCtx& ctx, const FieldInfo& f, Kind k, std::string_view raw) {
  std::string what = json::TypeOf(raw);
  if (what == "number") what = "number " + std::string(raw);
  return Error(fmt::format("json: cannot unmarshal {} into Go struct field {}.{} of type {}", what,
                           ctx.record->error_name, f.json, TypeText(f, k)));
}

// Parses the whole token or fails, and writes to v only on success. from_chars reports overflow
// itself, so 4294967296 fails for uint32, and a minus sign fails for unsigned types. "1.5" stops
// at the point, which the end test catches.
template <class T>
Result<void> ParseInt(const ReadCtx& ctx, const FieldInfo& f, Kind k, std::string_view raw, void* v) {
  T out{};
  std::string_view digits = raw;
  if (ctx.Coerce())
    if (auto whole = WholeToken(raw)) digits = *whole;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  if (ec != std::errc() || p != digits.data() + digits.size()) return std::unexpected(TypeError(ctx, f, k, raw));
  *static_cast<T*>(v) = out;
  return {};
}

Result<void> ReadValue(const ReadCtx& ctx, const FieldInfo& f, Kind k, std::string_view raw, void* v);

// A table with its own json_read gets the raw token, null included, and decides alone. Tables
// flagged kEnumJsonNumber take a bare number and keep the old value on null. The rest are looked
// up by name.
Result<void> ReadEnum(const ReadCtx& ctx, const FieldInfo& f, std::string_view raw, void* v) {
  const EnumTable* e = f.enumeration;
  if (e && e->json_read) {
    std::string error;
    if (!e->json_read(static_cast<int32_t*>(v), raw, &error)) return utils::Fail(error);
    return {};
  }
  if (e && (e->flags & kEnumJsonNumber)) {
    if (raw == "null") return {};
    return ParseInt<int32_t>(ctx, f, Kind::kEnum, raw, v);
  }
  // Drop the first and the last byte as they stand (no unescaping) and look the rest up.
  std::string_view name = raw.size() >= 2 ? raw.substr(1, raw.size() - 2) : std::string_view();
  // An unknown name becomes 0 unless kEnumUnknownError asks for an error; without a table there is
  // nothing to look up and the result is 0.
  std::optional<int32_t> n = e ? EnumNumber(*e, name) : std::nullopt;
  if (!n && e && (e->flags & kEnumUnknownError))
    return utils::Failf("invalid enum string - {}", name);
  *static_cast<int32_t*>(v) = n.value_or(0);
  return {};
}

// Reads one raw token into a value that already exists. Enums and ids come before the null test
// because they work on the raw bytes themselves. The token must not be empty: several cases look
// at raw[0] without a check, which holds for tokens cut by ScanValue.
Result<void> ReadValue(const ReadCtx& ctx, const FieldInfo& f, Kind k, std::string_view raw, void* v) {
  if (k == Kind::kEnum) return ReadEnum(ctx, f, raw, v);
  if (k == Kind::kString && (f.flags & kIdV2)) {
    // At most two bytes: the default id text; otherwise the bytes between the first and the
    // last, taken as they are.
    auto& s = *static_cast<std::string*>(v);
    // The empty string is just its two quotes and so takes the default text, or empty text without
    // a codec. Longer tokens are not unescaped, which matches the writer putting the stored text
    // out unescaped.
    if (raw.size() <= 2) {
      const IdCodec* codec = GetIdCodec();
      s = codec ? codec->default_text : std::string();
    } else {
      s.assign(raw.substr(1, raw.size() - 2));
    }
    return {};
  }
  if ((k == Kind::kInt64 || k == Kind::kSint64 || k == Kind::kSfixed64) && (f.flags & kIdBare)) {
    // Two quotes alone are two bytes, so three is the least that leaves something to decode.
    if (raw.size() < 3) return utils::Fail("empty TovikID");
    const IdCodec* codec = GetIdCodec();
    if (!codec) return utils::Fail("no hash-id codec installed");
    auto n = codec->decode(raw.substr(1, raw.size() - 2));
    if (!n) return std::unexpected(n.error());
    *static_cast<int64_t*>(v) = *n;
    return {};
  }
  if (raw == "null") {
    // Hooks are handed null too, since null may mean something to a record with its own form. For
    // the other kinds null changes nothing; this also comes before the kRawJson case, so null is
    // not stored there as text.
    if (k == Kind::kMessage && f.message->json_hooks) {
      JsonIn in(raw);
      if (!f.message->json_hooks->read(v, in)) return std::unexpected(*in.error());
    }
    return {};  // a scalar, inline record or inline time keeps its value
  }
  switch (k) {
    case Kind::kBool:
      if (raw == "true") *static_cast<bool*>(v) = true;
      else if (raw == "false") *static_cast<bool*>(v) = false;
      else return std::unexpected(TypeError(ctx, f, k, raw));
      return {};
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return ParseInt<int32_t>(ctx, f, k, raw, v);
    case Kind::kUint32: case Kind::kFixed32: return ParseInt<uint32_t>(ctx, f, k, raw, v);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return ParseInt<int64_t>(ctx, f, k, raw, v);
    case Kind::kUint64: case Kind::kFixed64: return ParseInt<uint64_t>(ctx, f, k, raw, v);
    case Kind::kFloat:
    case Kind::kDouble: {
      // from_chars would also take words such as "inf" or "nan", so the first byte must be a digit
      // or a minus sign.
      if (raw.empty() || !(raw[0] == '-' || std::isdigit(static_cast<unsigned char>(raw[0]))))
        return std::unexpected(TypeError(ctx, f, k, raw));
      double d = 0;
      auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), d);
      if (ec != std::errc() || p != raw.data() + raw.size()) return std::unexpected(TypeError(ctx, f, k, raw));
      if (k == Kind::kFloat) {
        // The largest finite float. A double beyond it is refused as a type error before the
        // conversion, which could not represent it.
        if (std::abs(d) > 3.4028234663852886e38) return std::unexpected(TypeError(ctx, f, k, raw));
        *static_cast<float*>(v) = static_cast<float>(d);
      } else {
        *static_cast<double*>(v) = d;
      }
      return {};
    }
    case Kind::kString: {
      if (raw[0] != '"' && ctx.Coerce() && IsScalarToken(raw)) {
        *static_cast<std::string*>(v) = ScalarText(raw);
        return {};
      }
      if (raw[0] != '"') return std::unexpected(TypeError(ctx, f, k, raw));
      auto s = json::Unquote(raw);
      if (!s) return std::unexpected(s.error());
      *static_cast<std::string*>(v) = std::move(*s);
      return {};
    }
    case Kind::kBytes: {
      if (f.flags & kRawJson) {
        *static_cast<std::string*>(v) = std::string(raw);
        return {};
      }
      if (raw[0] != '"') return std::unexpected(TypeError(ctx, f, k, raw));
      // Base64 text still has to be unquoted first, because its '/' may stand escaped as "\/" in
      // the document.
      auto s = json::Unquote(raw);
      if (!s) return std::unexpected(s.error());
      auto bytes = json::Unbase64(*s);
      if (!bytes) return std::unexpected(bytes.error());
      *static_cast<std::string*>(v) = std::move(*bytes);
      return {};
    }
    case Kind::kTime: {
      if (raw[0] != '"') return std::unexpected(TypeError(ctx, f, k, raw));
      auto s = json::Unquote(raw);
      if (!s) return std::unexpected(s.error());
      auto t = ParseRFC3339(*s);
      if (!t) return std::unexpected(t.error());
      *static_cast<Time*>(v) = *t;
      return {};
    }
    // The options travel on into the nested record, but whether they apply there depends on that
    // record's own flags.
    case Kind::kMessage: return json::ReadRecord(*f.message, v, raw, *ctx.options);
    case Kind::kEnum: break;
  }
  return {};
}

// Replaces the old contents. Every element starts from a fresh T, so a null that ReadValue ignores
// leaves zero or empty text. On an error the list keeps the elements read so far.
template <class T>
Result<void> ReadArray(const ReadCtx& ctx, const FieldInfo& f, const std::vector<std::string_view>& elems, void* slot) {
  auto& list = *static_cast<std::vector<T>*>(slot);
  list.clear();
  for (auto e : elems) {
    T v{};
    if (auto r = ReadValue(ctx, f, f.kind, e, &v); !r) return r;
    list.push_back(std::move(v));
  }
  return {};
}

Result<void> ReadList(const ReadCtx& ctx, const FieldInfo& f, std::string_view raw, void* slot) {
  if (raw == "null") {
    // Null empties a list; this is the one place where a list is cleared without reading an array.
    if (f.kind == Kind::kMessage) f.message->ops->list_clear(slot);
    else
      switch (f.kind) {
        case Kind::kTime: static_cast<std::vector<Time>*>(slot)->clear(); break;
        case Kind::kBool: static_cast<std::vector<bool>*>(slot)->clear(); break;
        case Kind::kString: case Kind::kBytes: static_cast<std::vector<std::string>*>(slot)->clear(); break;
        case Kind::kFloat: static_cast<std::vector<float>*>(slot)->clear(); break;
        case Kind::kDouble: static_cast<std::vector<double>*>(slot)->clear(); break;
        case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
          static_cast<std::vector<int64_t>*>(slot)->clear(); break;
        default: static_cast<std::vector<int32_t>*>(slot)->clear(); break;
      }
    return {};
  }
  if (raw[0] != '[') return std::unexpected(TypeError(ctx, f, f.kind, raw));
  auto elems = json::Elements(raw);
  if (!elems) return std::unexpected(elems.error());
  switch (f.kind) {
    case Kind::kMessage: {
      f.message->ops->list_clear(slot);
      for (auto e : *elems) {
        // The record is appended first and filled in place, so after a failure the list ends with
        // a partly read one.
        void* rec = f.message->ops->list_push(slot);
        if (auto r = ReadValue(ctx, f, f.kind, e, rec); !r) return r;
      }
      return {};
    }
    case Kind::kTime: return ReadArray<Time>(ctx, f, *elems, slot);
    case Kind::kBool: return ReadArray<bool>(ctx, f, *elems, slot);
    case Kind::kString: case Kind::kBytes: return ReadArray<std::string>(ctx, f, *elems, slot);
    case Kind::kFloat: return ReadArray<float>(ctx, f, *elems, slot);
    case Kind::kDouble: return ReadArray<double>(ctx, f, *elems, slot);
    case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: return ReadArray<int64_t>(ctx, f, *elems, slot);
    case Kind::kUint64: case Kind::kFixed64: return ReadArray<uint64_t>(ctx, f, *elems, slot);
    case Kind::kUint32: case Kind::kFixed32: return ReadArray<uint32_t>(ctx, f, *elems, slot);
    default: return ReadArray<int32_t>(ctx, f, *elems, slot);
  }
}

// The reverse of MapKeyText: JSON keys are texts, so numbers are parsed from them and must use up
// the whole key. For bool keys, any text but "true" reads as false.
Result<void> ReadMapKey(Kind k, const std::string& text, void* key) {
  auto num = [&](auto* out) -> Result<void> {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    if (ec != std::errc() || p != text.data() + text.size())
      return utils::Failf("json: cannot unmarshal number {} into map key", text);
    return {};
  };
  switch (k) {
    case Kind::kString: *static_cast<std::string*>(key) = text; return {};
    case Kind::kBool: *static_cast<bool*>(key) = text == "true"; return {};
    case Kind::kInt32: case Kind::kSint32: case Kind::kSfixed32: return num(static_cast<int32_t*>(key));
    case Kind::kUint32: case Kind::kFixed32: return num(static_cast<uint32_t*>(key));
    case Kind::kUint64: case Kind::kFixed64: return num(static_cast<uint64_t*>(key));
    default: return num(static_cast<int64_t*>(key));
  }
}

// Null clears the map, but an object is added to what the map already holds, unlike a list, which
// starts over.
Result<void> ReadMap(const ReadCtx& ctx, const FieldInfo& f, std::string_view raw, void* slot) {
  if (raw == "null") {
    f.map->clear(slot);
    return {};
  }
  if (raw[0] != '{') return std::unexpected(TypeError(ctx, f, f.kind, raw));
  auto members = json::Members(raw);
  if (!members) return std::unexpected(members.error());
  const FieldInfo& kf = f.message->fields[0];
  const FieldInfo& vf = f.message->fields[1];
  for (auto& [k, v] : *members) {
    void* key = f.map->new_key();
    void* value = f.map->new_value();
    // The key and value are scratch objects owned by this loop and are released on both paths.
    // That includes the one after insert, so insert must leave them fit to be freed.
    auto cleanup = [&] {
      f.map->free_key(key);
      f.map->free_value(value);
    };
    Result<void> r = ReadMapKey(kf.kind, k, key);
    if (r) {
      if (vf.kind == Kind::kMessage) {
        // A null record value creates nothing and is inserted just as new_value() made it.
        if (v != "null") {
          void** rec = static_cast<void**>(value);
          *rec = vf.message->ops->create();
          r = json::ReadRecord(*vf.message, *rec, v, *ctx.options);
        }
      } else {
        r = ReadValue(ctx, vf, vf.kind, v, value);
      }
    }
    if (!r) {
      cleanup();
      return r;
    }
    f.map->insert(slot, key, value);
    cleanup();
  }
  return {};
}

// Reads a list, map or bytes field whose presence the record tracks: null makes it absent,
// [], {} or "" present and empty.
Result<void> ReadTracked(const ReadCtx& ctx, const FieldInfo& f, void* msg, std::string_view raw) {
  void* slot = static_cast<char*>(msg) + f.offset;
  Result<void> r;
  bool empty;
  if (f.card == Card::kScalar) {  // bytes
    auto& bytes = *static_cast<std::string*>(slot);
    // Cleared here because ReadValue would leave the old bytes in place on null.
    if (raw == "null") bytes.clear();
    else r = ReadValue(ctx, f, f.kind, raw, slot);
    empty = bytes.empty();
  } else if (f.card == Card::kMap) {
    r = ReadMap(ctx, f, raw, slot);
    empty = f.map->size(slot) == 0;
  } else {
    r = ReadList(ctx, f, raw, slot);
    empty = ListSize(f, slot) == 0;
  }
  // Updated only after a successful read. The mark is set for an empty result that did not come
  // from null, and taken away otherwise, so a value with contents does not carry it.
  if (r) SetPresentEmpty(msg, f, empty && raw != "null");
  return r;
}

Result<void> ReadField(const ReadCtx& ctx, const FieldInfo& f, void* msg, std::string_view raw) {
  void* slot = static_cast<char*>(msg) + f.offset;
  if (f.presence) return ReadTracked(ctx, f, msg, raw);
  switch (f.card) {
    case Card::kScalar: return ReadValue(ctx, f, f.kind, raw, slot);
    case Card::kOptional:
      if (f.kind == Kind::kMessage) {
        void** rec = static_cast<void**>(slot);
        // Null frees the record and resets the pointer, unless the record's table says that null
        // is a value of its own; then it is read like any other token.
        if (raw == "null" && !(f.message->flags & kJsonNullIsValue)) {  // an absent reference
          if (*rec) {
            f.message->ops->destroy(*rec);
            *rec = nullptr;
          }
          return {};
        }
        // A record that is already there is read into, not replaced, so in the plain object form
        // the members missing from the document keep their values.
        bool fresh = !*rec;
        if (fresh) *rec = f.message->ops->create();
        auto r = ReadValue(ctx, f, f.kind, raw, *rec);
        return r;
      }
      // Null is settled here for all kinds, so an optional enum or id becomes absent and its
      // special readers do not see the token.
      if (raw == "null") {
        switch (f.kind) {
          case Kind::kTime: static_cast<std::optional<Time>*>(slot)->reset(); break;
          case Kind::kBool: static_cast<std::optional<bool>*>(slot)->reset(); break;
          case Kind::kString: case Kind::kBytes: static_cast<std::optional<std::string>*>(slot)->reset(); break;
          case Kind::kFloat: static_cast<std::optional<float>*>(slot)->reset(); break;
          case Kind::kDouble: static_cast<std::optional<double>*>(slot)->reset(); break;
          case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
            static_cast<std::optional<int64_t>*>(slot)->reset(); break;
          default: static_cast<std::optional<int32_t>*>(slot)->reset(); break;
        }
        return {};
      }
      switch (f.kind) {
        case Kind::kTime: {
          // Read into a local, so a failed read leaves the member as it was. The kinds below are
          // emplaced first and therefore stay present, with whatever was read, after a failure.
          Time t;
          auto r = ReadValue(ctx, f, f.kind, raw, &t);
          if (r) *static_cast<std::optional<Time>*>(slot) = t;
          return r;
        }
        case Kind::kBool: return ReadValue(ctx, f, f.kind, raw, &static_cast<std::optional<bool>*>(slot)->emplace());
        case Kind::kString: case Kind::kBytes:
          return ReadValue(ctx, f, f.kind, raw, &static_cast<std::optional<std::string>*>(slot)->emplace());
        case Kind::kFloat: return ReadValue(ctx, f, f.kind, raw, &static_cast<std::optional<float>*>(slot)->emplace());
        case Kind::kDouble:
          return ReadValue(ctx, f, f.kind, raw, &static_cast<std::optional<double>*>(slot)->emplace());
        case Kind::kInt64: case Kind::kSint64: case Kind::kSfixed64: case Kind::kUint64: case Kind::kFixed64:
          return ReadValue(ctx, f, f.kind, raw, &static_cast<std::optional<int64_t>*>(slot)->emplace());
        default: return ReadValue(ctx, f, f.kind, raw, &static_cast<std::optional<int32_t>*>(slot)->emplace());
      }
    case Card::kRepeated: return ReadList(ctx, f, raw, slot);
    case Card::kMap: return ReadMap(ctx, f, raw, slot);
  }
  return {};
}

}  // namespace

Result<void> json::ReadRecord(const MessageTable& t, void* msg, std::string_view raw) {
  return ReadRecord(t, msg, raw, kNoOptions);
}

// Reads one raw token into a record. Hooks take it over entirely and do not get the options.
// Otherwise null changes nothing, unknown keys are ignored, and members are applied in document
// order, so a repeated key is read again over the earlier one.
Result<void> json::ReadRecord(const MessageTable& t, void* msg, std::string_view raw, const JsonReadOptions& options) {
  if (t.json_hooks) {
    JsonIn in(raw);
    if (!t.json_hooks->read(msg, in)) return std::unexpected(in.error().value_or(Error("invalid JSON value")));
    return {};
  }
  if (raw == "null") return {};
  if (raw.empty() || raw[0] != '{')
    return utils::Failf("json: cannot unmarshal {} into Go value of type {}", json::TypeOf(raw), t.error_name);
  auto members = json::Members(raw);
  if (!members) return std::unexpected(members.error());
  const auto& keys = KeysOf(t);
  ReadCtx ctx{&t, &options};
  for (auto& [key, value] : *members) {
    const KeyPath* match = nullptr;
    // Exact matches are tried over all the keys before any folded one, so with both "id" and "ID"
    // declared each finds its own field regardless of order.
    for (const auto& kp : keys)
      if (kp.key == key) {
        match = &kp;
        break;
      }
    if (!match)
      for (const auto& kp : keys)
        if (json::EqualFold(kp.key, key)) {
          match = &kp;
          break;
        }
    // Skipping is enough here: Members has already checked the syntax of the ignored value.
    if (!match) continue;
    // Walk down through inline records to the holder of the field.
    void* holder = msg;
    const MessageTable* holder_table = &t;
    // Stops before the last entry, which is the field itself; a direct member has a path of one
    // and skips the loop.
    for (size_t i = 0; i + 1 < match->path.size(); ++i) {
      const FieldInfo* step = match->path[i];
      void* slot = static_cast<char*>(holder) + step->offset;
      if (step->card == Card::kOptional) {
        void** rec = static_cast<void**>(slot);
        // An absent inline record is created as soon as one of its keys turns up in the document,
        // and stays absent if none does.
        if (!*rec) *rec = step->message->ops->create();
        holder = *rec;
      } else {
        holder = slot;
      }
      holder_table = step->message;
    }
    // Uses the table reached by the walk and not t, so errors name the inline record and coercion
    // follows its flags.
    ReadCtx field_ctx{holder_table, &options};
    (void)ctx;
    if (auto r = ReadField(field_ctx, *match->path.back(), holder, value); !r) return r;
  }
  return {};
}

Result<void> UnmarshalJSON(const MessageTable& t, void* msg, std::string_view text) {
  return UnmarshalJSON(t, msg, text, kNoOptions);
}

// The whole text is scanned before the record is touched, so a syntax error changes nothing. A
// type error found later leaves the members read before it in place.
Result<void> UnmarshalJSON(const MessageTable& t, void* msg, std::string_view text, const JsonReadOptions& options) {
  size_t pos = 0;
  auto raw = json::ScanValue(text, &pos);
  if (!raw) return std::unexpected(raw.error());
  size_t end = pos;
  while (end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\n' || text[end] == '\r')) ++end;
  // Only whitespace may follow the value: "{} x" is refused with the x named in the message.
  if (end != text.size())
    return utils::Failf("invalid character '{}' after top-level value", text[end]);
  return json::ReadRecord(t, msg, *raw, options);
}

}  // namespace tkctl::record

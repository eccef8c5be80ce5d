// The secret masking of everything that reaches a log line as a record: a node credential,
// a token, a password, a key or a kubeconfig inside a record must never be written. The
// logger applies it to every operand that is a record, a JSON value or a text holding a
// JSON document (log.h); nothing else needs to call it. A secret value is replaced by
// "[redacted]"; empty values, nulls and flags stay as they are, so that a dump still shows
// whether a secret was set.
#pragma once

#include <string>
#include <string_view>

#include "utils/json/json.h"

namespace tkctl::record {
struct MessageTable;
}

namespace tkctl::log {

// True for member names that hold secrets: cert, passphrase, token, password, secret,
// private keys, kubeconfigs, credentials and API keys (letter case, "_" and "-" ignored).
bool IsSecretKey(std::string_view key);

// Blanks the secrets of a JSON value in place: members with a secret name at any depth,
// and, when the value is the JSON form of a record of that table, every field the schema
// marks secret, in the record and in the records it holds. True when anything was blanked.
bool Redact(utils::json::Value& value, const record::MessageTable* table = nullptr);

// Only the fields the schema marks secret, in the record and the records it holds: for a record
// printed to its user, whose other members (a tag's key, say) are data, not secrets.
bool RedactBySchema(utils::json::Value& value, const record::MessageTable& table);
// Whether RedactBySchema may blank anything in the value a JSON text (a record's JSON form)
// parses to, told from the text without building the value: false only when the text parses
// (utils::json::Parse) and RedactBySchema would find nothing to blank in it. A text that may
// not parse, or that holds something the schema marks secret, is true.
bool MayRedactBySchema(std::string_view json, const record::MessageTable& table);
// The same for the client's YAML printout of a record (record::PrintYAML), read as a value.
bool RedactPrintoutBySchema(utils::json::Value& value, const record::MessageTable& table);

// The JSON text with its secrets blanked (written again, compact, when it held any; as it
// came otherwise); a text that is not JSON comes back as "<n bytes, not JSON>" so that
// nothing of it is shown.
std::string RedactJSON(std::string_view json, const record::MessageTable* table = nullptr);

// A text that holds a JSON document, with its secrets blanked as RedactJSON does; any other
// text as it is.
std::string RedactIfJSON(std::string_view text);

// Whether a text is meant as a JSON document: its first character that is not blank opens
// an object or a list.
bool LooksLikeJSON(std::string_view text);

}  // namespace tkctl::log

// One document of a resource file as the apply and delete walks see it: its kind, name and
// project read from the document's header, and the lines that name it. Messages about a
// document name its kind and name only: resource files hold credentials, so a document's
// text is never echoed or logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::commands::apply {

struct DocumentHeader {
  std::string kind;
  std::string name;     // metadata.name ("" when missing)
  std::string project;  // metadata.project ("" when missing)
};

// The header of a document; an unreadable document gives empty fields.
DocumentHeader ReadDocumentHeader(std::string_view document);

// "<kind> <name> (document <position> of <source>)": a document as the message of its
// failure names it (the name left out when the document has none).
std::string DocumentIdentity(const DocumentHeader& doc, size_t position, std::string_view source);
// "<kind> <name>: not supported by this build"
std::string NotSupportedLine(const DocumentHeader& doc);
// "<kind> <name>: unknown kind, not applied" / ", not deleted"
std::string UnknownKindLine(const DocumentHeader& doc, std::string_view verb);
// "<kind> <name>: not applied: the file holds current-form clusters"
std::string NotAppliedAfterClustersLine(const DocumentHeader& doc);
// The notice of a document skipped on a dry run because its operation cannot dry-run:
// "Dry run unsupported for resource type \"<type word>\". Skipping apply operation.\n"
std::string DryRunNoticeLine(std::string_view type_word);

// The project id an older-form operation works in: the document's own metadata.project
// (a name, resolved through `resolve`) when it names one, else the configured project id.
utils::Result<std::string> DocumentProjectID(const DocumentHeader& doc, const std::string& configured_id,
                                             const std::function<utils::Result<std::string>(const std::string&)>& resolve);

}  // namespace tkctl::commands::apply

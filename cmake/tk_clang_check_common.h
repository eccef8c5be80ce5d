// Parsed at the end of the clang check's precompiled header of the libraries' common includes
// (tk_clang_check_pch in cmake/tk.cmake), never by a build. With -fpch-instantiate-templates,
// clang instantiates into the precompiled header the templates used here, which most of the
// units that load it would otherwise instantiate again each: the ordered JSON documents'
// members and fmt's text formatting. <chrono>, which some eighty of those units include,
// took them about 0.1 CPU-second each. Nothing here depends on the project's own code, so a
// unit sees the same definitions it would have instantiated itself.
#include <chrono>

namespace tk_clang_check_common {

inline void Instantiate(nlohmann::ordered_json& doc, nlohmann::json& plain, const std::string& text,
                        std::string_view view, std::optional<nlohmann::ordered_json>& maybe) {
  doc = nlohmann::ordered_json::object();
  doc[text] = text;
  doc["key"] = view;
  doc["n"] = 1;
  doc["b"] = true;
  nlohmann::ordered_json copy(doc);
  (void)copy.dump();
  (void)copy.dump(2);
  maybe = copy;
  plain = nlohmann::json::object();
  plain[text] = text;
  (void)plain.dump();
  (void)fmt::format("{}", view);
  (void)fmt::format("{}", text);
  (void)fmt::format("{}", 1);
}

}  // namespace tk_clang_check_common

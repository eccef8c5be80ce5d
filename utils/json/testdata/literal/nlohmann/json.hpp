// A stand-in for the JSON library's header: its "_json" literal spelled as the library spells it
// today, "operator "" _json" with the suffix a token of its own, or with TK_LITERAL_JOINED as a
// later version may spell it, "operator ""_json", one token with its suffix.
#ifndef INCLUDE_NLOHMANN_JSON_HPP_
#define INCLUDE_NLOHMANN_JSON_HPP_
#include <cstddef>
namespace nlohmann {
struct json {
  static json parse(const char*, const char*) { return {}; }
  struct json_pointer {};
};
inline namespace literals {
inline namespace json_literals {
#ifdef TK_LITERAL_JOINED
inline nlohmann::json operator ""_json(const char* s, std::size_t n) { return nlohmann::json::parse(s, s + n); }
#else
inline nlohmann::json operator "" _json(const char* s, std::size_t n) { return nlohmann::json::parse(s, s + n); }
#endif
inline nlohmann::json::json_pointer operator "" _json_pointer(const char*, std::size_t) { return {}; }
}  // namespace json_literals
}  // namespace literals
}  // namespace nlohmann
#endif

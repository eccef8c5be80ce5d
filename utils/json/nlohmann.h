// The JSON library's header, read so that a translation unit does not compile the library's
// parser for nothing. The header defines its "_json" string literal as an inline function, and
// the body of an inline function makes every unit that includes the header instantiate what it
// calls, used or not: here the whole parser for const char* input, most of a CPU-second in each
// of some four hundred units. No code of ours uses that literal, so the header is read with the
// literal deleted and its body moved into a template that nothing instantiates. The
// "_json_pointer" literal stays, brought into the global namespace as the header would.
//
// Both precompiled headers include it (nothing before it in them includes the library), so
// every source sees the library this way; sources include it in place of <nlohmann/json.hpp>,
// which adds nothing after it.
#pragma once

#include <cstddef>

#ifndef INCLUDE_NLOHMANN_JSON_HPP_
#define JSON_USE_GLOBAL_UDLS 0
// The literal's suffix is a token of its own in the header ("operator "" _json"), so this
// replaces it in the literal's definition alone; the library's other names only contain it.
#define _json \
  _json(const char*, std::size_t) = delete;   \
  template <class>                            \
  ::nlohmann::json UnusedJsonLiteral
#include <nlohmann/json.hpp>
#undef _json
#endif

namespace tkctl::utils::json::literal_check {

using namespace ::nlohmann::literals::json_literals;

// Whether the library's "_json" literal can be called. Where the reading above took, it cannot:
// its definition became a deleted declaration. A header that spells the literal another way
// (operator""_json, whose suffix is no token of its own for the macro to replace), or one read
// before this header without the macro, defines it with its body, and every unit would
// instantiate the parser again: the build stops here instead of the saving going unnoticed.
template <class Char>
concept JsonLiteralCallable = requires(const Char* text, std::size_t size) {
  operator""_json(text, size);
};

}  // namespace tkctl::utils::json::literal_check

static_assert(!tkctl::utils::json::literal_check::JsonLiteralCallable<char>,
              "the JSON library's _json literal is defined with its body: utils/json/nlohmann.h no longer "
              "deletes it (a new spelling of it in the library's header, or the header read before this one)");

using nlohmann::literals::json_literals::operator""_json_pointer;

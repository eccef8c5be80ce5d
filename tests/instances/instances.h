// Template instances that nearly every test unit would otherwise compile again at -O0:
// GoogleTest's equality checks on the common pairs of types (a text against a string literal
// of each length up to 159, two texts, two numbers, two lists of texts, two documents), and the
// JSON library's parser, writer and the constructors that make a document (or an element of an
// initializer list) from a string literal, a text, a number or a flag. The tests' shared
// precompiled header declares them as explicit instantiations (`extern template`), so that a
// unit calls them instead of compiling them; instances.cc, which every test program links
// (tk_test_instances), defines each once. A check on another pair of types compiles its own
// instance as before.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "utils/json/nlohmann.h"

// X(kind, T1, T2) for each pair of types whose equality check is shared.
#define TK_TEST_EQ_PAIRS(X, kind)                                                           \
  X(kind, std::string, std::string)                                                         \
  X(kind, std::string, const char*)                                                         \
  X(kind, int, int)                                                                         \
  X(kind, unsigned long, unsigned int)                                                      \
  X(kind, unsigned long, unsigned long)                                                     \
  X(kind, unsigned long, int)                                                               \
  X(kind, long, int)                                                                        \
  X(kind, long, long)                                                                       \
  X(kind, bool, bool)                                                                       \
  X(kind, std::vector<std::string>, std::vector<std::string>)                               \
  X(kind, nlohmann::json, nlohmann::json)

// X(kind, n) for each size of a string literal (its NUL included) from 1 to 159.
#define TK_TEST_LITERAL_SIZES_10(X, kind, t)                                                \
  X(kind, t##0) X(kind, t##1) X(kind, t##2) X(kind, t##3) X(kind, t##4) X(kind, t##5)       \
  X(kind, t##6) X(kind, t##7) X(kind, t##8) X(kind, t##9)
#define TK_TEST_LITERAL_SIZES(X, kind)                                                      \
  X(kind, 1) X(kind, 2) X(kind, 3) X(kind, 4) X(kind, 5) X(kind, 6) X(kind, 7) X(kind, 8)   \
  X(kind, 9) TK_TEST_LITERAL_SIZES_10(X, kind, 1) TK_TEST_LITERAL_SIZES_10(X, kind, 2)      \
  TK_TEST_LITERAL_SIZES_10(X, kind, 3) TK_TEST_LITERAL_SIZES_10(X, kind, 4)                 \
  TK_TEST_LITERAL_SIZES_10(X, kind, 5) TK_TEST_LITERAL_SIZES_10(X, kind, 6)                 \
  TK_TEST_LITERAL_SIZES_10(X, kind, 7) TK_TEST_LITERAL_SIZES_10(X, kind, 8)                 \
  TK_TEST_LITERAL_SIZES_10(X, kind, 9) TK_TEST_LITERAL_SIZES_10(X, kind, 10)                \
  TK_TEST_LITERAL_SIZES_10(X, kind, 11) TK_TEST_LITERAL_SIZES_10(X, kind, 12)               \
  TK_TEST_LITERAL_SIZES_10(X, kind, 13) TK_TEST_LITERAL_SIZES_10(X, kind, 14)               \
  TK_TEST_LITERAL_SIZES_10(X, kind, 15)

// The equality check of T1 against T2 (both by const reference, as GoogleTest takes them).
#define TK_TEST_EQ_PAIR(kind, T1, T2)                                                       \
  kind template ::testing::AssertionResult testing::internal::CmpHelperEQ<T1, T2>(          \
      const char*, const char*, std::type_identity_t<T1> const&, std::type_identity_t<T2> const&); \
  kind template ::testing::AssertionResult testing::internal::EqHelper::Compare<T1, T2, nullptr>( \
      const char*, const char*, std::type_identity_t<T1> const&, std::type_identity_t<T2> const&);
#define TK_TEST_EQ_LITERAL(kind, n) TK_TEST_EQ_PAIR(kind, std::string, char[n])

// A document of type J made from an argument of type T&& (a string literal, a text, a number,
// a flag), on its own or as an element of an initializer list.
#define TK_TEST_JSON_VALUE(kind, J, T)                                                      \
  kind template J::basic_json(std::type_identity_t<T>&&);                                   \
  kind template nlohmann::detail::json_ref<J>::json_ref(std::type_identity_t<T>&&);
#define TK_TEST_JSON_VALUES(kind, J)                                                        \
  TK_TEST_JSON_VALUE(kind, J, const std::string&)                                           \
  TK_TEST_JSON_VALUE(kind, J, std::string&)                                                 \
  TK_TEST_JSON_VALUE(kind, J, std::string)                                                  \
  TK_TEST_JSON_VALUE(kind, J, int)                                                          \
  TK_TEST_JSON_VALUE(kind, J, bool)
#define TK_TEST_JSON_LITERAL(kind, n) TK_TEST_JSON_VALUE(kind, nlohmann::json, const char(&)[n])
#define TK_TEST_ORDERED_JSON_LITERAL(kind, n)                                               \
  TK_TEST_JSON_VALUE(kind, nlohmann::ordered_json, const char(&)[n])

// X(kind, n) for the sizes of the string literals the tests make documents of (the undefined
// symbols of the test objects): each size costs the instances' unit about 17 ms of the 11
// CPU-seconds the 159 sizes of both document types took, and most were never called. A
// literal of another size compiles its own instance where it is used, as before.
#define TK_TEST_JSON_LITERAL_SIZES(X, kind)                                                 \
  X(kind, 1) X(kind, 2) X(kind, 3) X(kind, 4) X(kind, 5) X(kind, 6) X(kind, 7) X(kind, 8)   \
  X(kind, 9) TK_TEST_LITERAL_SIZES_10(X, kind, 1) X(kind, 20) X(kind, 21) X(kind, 22)      \
  X(kind, 23) X(kind, 24) X(kind, 25) X(kind, 26) X(kind, 27) X(kind, 28) X(kind, 29)       \
  X(kind, 31) X(kind, 32) X(kind, 33) X(kind, 34) X(kind, 35) X(kind, 36) X(kind, 37)       \
  X(kind, 38) X(kind, 41) X(kind, 42) X(kind, 44) X(kind, 45) X(kind, 47) X(kind, 50)       \
  X(kind, 51) X(kind, 64) X(kind, 65) X(kind, 85) X(kind, 89) X(kind, 118) X(kind, 127)     \
  X(kind, 128)
#define TK_TEST_ORDERED_JSON_LITERAL_SIZES(X, kind)                                         \
  X(kind, 2) X(kind, 3) X(kind, 4) X(kind, 5) X(kind, 6) X(kind, 7) X(kind, 8) X(kind, 10)  \
  X(kind, 11) X(kind, 12) X(kind, 13) X(kind, 14) X(kind, 15) X(kind, 16) X(kind, 17)       \
  X(kind, 19) X(kind, 20) X(kind, 23)

// The parser of J over each input the tests give it (a text, a string literal or a pointer
// to characters), and its writer.
#define TK_TEST_JSON_INPUT(kind, J, Input)                                                  \
  kind template class nlohmann::detail::lexer<J, Input>;                                    \
  kind template class nlohmann::detail::parser<J, Input>;
#define TK_TEST_JSON_DOCUMENT(kind, J)                                                      \
  kind template class nlohmann::detail::serializer<J>;                                      \
  kind template class nlohmann::detail::json_sax_dom_parser<J>;                             \
  kind template class nlohmann::detail::json_sax_dom_callback_parser<J>;                    \
  TK_TEST_JSON_INPUT(kind, J, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>) \
  TK_TEST_JSON_INPUT(kind, J, nlohmann::detail::iterator_input_adapter<const char*>)        \
  TK_TEST_JSON_VALUES(kind, J)

// Every instance: TK_TEST_INSTANCES(extern) declares them, TK_TEST_INSTANCES() defines them.
#define TK_TEST_INSTANCES(kind)                                                             \
  TK_TEST_EQ_PAIRS(TK_TEST_EQ_PAIR, kind)                                                   \
  TK_TEST_LITERAL_SIZES(TK_TEST_EQ_LITERAL, kind)                                           \
  TK_TEST_JSON_LITERAL_SIZES(TK_TEST_JSON_LITERAL, kind)                                    \
  TK_TEST_ORDERED_JSON_LITERAL_SIZES(TK_TEST_ORDERED_JSON_LITERAL, kind)                    \
  TK_TEST_JSON_DOCUMENT(kind, nlohmann::json)                                               \
  TK_TEST_JSON_DOCUMENT(kind, nlohmann::ordered_json)

TK_TEST_INSTANCES(extern)

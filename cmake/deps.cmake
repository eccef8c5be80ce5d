# Third-party libraries, all from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
# ----- Start-up: what the tkctl program maps before main --------------------------------------
# Every shared library a program names is mapped and relocated before main, whatever the
# command, so `tkctl version` paid for some forty libraries. Now:
# - libcurl is loaded on the first transfer (utils/curl), for the program and the tests alike:
#   with its own dependencies (TLS, HTTP/2, Kerberos, LDAP, RTMP, SSH2, IDN, PSL, ...) it made
#   up most of those libraries. A static libcurl would not help: Debian builds it with LDAP,
#   RTMP, SSH2, GSSAPI, HTTP/2 and PSL, whose libraries ship no static archive.
# - libcrypto is loaded on its first call too (utils/crypto), in the program only. Linked in, it
#   cost every start a sixth of its time: the loader relocated 350 KB of its pointer tables and
#   its start-up code probed the processor. The network commands load it with libcurl anyway.
# - The program (a target with TK_STATIC_DEPS set, see cmd/) links zlib, RE2, libyaml, utf8proc
#   and fmt statically (and the C++ runtime): only the code used is taken, and none of it runs
#   before it is called. It then maps only the C library's own (libc, libm). Tests keep the
#   shared libraries, which the test server's TLS library shares with them (one copy of OpenSSL
#   per process).
find_path(CURL_INCLUDE_DIR curl/curl.h REQUIRED)
add_library(CURL::libcurl INTERFACE IMPORTED)
target_include_directories(CURL::libcurl INTERFACE ${CURL_INCLUDE_DIR})
target_link_libraries(CURL::libcurl INTERFACE tk_curl)

set(tk_for_program "$<BOOL:$<TARGET_PROPERTY:TK_STATIC_DEPS>>")
# Links the target's library from lib<archive>.a in a program with TK_STATIC_DEPS (plus the
# archive's own dependencies), from `shared` (default: what the target named before) elsewhere.
function(tk_link_static_for_program target archive)
  cmake_parse_arguments(S "" "" "SHARED;DEPS" ${ARGN})
  find_library(TK_STATIC_${archive} NAMES lib${archive}.a REQUIRED)
  if(NOT S_SHARED)
    get_target_property(S_SHARED ${target} INTERFACE_LINK_LIBRARIES)
  endif()
  set(libs)
  foreach(lib ${S_SHARED})
    list(APPEND libs "$<$<NOT:${tk_for_program}>:${lib}>")
  endforeach()
  list(APPEND libs "$<${tk_for_program}:${TK_STATIC_${archive}}>")
  foreach(lib ${S_DEPS})
    list(APPEND libs "$<${tk_for_program}:${lib}>")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# fmt: Debian ships no libfmt.a, and the shared libfmt brings the shared C++ runtime along, so
# the program links fmt's compiled part built here (utils/fmtlib). fmt's own package config is
# not read; FMT_SHARED, as it sets, only marks fmt's functions visible, as they are anyway.
find_path(TK_FMT_INCLUDE_DIR fmt/format.h REQUIRED)
find_library(TK_SHARED_fmt NAMES libfmt.so REQUIRED)
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${TK_FMT_INCLUDE_DIR})
target_compile_definitions(fmt::fmt INTERFACE FMT_SHARED)
target_link_libraries(fmt::fmt INTERFACE "$<$<NOT:${tk_for_program}>:${TK_SHARED_fmt}>" "$<${tk_for_program}:tk_fmt>")

# OpenSSL's and zlib's find modules leave targets that already exist alone, so these are named
# here first, as interface targets that can choose per program.
find_library(TK_SHARED_crypto NAMES libcrypto.so REQUIRED)
find_library(TK_SHARED_ssl NAMES libssl.so REQUIRED)
find_library(TK_SHARED_z NAMES libz.so REQUIRED)
file(REAL_PATH ${TK_SHARED_crypto} tk_crypto_file)
get_filename_component(TK_LIBCRYPTO_SONAME ${tk_crypto_file} NAME)  # libcrypto.so.3, as dlopen wants it
add_library(OpenSSL::Crypto INTERFACE IMPORTED)
target_link_libraries(OpenSSL::Crypto INTERFACE "$<$<NOT:${tk_for_program}>:${TK_SHARED_crypto}>"
                      "$<${tk_for_program}:tk_crypto>")
# Only the test server speaks TLS itself; the program's TLS is libcurl's.
add_library(OpenSSL::SSL INTERFACE IMPORTED)
target_link_libraries(OpenSSL::SSL INTERFACE ${TK_SHARED_ssl} OpenSSL::Crypto)
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
tk_link_static_for_program(ZLIB::ZLIB z SHARED ${TK_SHARED_z})
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
# ---------------------------------------------------------------------------------------------
find_package(LibArchive REQUIRED)
find_package(GTest REQUIRED)
find_package(Protobuf REQUIRED)
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(LIBSSH REQUIRED IMPORTED_TARGET libssh)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBYAML REQUIRED IMPORTED_TARGET yaml-0.1)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
if(TKCTL_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The program's static archives of the libraries above (see "Start-up").
tk_link_static_for_program(PkgConfig::RE2 re2 DEPS Threads::Threads)
tk_link_static_for_program(PkgConfig::LIBYAML yaml)
tk_link_static_for_program(PkgConfig::UTF8PROC utf8proc)

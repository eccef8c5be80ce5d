# tk_proto_library(<target> PROTOS <files...> [DEPS <proto targets or libraries...>]
#                  [SOURCES <hand-written .cc...>] [TEST_DEPS <targets...>] [NO_UNITY]
#                  [TESTS <*_test.cc...>] [HELPERS <hand-written .cc...>])
#
# Generates C++ records from schema files at build time with our plugin protoc-gen-tkrec and
# builds them into the static library <target>. PROTOS are paths relative to the calling
# directory, which must lie below proto/ (protoc's import root is proto/, so a schema imports
# another as "types/common/common.proto" and our options as "tkctl/options.proto").
# Generated code goes to ${PROJECT_BINARY_DIR}/gen/proto/<path>.rec.{h,cc} and is included as
# "proto/<path>.rec.h". DEPS are the proto libraries of imported schema files (and any other
# libraries the SOURCES need). SOURCES are hand-written helpers compiled into the same library
# (e.g. the functions of records with their own JSON form). *_test.cc files of the calling
# directory build <target>_test, registered with CTest under <target>; a directory that holds
# several libraries names each library's own test files with TESTS instead (paths relative to
# the calling directory), so that no test program compiles another library's tests. The
# SOURCES and the tests are compiled as unity files (see tk_unity) unless NO_UNITY; the
# generated sources are compiled as unity files of their own (TKCTL_RECORDS_UNITY_BATCH). A schema file of many records gets its
# tables in several generated sources, <path>.rec.chunk<N>.cc beside <path>.rec.cc, that build in
# parallel, each alone. HELPERS are hand-written sources that only the tests, the fuzz targets and
# other libraries' tests call (checks, look-ups and conversions the program has no use for):
# they build the static library <target>_helpers, which links <target> and which the test
# program links, so that a program that links <target> alone does not compile them.
# <target>_headers: the generated headers alone (made before the dependent compiles, and the
# include paths), for a library that includes them and calls none of the records' code (a
# program that links it then compiles none of the records' sources); its tests link <target>.
set(TKCTL_RECORDS_PER_SOURCE 250 CACHE STRING "Records per generated source of a schema file")
set(TKCTL_RECORDS_UNITY_BATCH 16 CACHE STRING "Generated record sources per unity file")
# Generated sources are mostly static tables and small accessors that the record engine (at
# the build type's level) calls through: -O1 compiles them about a quarter faster than -O2 with
# no measurable change to encoding or decoding speed (bench/), and GCC's -Og a quarter faster
# again. Debug and sanitizer builds keep the build type's options. GCC's -O1 and -Og leave out
# -freorder-functions, which gathers each source's start-up function (the one that links its
# schema file) into one place: without it those functions lie all over the program's code, and
# every start of the program reads in some 3 MB more of it. -Og also leaves out
# -finline-functions-called-once, which -O1 has: with it, the helpers that only one operations
# function calls (a list's reserve, clear, growth checks and deallocation, some constructors)
# are compiled into that function rather than each as a function of its own beside it. That
# makes the generated objects about a fifth smaller (a quarter fewer functions) and compiles
# them some 4% faster; decoding, JSON reading and copying stay as fast.
# (tk_o1_opts_default: cmake/tk.cmake, none in Debug and sanitizer builds.)
#
# The records the program reads most, a thousand at a time in a list of clusters or templates
# (the RECORDS of cmake/fast.cmake), keep GCC's -O1: their records' constructors, destructors and
# list growth run for every record read, and at -Og they are chains of small out-of-line calls
# (decoding a hub cluster takes about 7% longer, a workload about 6%, whose larger code at -Og
# also no longer fits the processor's instruction cache). It costs those libraries' sources
# about half again their compile time (18 CPU-s in all) and a second precompiled header (2 CPU-s).
set(tk_records_opts_default "${tk_o1_opts_default}")
set(tk_records_fast_opts_default "${tk_o1_opts_default}")
if(tk_o1_opts_default AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(tk_records_opts_default "-Og;-freorder-functions;-finline-functions-called-once")
  set(tk_records_fast_opts_default "-O1;-freorder-functions")
endif()
set(TKCTL_RECORDS_COMPILE_OPTIONS "${tk_records_opts_default}" CACHE STRING
    "Compile options of generated record sources (after the build type's)")
set(TKCTL_RECORDS_FAST_COMPILE_OPTIONS "${tk_records_fast_opts_default}" CACHE STRING
    "Compile options of the generated sources of the record libraries cmake/fast.cmake names (after the build type's)")

# The precompiled header of generated record sources: the standard headers and the record
# runtime, which every one of them includes and which cost a small one as much as its own
# tables (a source of ten records: 4.5 CPU-s without it, 2.3 with it; all generated sources:
# 798 against 726 CPU-s). It is small beside the libraries' header (no JSON library, no fmt
# formatting), made with exactly the options of a generated source, and made once, by the
# first record library.
option(TKCTL_RECORDS_PCH "Build generated record sources with their precompiled header" ON)
# GCC takes a precompiled header only with the options it was made with (and keeps the
# optimisation level of the functions it holds), so the libraries read most have one of their own.
macro(tk_records_pch pch opts)
  if(NOT TARGET ${pch})
    tk_pch_target(${pch} "the precompiled header of generated record sources")
    target_link_libraries(${pch} PRIVATE tk_record fmt::fmt)
    target_compile_options(${pch} PRIVATE ${opts} -pthread)
    target_precompile_headers(${pch} PRIVATE <cstdint> <map> <optional> <string> <string_view> <vector>
                              "${PROJECT_SOURCE_DIR}/pkg/runtime/record/record.h"
                              "${PROJECT_SOURCE_DIR}/pkg/runtime/record/timestamp.h")
    # This header holds the project's own headers, by absolute path. Checkouts share one ccache
    # (CCACHE_BASEDIR), which would hand one checkout the header precompiled in another, whose
    # paths then clash with the local ones (every declaration defined twice) or hold the other
    # checkout's older tables. It is made without ccache: a few seconds per build directory.
    set_target_properties(${pch} PROPERTIES CXX_COMPILER_LAUNCHER "")
  endif()
endmacro()

# Every generated source of the program is numbered here, in the order the schema files are
# configured (each file takes 1 + its chunks' numbers), and its record tables hold that number
# instead of their source's address (pkg/runtime/record/table.h, kSources): the tables are then
# read-only data that the loader never writes at start-up. tk_record compiles the list of every
# source by number (tk_record_sources.cc, written once the whole tree is configured); the list
# refers to each source weakly, so that a program that links only some schema libraries holds
# null for the others and does not pull them in.
set_property(GLOBAL PROPERTY TK_RECORD_SOURCE_COUNT 0)
function(tk_record_sources_write)
  get_property(count GLOBAL PROPERTY TK_RECORD_SOURCE_COUNT)
  set(decls "")
  set(items "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last})
      string(APPEND decls "[[gnu::weak]] extern const TableSource tkrec_source_${i};\n")
      string(APPEND items "    &tkrec_source_${i},\n")
    endforeach()
  else()
    set(items "    nullptr,\n")
  endif()
  set(src ${PROJECT_BINARY_DIR}/gen/tk_record_sources.cc)
  file(CONFIGURE OUTPUT ${src} CONTENT
       "// The generated record sources of the program by number (cmake/proto.cmake). Do not edit.
#include \"pkg/runtime/record/table.h\"

namespace tkctl::record {

extern \"C\" {
${decls}}

const TableSource* const kSources[] = {
${items}};

}  // namespace tkctl::record
" @ONLY)
  if(TARGET tk_record)
    target_sources(tk_record PRIVATE ${src})
  endif()
endfunction()
cmake_language(DEFER CALL tk_record_sources_write)

function(tk_proto_library name)
  cmake_parse_arguments(P "UNITY;NO_UNITY;FAST" "" "PROTOS;DEPS;SOURCES;TEST_DEPS;TESTS;HELPERS" ${ARGN})
  if(P_FAST)
    message(FATAL_ERROR "tk_proto_library(${name} FAST): a record library read most is named in cmake/fast.cmake")
  endif()
  set(root ${PROJECT_SOURCE_DIR}/proto)
  set(out ${PROJECT_BINARY_DIR}/gen/proto)
  set(generated)
  set(generated_headers)
  set(abs_protos)
  foreach(p ${P_PROTOS})
    get_filename_component(abs ${p} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND abs_protos ${abs})
  endforeach()
  # Schema files of the libraries this one depends on (imports may change their output).
  set(dep_protos)
  foreach(d ${P_DEPS})
    if(TARGET ${d})
      get_target_property(dp ${d} TK_PROTOS)
      if(dp)
        list(APPEND dep_protos ${dp})
      endif()
    endif()
  endforeach()
  foreach(abs ${abs_protos})
    file(RELATIVE_PATH rel ${root} ${abs})
    string(REGEX REPLACE "\\.proto$" "" stem ${rel})
    set(h ${out}/${stem}.rec.h)
    set(cc ${out}/${stem}.rec.cc)
    # Large schema files get their records' tables in several sources that build in parallel:
    # one per TKCTL_RECORDS_PER_SOURCE records, counted here. The count is fixed at configure
    # time (the build must name the outputs); the generator deals whatever records the file
    # holds over that many sources.
    file(STRINGS ${abs} record_lines REGEX "^[ \t]*message[ \t]+[A-Za-z_]")
    list(LENGTH record_lines records)
    math(EXPR chunks "(${records} + ${TKCTL_RECORDS_PER_SOURCE} - 1) / ${TKCTL_RECORDS_PER_SOURCE}")
    set(chunk_srcs)
    if(chunks GREATER 1)
      foreach(i RANGE 1 ${chunks})
        list(APPEND chunk_srcs ${out}/${stem}.rec.chunk${i}.cc)
      endforeach()
    else()
      set(chunks 0)
    endif()
    get_property(source_id GLOBAL PROPERTY TK_RECORD_SOURCE_COUNT)
    math(EXPR next_source "${source_id} + ${chunks} + 1")
    set_property(GLOBAL PROPERTY TK_RECORD_SOURCE_COUNT ${next_source})
    add_custom_command(
      OUTPUT ${h} ${cc} ${chunk_srcs}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND protobuf::protoc --plugin=protoc-gen-tkrec=$<TARGET_FILE:protoc-gen-tkrec>
              --tkrec_out=chunks=${chunks},source=${source_id}:${out} -I${root} -I${Protobuf_INCLUDE_DIR} ${abs}
      DEPENDS ${abs_protos} ${dep_protos} ${root}/tkctl/options.proto ${root}/tkctl/codegen.proto protoc-gen-tkrec
      COMMENT "Generating records of ${rel}"
      VERBATIM)
    list(APPEND generated ${cc} ${chunk_srcs})
    list(APPEND generated_headers ${h})
    set_property(GLOBAL APPEND PROPERTY TK_RECORD_HEADERS ${h})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TK_RECORD_LIBRARIES ${name})
  # Generated sources are compiled apart from the hand-written ones, with their own options
  # and precompiled header (tk_records_pch; the RECORDS of cmake/fast.cmake: tk_records_fast_pch).
  set(gen_opts "${TKCTL_RECORDS_COMPILE_OPTIONS}")
  set(gen_pch tk_records_pch)
  get_property(fast GLOBAL PROPERTY TK_FAST_RECORDS)
  if(name IN_LIST fast)
    set_property(GLOBAL APPEND PROPERTY TK_FAST_RECORDS_APPLIED ${name})
    if(NOT TKCTL_RECORDS_FAST_COMPILE_OPTIONS STREQUAL TKCTL_RECORDS_COMPILE_OPTIONS)
      set(gen_opts "${TKCTL_RECORDS_FAST_COMPILE_OPTIONS}")
      set(gen_pch tk_records_fast_pch)
    endif()
  endif()
  tk_records_pch(${gen_pch} "${gen_opts}")
  add_library(${name}_gen OBJECT ${generated})
  target_include_directories(${name}_gen PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
  target_link_libraries(${name}_gen PUBLIC tk_record ${P_DEPS} PRIVATE fmt::fmt)
  target_compile_options(${name}_gen PRIVATE ${gen_opts} -pthread)
  # Unity files of TKCTL_RECORDS_UNITY_BATCH sources: a library's schema files include one
  # another's headers and the same imported ones, which each source would parse and whose
  # inline code it would compile again (the sources name their own tables after their schema
  # file, so that they can share a translation unit). A large schema file's chunks stay alone:
  # they are meant to build side by side.
  tk_unity(${name}_gen GENERATED BATCH ${TKCTL_RECORDS_UNITY_BATCH})
  foreach(src ${generated})
    if(src MATCHES "\\.rec\\.chunk[0-9]+\\.cc$")
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(TKCTL_RECORDS_PCH)
    target_precompile_headers(${name}_gen REUSE_FROM ${gen_pch})
  endif()
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_gen> ${P_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
  target_link_libraries(${name} PUBLIC tk_record ${P_DEPS})
  tk_library_pch(${name})
  set(unity_off)
  if(P_NO_UNITY)
    set(unity_off OFF)
  endif()
  tk_unity(${name} ${unity_off})
  set_target_properties(${name} PROPERTIES TK_PROTOS "${abs_protos}" TK_GENERATED_HEADERS "${generated_headers}")
  add_custom_target(${name}_generate DEPENDS ${generated_headers})
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
  target_link_libraries(${name}_headers INTERFACE tk_record ${P_DEPS})
  add_dependencies(${name}_headers ${name}_generate)
  set_target_properties(${name}_headers PROPERTIES TK_PROTOS "${abs_protos}")
  set(helpers)
  if(P_HELPERS)
    set(helpers ${name}_helpers)
    add_library(${helpers} STATIC ${P_HELPERS})
    target_link_libraries(${helpers} PUBLIC ${name})
    tk_library_pch(${helpers})
    tk_unity(${helpers} ${unity_off})
  endif()
  if(P_TESTS)
    set(tests)
    foreach(t ${P_TESTS})
      get_filename_component(abs ${t} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      list(APPEND tests ${abs})
    endforeach()
  else()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  endif()
  if(tests)
    set(unity)
    if(P_NO_UNITY)
      set(unity NO_UNITY)
    endif()
    tk_test_program(${name}_test ${tests} LIBS ${name} ${helpers} ${P_TEST_DEPS} ${unity})
  endif()
endfunction()

# tk_hub_kinds(<target> ROWS scheme|clients GROUP <group> SCHEMAS <directory below proto/>)
#
# Prints the hub-level rows of the current kinds that the schema files of the group's schema
# library (every .proto of SCHEMAS) declare with (tkctl.kind) and compiles them into <target>, a
# library of the hub layer (record libraries stay free of the hub). A new kind's schema file is
# picked up from the directory: no list names the group's kinds. ROWS scheme:
# ${PROJECT_BINARY_DIR}/gen/proto/<dir>/<group>.kinds.{h,cc} (kind classes, adapters,
# defaulters, AddToScheme); ROWS clients: <group>.clients.{h,cc} (kind clients and the group
# client). All kinds share <group>.
function(tk_hub_kinds target)
  cmake_parse_arguments(K "" "ROWS;GROUP;SCHEMAS" "" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/proto)
  set(out ${PROJECT_BINARY_DIR}/gen/proto)
  set(dir ${K_SCHEMAS})
  file(GLOB protos CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${dir}/*.proto)
  list(SORT protos)
  if(NOT protos)
    message(FATAL_ERROR "tk_hub_kinds(${target}): no schema files in proto/${dir}")
  endif()
  set(extra)
  if(K_ROWS STREQUAL "scheme")
    set(stem ${out}/${dir}/${K_GROUP}.kinds)
  else()
    set(stem ${out}/${dir}/${K_GROUP}.clients)
    # The group's line of the combined typed client's list of groups.
    set(extra ${out}/${dir}/${K_GROUP}.group.inc)
  endif()
  set(abs)
  foreach(p ${protos})
    list(APPEND abs ${root}/${p})
  endforeach()
  add_custom_command(
    OUTPUT ${stem}.h ${stem}.cc ${extra}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND protobuf::protoc --plugin=protoc-gen-tkrec=$<TARGET_FILE:protoc-gen-tkrec>
            --tkrec_out=kinds=${K_ROWS}:${out} -I${root} -I${Protobuf_INCLUDE_DIR} ${abs}
    DEPENDS ${abs} ${root}/tkctl/options.proto ${root}/tkctl/codegen.proto protoc-gen-tkrec
    COMMENT "Generating ${K_ROWS} rows of the ${K_GROUP} kinds"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    # A module whose code is all generated or in headers: the rows get a library of their own
    # that the module hands on.
    set(rows ${target}_${K_ROWS})
    get_target_property(deps ${target} INTERFACE_LINK_LIBRARIES)
    add_library(${rows} STATIC ${stem}.cc)
    target_include_directories(${rows} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
    target_link_libraries(${rows} PUBLIC ${deps})
    # Compiled as the module's own sources would be: the libraries' options and precompiled
    # header (the rows are mostly class templates' glue, no hot path).
    tk_library_pch(${rows})
    target_link_libraries(${target} INTERFACE ${rows})
  else()
    # The rows of all the groups a library compiles go into one translation unit of their own
    # (<target>_rows.cc, which includes them), apart from the hand-written sources: they
    # share the hub client framework and the records' headers, which each row source parsed
    # and compiled again (the fifteen groups of the kind clients: 61 against 29 CPU-seconds).
    set(rows_unit ${PROJECT_BINARY_DIR}/gen/${target}_rows.cc)
    get_target_property(rows ${target} TK_KINDS_ROWS)
    if(NOT rows)
      file(GENERATE OUTPUT ${rows_unit} CONTENT
           "// The generated kind rows of ${target}, compiled as one unit.\n#include \"$<JOIN:$<TARGET_PROPERTY:${target},TK_KINDS_ROWS>,\"\n#include \">\"\n")
      target_sources(${target} PRIVATE ${rows_unit})
      set_source_files_properties(${rows_unit} TARGET_DIRECTORY ${target} PROPERTIES
                                  SKIP_UNITY_BUILD_INCLUSION ON GENERATED ON)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY TK_KINDS_ROWS ${stem}.cc)
    # A source of the target only so that it is generated before the target compiles.
    target_sources(${target} PRIVATE ${stem}.cc)
    set_source_files_properties(${stem}.cc PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY TK_GENERATED_HEADERS ${stem}.h)
  if(extra)
    # <target>_groups.inc lists the groups of every clients run of <target>, one line each
    # (the typed client's members and accessors, and the search of a group by API version).
    get_target_property(groups ${target} TK_KINDS_GROUPS)
    if(NOT groups)
      file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/gen/${target}_groups.inc CONTENT
           "// The groups of ${target}'s typed client, one generated line each.\n#include \"$<JOIN:$<TARGET_PROPERTY:${target},TK_KINDS_GROUPS>,\"\n#include \">\"\n")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY TK_KINDS_GROUPS ${extra})
    # <target>_group_headers.inc includes every group's clients header, for the one source
    # that builds them all.
    get_target_property(headers ${target} TK_KINDS_GROUP_HEADERS)
    if(NOT headers)
      file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/gen/${target}_group_headers.inc CONTENT
           "// The clients headers of ${target}'s groups.\n#include \"$<JOIN:$<TARGET_PROPERTY:${target},TK_KINDS_GROUP_HEADERS>,\"\n#include \">\"\n")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY TK_KINDS_GROUP_HEADERS ${stem}.h)
  endif()
  # Generated: compiled apart, like the records (the hand-written sources of <target> are not
  # held to the generator's names, nor it to theirs).
  set_source_files_properties(${stem}.cc PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

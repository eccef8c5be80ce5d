# Test programs are compiled for build speed, not run speed: a cold build plus all tests has a
# budget (README, "Build budget"; docs/building.md). Every test program made by tk_module and
# tk_proto_library gets these options and the shared GoogleTest precompiled header. Debug and
# sanitizer builds keep their own settings (sanitizer runs want their stack traces).
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR TKCTL_SANITIZE OR TKCTL_FUZZ)
  set(tk_test_opts_default "")
else()
  set(tk_test_opts_default "-O0;-g0")
endif()
# A test program's time limit; the sanitizer build runs the end-to-end programs several times
# slower.
if(TKCTL_SANITIZE)
  set(tk_test_timeout 1800)
else()
  set(tk_test_timeout 600)
endif()
set(TKCTL_TEST_COMPILE_OPTIONS "${tk_test_opts_default}" CACHE STRING
    "Compile options of test programs (after the build type's; empty: the build type's alone)")

# Unity builds: the hand-written sources of a library or program are compiled a batch at a
# time, each batch as one translation unit that includes its sources. Every source of a target
# otherwise instantiates and optimises again the same templates and inline code of the shared
# headers (the JSON library, fmt, the records, the command framework), which is most of its
# compile time: one unity file of 15 sources compiles in well under half the CPU time of the 15
# sources apart. Generated sources are never included (they take their own options and no
# precompiled header). The price: no two sources of one target may define the same name at
# namespace scope (anonymous namespaces and file-level `using` declarations included), and a
# macro or `using namespace` of one source is seen by those after it in its batch. A source
# that cannot share sets SKIP_UNITY_BUILD_INCLUSION (with a comment why); a whole target
# opts out with tk_unity(<target> OFF) or the NO_UNITY of tk_module and tk_proto_library.
# A batch holds up to 64 sources, which puts every target in one unit (tk_hub_storage_groups,
# of more, sets a batch of its own): each further batch parsed the same headers and compiled
# the same templates again (docs/building.md). The price of one unit a
# target: one edit recompiles the whole target, and the compiler cache misses on all of it. The
# dev preset (CMakePresets.json) compiles the hand-written sources source by source instead.
option(TKCTL_UNITY "Compile hand-written libraries, programs and tests as unity files" ON)
set(TKCTL_UNITY_BATCH 64 CACHE STRING "Hand-written library and program sources per unity file")
set(TKCTL_TEST_UNITY_BATCH 64 CACHE STRING "Test sources per unity file")
# Generated sources change only with their schema files, which the sources of every library that
# includes their headers follow anyway: a build that compiles the hand-written sources one by one
# (the dev preset) can keep these in their batches.
option(TKCTL_RECORDS_UNITY "Compile generated record sources as unity files" ${TKCTL_UNITY})

# tk_unity(<target> [OFF] [GENERATED] [BATCH <n>]): makes <target> a unity build (unless
# TKCTL_UNITY is off, or TKCTL_RECORDS_UNITY for a GENERATED target), <n> sources per unity file
# (default TKCTL_UNITY_BATCH); OFF: compiles it source by source.
function(tk_unity target)
  cmake_parse_arguments(U "OFF;GENERATED" "BATCH" "" ${ARGN})
  if(NOT U_BATCH)
    set(U_BATCH ${TKCTL_UNITY_BATCH})
  endif()
  set(unity ${TKCTL_UNITY})
  if(U_GENERATED)
    set(unity ${TKCTL_RECORDS_UNITY})
  endif()
  if(unity AND NOT U_OFF)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${U_BATCH})
  else()
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  endif()
endfunction()

# tk_pch_target(<target> <what>): the OBJECT library that makes a shared precompiled header,
# compiled from an anchor source of its own (written once into the build tree) saying <what>.
function(tk_pch_target target what)
  set(src ${PROJECT_BINARY_DIR}/gen/${target}.cc)
  if(NOT EXISTS ${src})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/gen)
    file(WRITE ${src} "// Anchors ${what}.\n")
  endif()
  add_library(${target} OBJECT ${src})
endfunction()

# The one precompiled GoogleTest/gmock header every test program reuses. GCC takes a
# precompiled header only with the options it was made with, so this target gets exactly the
# options of a test program.
tk_pch_target(tk_gtest_pch "the shared GoogleTest precompiled header")
# -pthread everywhere: test programs whose libraries compile with it (_REENTRANT defined) could
# not take a header made without it, and GoogleTest needs the threads library anyway.
set(tk_test_opts ${TKCTL_TEST_COMPILE_OPTIONS} -pthread)
# The JSON library and fmt are in it too: parsing them is most of the cost of a small source.
# Every test program links both, so that their definitions (FMT_SHARED) match the header's.
set(tk_common_pch_headers ${PROJECT_SOURCE_DIR}/utils/json/nlohmann.h <fmt/format.h> <functional> <map> <memory> <optional>
    <string> <string_view> <vector>)
target_link_libraries(tk_gtest_pch PRIVATE GTest::gmock GTest::gtest fmt::fmt nlohmann_json::nlohmann_json)
target_compile_options(tk_gtest_pch PRIVATE ${tk_test_opts})
target_include_directories(tk_gtest_pch PRIVATE ${PROJECT_SOURCE_DIR})
# Last, the template instances the tests share (tests/instances/instances.h): GoogleTest's
# equality checks on the common pairs of types and the JSON library's parser, writer and
# constructors from literals, declared as explicit instantiations that tk_test_instances
# defines once. The test units took some 60 CPU-seconds less (775 against 712 over 168 units),
# for 18 in the instances' own unit (8 since its literal constructors are only the sizes the
# tests use).
target_precompile_headers(tk_gtest_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${tk_common_pch_headers}
                          ${PROJECT_SOURCE_DIR}/tests/instances/instances.h)
add_library(tk_test_instances STATIC ${PROJECT_SOURCE_DIR}/tests/instances/instances.cc)
target_include_directories(tk_test_instances PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tk_test_instances PUBLIC GTest::gmock GTest::gtest fmt::fmt nlohmann_json::nlohmann_json)
target_compile_options(tk_test_instances PRIVATE ${tk_test_opts})
target_precompile_headers(tk_test_instances REUSE_FROM tk_gtest_pch)

# The one precompiled header of the libraries (tk_module, tk_proto_library): the JSON library,
# fmt and the standard containers, which nearly every source includes and which take longer
# to parse than most sources take to compile. Like the tests' header it is made with -pthread
# and the definitions of fmt, and every library gets the same.
tk_pch_target(tk_lib_pch "the libraries' precompiled header")
target_link_libraries(tk_lib_pch PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
target_compile_options(tk_lib_pch PRIVATE -pthread)
target_precompile_headers(tk_lib_pch PRIVATE ${tk_common_pch_headers})
option(TKCTL_LIB_PCH "Build the libraries with the shared precompiled header" ON)

# Hand-written library code is mostly commands and their flows, whose time goes to the
# platform, the disk and the tools they run: it compiles at GCC's -Og (-O1 with other
# compilers), which builds it a quarter faster than -O2, and -Og a tenth to a sixth faster
# again than -O1 (docs/building.md). The libraries on the program's hot paths are named in
# cmake/fast.cmake and keep the build type's level. (-O1 and -Og of GCC leave out
# -freorder-functions, which keeps start-up and cold code in groups of their own.) The
# generated record sources take the same default (cmake/proto.cmake).
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR TKCTL_SANITIZE OR TKCTL_FUZZ)
  set(tk_o1_opts_default "")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(tk_o1_opts_default "-Og;-freorder-functions")
else()
  set(tk_o1_opts_default "-O1")
endif()
set(TKCTL_LIB_COMPILE_OPTIONS "${tk_o1_opts_default}" CACHE STRING
    "Compile options of hand-written libraries that cmake/fast.cmake does not name (after the build type's)")

# Gives a library target the shared precompiled header and, unless cmake/fast.cmake names it
# (CODE), the options above.
function(tk_library_pch target)
  if(ARGN)
    message(FATAL_ERROR "tk_library_pch(${target} ${ARGN}): a library on a hot path is named in cmake/fast.cmake")
  endif()
  target_link_libraries(${target} PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
  target_compile_options(${target} PRIVATE -pthread)
  get_property(fast GLOBAL PROPERTY TK_FAST_CODE)
  if(target IN_LIST fast)
    set_property(GLOBAL APPEND PROPERTY TK_FAST_CODE_APPLIED ${target})
  else()
    target_compile_options(${target} PRIVATE ${TKCTL_LIB_COMPILE_OPTIONS})
  endif()
  if(TKCTL_LIB_PCH)
    target_precompile_headers(${target} REUSE_FROM tk_lib_pch)
  endif()
endfunction()

# tk_test_program(<target> <sources...> LIBS <libraries...> [NO_UNITY])
#
# A GoogleTest program registered with CTest under the name <target> without its "_test". Its
# sources are compiled as unity files of TKCTL_TEST_UNITY_BATCH sources (see tk_unity) unless
# NO_UNITY.
function(tk_test_program target)
  cmake_parse_arguments(T "UNITY;NO_UNITY" "" "LIBS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} tk_test_instances GTest::gmock GTest::gtest_main fmt::fmt
                        nlohmann_json::nlohmann_json)
  target_compile_options(${target} PRIVATE ${tk_test_opts})
  target_link_options(${target} PRIVATE -pthread)
  target_precompile_headers(${target} REUSE_FROM tk_gtest_pch)
  if(T_NO_UNITY)
    tk_unity(${target} OFF)
  else()
    tk_unity(${target} BATCH ${TKCTL_TEST_UNITY_BATCH})
  endif()
  string(REGEX REPLACE "_test$" "" test_name ${target})
  add_test(NAME ${test_name} COMMAND ${target})
  set_tests_properties(${test_name} PROPERTIES TIMEOUT ${tk_test_timeout})
endfunction()

# tk_test_shards(<test> <program target> <count>)
#
# Runs the GoogleTest program of <test> as <count> CTest tests that CTest runs side by side,
# each with every <count>-th test of the program (GoogleTest's own sharding): <test> itself is
# the first shard, <test>.2 to <test>.<count> the others, so that `ctest -R <test>` still runs
# them all. For programs whose tests mostly wait on other processes: the end-to-end tests run
# the built program thousands of times, and in the sanitizer build every start of it costs
# about a second (a binary of several hundred megabytes), so one after the other they ran
# past the time limit; as eight shards at six jobs none takes more than about six minutes.
function(tk_test_shards test target count)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=0")
  foreach(shard RANGE 2 ${count})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${test}.${shard} COMMAND ${target})
    set_tests_properties(${test}.${shard} PROPERTIES TIMEOUT ${tk_test_timeout}
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# tk_module(<target> [DEPS <targets...>] [TEST_DEPS <targets...>] [NO_UNITY] [TESTING]
#           [EXCLUDE <sources...>])
#
# One directory, one module: every *.cc of the directory except *_test.cc (and the EXCLUDE
# sources, which the directory builds into a library of its own) builds the
# static library <target> (an INTERFACE library when there is none); every *_test.cc
# builds <target>_test, a GoogleTest program registered with CTest under <target>. Both are
# compiled as unity files (see tk_unity) unless NO_UNITY. (UNITY, which once asked for it, is
# still accepted.) Headers are included from the project root: #include "pkg/runtime/cli/command.h".
# TESTING: the library only serves test programs (fixtures, fake servers), so it is compiled
# like them, with their options and precompiled header. A library on a hot path, which keeps the
# build type's optimisation, is named in cmake/fast.cmake.
function(tk_module name)
  cmake_parse_arguments(M "UNITY;NO_UNITY;TESTING;FAST" "" "DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  if(M_FAST)
    message(FATAL_ERROR "tk_module(${name} FAST): a library on a hot path is named in cmake/fast.cmake")
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cc$")
  list(FILTER srcs EXCLUDE REGEX "_fuzz\\.cc$")
  list(FILTER srcs EXCLUDE REGEX "_seeds\\.cc$")  # a fuzz target's seed maker (tk_fuzz_seeds)
  foreach(src ${M_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    if(M_TESTING)
      target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest fmt::fmt nlohmann_json::nlohmann_json)
      # Compiled with the tests' header, it calls the instances tk_test_instances defines.
      target_link_libraries(${name} PUBLIC tk_test_instances)
      target_compile_options(${name} PRIVATE ${tk_test_opts})
      target_precompile_headers(${name} REUSE_FROM tk_gtest_pch)
    else()
      tk_library_pch(${name})
    endif()
    if(M_NO_UNITY)
      tk_unity(${name} OFF)
    else()
      tk_unity(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  if(tests)
    set(unity)
    if(M_NO_UNITY)
      set(unity NO_UNITY)
    endif()
    tk_test_program(${name}_test ${tests} LIBS ${name} ${M_TEST_DEPS} ${unity})
  endif()
endfunction()

# tk_fuzz_target(<target> <source> LIBS <libraries...> CORPUS <files or directories...>
#                [SEEDS <directory> [SEED_LIBS <libraries...>]])
#
# A fuzz target: <source> defines LLVMFuzzerTestOneInput. In a fuzz build (-DTKCTL_FUZZ=ON
# with clang, scripts/fuzz-build) it is a libFuzzer program. In every other build the same
# source is linked with a replay driver instead and CTest runs it (under <target>) over the
# CORPUS seeds: CI keeps every target compiling and its seeds passing for the price of one
# small -O0 program, where a second, instrumented build of everything the targets link would
# cost more than the rest of the test run. The clang check (tk_clang_check) parses the source
# with clang as well, and every header of every library the target links.
#
# SEEDS: the folder, inside one of the CORPUS folders, of the seeds the target makes itself
# (TkFuzzSeeds, utils/testing/fuzzreplay/seeds.h), linked with SEED_LIBS in the replay program
# alone. The test <target>_seeds checks that the folder holds them as the target makes them now.
# Seeds made from a higher layer's fixtures are made there instead (tk_fuzz_seeds).
option(TKCTL_FUZZ_PCH "Build the record fuzz targets' replay programs with their precompiled header" ON)
function(tk_fuzz_target target source)
  cmake_parse_arguments(F "" "SEEDS" "LIBS;CORPUS;SEED_LIBS" ${ARGN})
  get_filename_component(abs ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TK_FUZZ_SOURCES ${abs})
  set_property(GLOBAL APPEND PROPERTY TK_FUZZ_TARGETS ${target})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${F_LIBS})
  # The record fuzz bodies (pkg/runtime/record/fuzz_body.h) write back what they read, in the
  # binary form the program never writes: a target over records links the writer too.
  tk_link_closure(closure ${F_LIBS})
  if(tk_record IN_LIST closure)
    target_link_libraries(${target} PRIVATE tk_record_encode)
  endif()
  set(corpus)
  foreach(c ${F_CORPUS})
    get_filename_component(c ${c} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND corpus ${c})
  endforeach()
  if(TKCTL_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(${target} PRIVATE TKCTL_FUZZ_BUILD)
    # The fuzz build's list of its programs and their corpora (fuzz_targets.txt), for scripts/fuzz-run.
    string(REPLACE ";" "\t" corpus_cells "${corpus}")
    set_property(GLOBAL APPEND_STRING PROPERTY TK_FUZZ_MANIFEST "${target}\t$<TARGET_FILE:${target}>\t${corpus_cells}\n")
  else()
    target_link_libraries(${target} PRIVATE tk_fuzz_replay ${F_SEED_LIBS})
    target_compile_options(${target} PRIVATE ${tk_test_opts})
    # A source over records parses the record fuzz bodies first (the record runtime and the test
    # records they check the writers with): about 1.1 CPU-s of its 1.9, taken once here for all
    # of them. The header is precompiled with exactly the options of a fuzz target.
    file(READ ${abs} fuzz_text)
    if(TKCTL_FUZZ_PCH AND fuzz_text MATCHES "#include \"pkg/runtime/record/fuzz_body.h\"")
      if(NOT TARGET tk_fuzz_pch)
        tk_pch_target(tk_fuzz_pch "the precompiled header of the record fuzz targets")
        target_link_libraries(tk_fuzz_pch PRIVATE tk_record tk_record_encode tk_record_testdata)
        target_include_directories(tk_fuzz_pch PRIVATE ${PROJECT_SOURCE_DIR})
        target_compile_options(tk_fuzz_pch PRIVATE ${tk_test_opts})
        target_precompile_headers(tk_fuzz_pch PRIVATE <cstddef> <cstdint> <string_view>
                                  ${PROJECT_SOURCE_DIR}/pkg/runtime/record/fuzz_body.h)
      endif()
      target_link_libraries(${target} PRIVATE tk_record_testdata)
      target_precompile_headers(${target} REUSE_FROM tk_fuzz_pch)
    endif()
    add_test(NAME ${target} COMMAND ${target} ${corpus})
    set_tests_properties(${target} PROPERTIES TIMEOUT ${tk_test_timeout})
    if(F_SEEDS)
      get_filename_component(seeds ${F_SEEDS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      set(inside FALSE)
      foreach(c ${corpus})
        cmake_path(IS_PREFIX c "${seeds}" NORMALIZE within)
        if(within)
          set(inside TRUE)
        endif()
      endforeach()
      if(NOT inside)
        message(FATAL_ERROR "tk_fuzz_target(${target}): SEEDS ${F_SEEDS} lies in none of its CORPUS folders")
      endif()
      # Times in seeds are written as the process's zone gives them: the same zone everywhere.
      set_property(GLOBAL APPEND PROPERTY TK_FUZZ_SEEDED_TARGETS ${target})
      add_test(NAME ${target}_seeds COMMAND ${target} --check-seeds ${seeds})
      set_tests_properties(${target}_seeds PROPERTIES TIMEOUT ${tk_test_timeout} ENVIRONMENT TZ=UTC)
    endif()
  endif()
endfunction()

# tk_fuzz_seeds(<target> <source> [LIBS <libraries...>])
#
# The seed maker of a fuzz target of a lower layer, in the layer whose schemes, records or
# fixtures its seeds are made from: <source>, a file of its own named *_seeds.cc (never a library
# source, see tk_module), defines the target's TkFuzzSeeds, and is compiled and linked, with
# LIBS, into the target's replay program alone, never into the libFuzzer program. The target
# names its SEEDS folder as ever. Recorded here and joined to the target once every folder is
# read (tk_apply_fuzz_seeds), as the target may stand in a folder read later.
function(tk_fuzz_seeds target source)
  cmake_parse_arguments(S "" "" "LIBS" ${ARGN})
  if(TKCTL_FUZZ)
    return()
  endif()
  get_filename_component(abs ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT abs MATCHES "_seeds\\.cc$")
    message(FATAL_ERROR "tk_fuzz_seeds(${target}): a seed maker's file is named *_seeds.cc, not ${source}")
  endif()
  string(REPLACE ";" "," libs "${S_LIBS}")
  set_property(GLOBAL APPEND PROPERTY TK_FUZZ_SEED_MAKERS "${target}|${abs}|${libs}")
endfunction()

# Joins each seed maker (tk_fuzz_seeds) to its target's replay program; called once, after every
# folder is read. A target that is no fuzz target with a SEEDS folder, or that has two seed
# makers, stops the configuration.
function(tk_apply_fuzz_seeds)
  get_property(makers GLOBAL PROPERTY TK_FUZZ_SEED_MAKERS)
  get_property(seeded GLOBAL PROPERTY TK_FUZZ_SEEDED_TARGETS)
  set(done)
  foreach(maker ${makers})
    string(REPLACE "|" ";" cells "${maker}")
    list(GET cells 0 target)
    list(GET cells 1 source)
    list(GET cells 2 libs)
    string(REPLACE "," ";" libs "${libs}")
    if(NOT target IN_LIST seeded)
      message(FATAL_ERROR "tk_fuzz_seeds(${target}): no fuzz target of that name names a SEEDS folder")
    endif()
    if(target IN_LIST done)
      message(FATAL_ERROR "tk_fuzz_seeds(${target}): the target has a seed maker already")
    endif()
    list(APPEND done ${target})
    # Compiled as test support is, with the tests' precompiled header: a seed maker's own
    # includes are mostly the JSON library and the standard containers.
    add_library(${target}_seed_maker OBJECT ${source})
    target_include_directories(${target}_seed_maker PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
    target_link_libraries(${target}_seed_maker PRIVATE ${libs} tk_test_instances)
    target_compile_options(${target}_seed_maker PRIVATE ${tk_test_opts})
    target_precompile_headers(${target}_seed_maker REUSE_FROM tk_gtest_pch)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_seed_maker>)
    target_link_libraries(${target} PRIVATE ${libs} tk_test_instances)
  endforeach()
endfunction()

# tk_link_closure(<var> <targets...>): the project's own targets that <targets> link, directly
# or through one another (<targets> included), in the order first met. Imported targets (the
# system's libraries) are left out.
function(tk_link_closure var)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(NOT TARGET "${t}")
      continue()  # a generator expression, a directory marker or a plain library name
    endif()
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${property})
      if(libs)
        list(APPEND todo ${libs})
      endif()
    endforeach()
  endwhile()
  set(${var} ${seen} PARENT_SCOPE)
endfunction()

# tk_clang_check(<test> LIBS <targets...> [SOURCES <files...>] [HEADERS <headers...>])
#
# A test that has clang 16 parse (syntax and template instantiation only, no code) every header
# of every library that LIBS link, directly or not: the headers beside each library's sources
# and the headers generated for it (records, kind rows), in one translation unit with HEADERS;
# SOURCES are parsed as translation units of their own. The fuzz builds use clang and the
# ordinary build does not, and clang refuses constructs that GCC lets through (a list of a
# record defined further down its file; a record holding a list of pairs of itself with
# implicit special members), so a fuzz build broken that way would otherwise go unnoticed
# until someone fuzzes. With LIBRARY_SOURCES, clang also parses every translation unit of those
# libraries as their build compiles it (tests <test>_sources_<n>, about TKCTL_CLANG_CHECK_PARTS
# of them): what a fuzz build compiles, the check has parsed. No test when clang 16 is missing.
#
# The includes every unit of a library starts with (its precompiled header's: the JSON library,
# fmt and the standard containers, or the records' standard headers and record runtime) took
# clang longer to parse than most units' own code, and were parsed again for each of some two
# hundred units: each distinct list is parsed once into a clang precompiled header, with the
# templates its headers use already instantiated, which the units load (-include-pch). The
# headers' own code is checked where the header is made; each unit's own code, unit by unit.
#
# The generated record headers of the libraries TKCTL_CLANG_CHECK_SHARED_RECORDS names are
# parsed into that precompiled header too, for the units of every target that links one of
# them (and for the header unit and the sources parsed beside it), which then load one header
# per distinct set. The configuration records' header (1.2 MB) took about 1.5 CPU-seconds a
# unit and was parsed again by 27 units (49 of their 106 CPU-seconds), the hub's common records
# by some 70: with both, the whole check takes a fifth to a quarter less (205 CPU-seconds
# against 259, 199 against 271, side by side on a shared machine). Each further library adds
# precompiled headers (one per combination met) that cost more than they save: the hub's
# cluster records gave nothing, the common and core records together made it 225 against 199.
# Record headers only, and only where linked: a precompiled header of every header cost each
# unit about 2 CPU-seconds more (clang leaves the virtual members of the class templates whose
# tables the headers use, the hub's convertors, to each unit that loads it), and a runtime
# header a unit does not include can change its name lookup (a unit's own alias of a name the
# header declares in the same namespace turns ambiguous).
set(TKCTL_CLANG_CHECK_PARTS 12 CACHE STRING "Tests the clang check of the libraries' sources is split into")
set(TKCTL_CLANG_CHECK_SHARED_RECORDS tk_config_records tk_hubpb CACHE STRING
    "Record libraries whose headers the clang check parses once per precompiled header")
# The record headers of the libraries TKCTL_CLANG_CHECK_HEADER_UNIT_RECORDS names go into the
# precompiled header of the header unit and the sources parsed beside it only, chained on theirs:
# the test records, whose lists header the record fuzz bodies include (16 fuzz sources, a
# quarter of a CPU-second each).
set(TKCTL_CLANG_CHECK_HEADER_UNIT_RECORDS tk_record_testdata CACHE STRING
    "Record libraries whose headers the clang check's header unit and fuzz sources load precompiled")
set(tk_clang_check_flags -std=c++2b -fsyntax-only ${TKCTL_CLANG16_FLAGS} -pthread)

# tk_pch_includes(<var> <headers...>): the #include lines of a precompiled header's list
# (<system> headers and "quoted" ones).
function(tk_pch_includes var)
  set(text "")
  foreach(h ${ARGN})
    if(h MATCHES "^<")
      string(APPEND text "#include ${h}\n")
    else()
      string(APPEND text "#include \"${h}\"\n")
    endif()
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# tk_clang_check_pch(<var> <fixture> <layers...>): the clang precompiled header of <layers>
# (each some lines of #include, in order; empty ones left out) in <var>, and in <fixture> the
# CTest fixture that makes it: a test (tk_clang_check_pch_<key>) of its own, once per distinct
# list, so that a header of it that clang refuses fails a test, as it did when each unit parsed
# it, and not the build. Of several layers (a unit's includes, then the shared record headers),
# the last is chained on the precompiled header of the others, which it loads and extends:
# those are parsed once, not again with each set of records they are met with (the precompiled
# headers took 18 CPU-seconds, chained 10).
function(tk_clang_check_pch var fixture)
  set(layers)
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 2 ${last})
    if(NOT "${ARGV${i}}" STREQUAL "")
      list(APPEND layers "${ARGV${i}}")
    endif()
  endforeach()
  list(POP_BACK layers body)
  string(JOIN "" all ${layers} "${body}")
  set(base_flags)
  set(base_fixture)
  if(layers)
    tk_clang_check_pch(base_pch base_fixture ${layers})
    set(base_flags -include-pch ${base_pch})
  endif()
  tk_pch_includes(common ${tk_common_pch_headers})
  if(all STREQUAL common)
    # The libraries' common includes: with the templates most of their units instantiate and
    # <chrono> (cmake/tk_clang_check_common.h), about a tenth less for those units.
    string(APPEND body "#include \"${PROJECT_SOURCE_DIR}/cmake/tk_clang_check_common.h\"\n")
  endif()
  string(MD5 key "${all}")
  string(SUBSTRING ${key} 0 12 key)
  set(dir ${PROJECT_BINARY_DIR}/gen/tk_clang_check_pch)
  set(pch ${dir}/${key}.pch)
  set(name tk_clang_check_pch_${key})
  if(NOT TEST ${name})
    file(GENERATE OUTPUT ${dir}/${key}.h CONTENT "// Parsed once for the clang check's units.\n${body}")
    set(flags ${tk_clang_check_flags})
    list(REMOVE_ITEM flags -fsyntax-only)
    add_test(NAME ${name}
      COMMAND ${TKCTL_CLANG_CHECK_CXX} ${flags} -fpch-instantiate-templates ${base_flags}
              -I${PROJECT_SOURCE_DIR} -I${PROJECT_BINARY_DIR}/gen -x c++-header ${dir}/${key}.h -o ${pch})
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name})
    if(base_fixture)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${base_fixture})
    endif()
  endif()
  set(${var} ${pch} PARENT_SCOPE)
  set(${fixture} ${name} PARENT_SCOPE)
endfunction()

# tk_clang_check_records(<var> <record libraries> <targets...>): the #include lines of the
# generated record headers of those of <record libraries> (a list) that <targets> link,
# directly or not; tk_clang_check_shared(<var> <targets...>): of the
# TKCTL_CLANG_CHECK_SHARED_RECORDS libraries.
function(tk_clang_check_records var record_libs)
  tk_link_closure(closure ${ARGN})
  set(shared)
  foreach(lib ${record_libs})
    if(lib IN_LIST closure)
      get_target_property(generated ${lib} TK_GENERATED_HEADERS)
      foreach(h ${generated})
        if(h MATCHES "\\.rec\\.h$")
          list(APPEND shared ${h})
        endif()
      endforeach()
    endif()
  endforeach()
  tk_pch_includes(text ${shared})
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(tk_clang_check_shared var)
  tk_clang_check_records(text "${TKCTL_CLANG_CHECK_SHARED_RECORDS}" ${ARGN})
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(tk_clang_check test)
  cmake_parse_arguments(C "LIBRARY_SOURCES" "" "LIBS;SOURCES;HEADERS" ${ARGN})
  find_program(TKCTL_CLANG_CHECK_CXX NAMES clang++-16)
  if(NOT TKCTL_CLANG_CHECK_CXX)
    return()
  endif()
  tk_link_closure(libs ${C_LIBS})
  set(headers ${C_HEADERS})
  foreach(lib ${libs})
    get_target_property(dir ${lib} SOURCE_DIR)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE ours)
    if(ours)
      file(GLOB own CONFIGURE_DEPENDS ${dir}/*.h)
      list(APPEND headers ${own})
    endif()
    get_target_property(generated ${lib} TK_GENERATED_HEADERS)
    if(generated)
      list(APPEND headers ${generated})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(tu ${PROJECT_BINARY_DIR}/gen/${test}.cc)
  set(text "// The headers parsed by the clang check ${test}.\n")
  foreach(h ${headers})
    string(APPEND text "#include \"${h}\"\n")
  endforeach()
  file(GENERATE OUTPUT ${tu} CONTENT "${text}")
  tk_pch_includes(common ${tk_common_pch_headers})
  tk_clang_check_shared(shared ${C_LIBS})
  tk_clang_check_records(own "${TKCTL_CLANG_CHECK_HEADER_UNIT_RECORDS}" ${C_LIBS})
  tk_clang_check_pch(common_pch common_fixture "${common}" "${shared}" "${own}")
  add_test(NAME ${test}
    COMMAND ${TKCTL_CLANG_CHECK_CXX} ${tk_clang_check_flags} -include-pch ${common_pch}
            -I${PROJECT_SOURCE_DIR} -I${PROJECT_BINARY_DIR}/gen ${tu} ${C_SOURCES})
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${common_fixture})
  if(NOT C_LIBRARY_SOURCES)
    return()
  endif()

  # The libraries' own translation units, as a build of them compiles each: a unity target's
  # sources in its batches (the ones that skip unity inclusion alone), the others source by
  # source, each behind the includes of the target's precompiled header (which a build forces
  # in, and on which a source may lean). Generated record sources belong to the object library
  # <library>_gen, linked by its objects.
  set(units)
  set(groups)
  set(n 0)
  foreach(lib ${libs})
    foreach(target ${lib} ${lib}_gen)
      if(NOT TARGET ${target})
        continue()
      endif()
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "EXECUTABLE")
        continue()  # nothing compiled, or a program whose source SOURCES names
      endif()
      get_target_property(dir ${target} SOURCE_DIR)
      get_target_property(bindir ${target} BINARY_DIR)
      get_target_property(sources ${target} SOURCES)
      set(prefix "")
      get_target_property(pch_from ${target} PRECOMPILE_HEADERS_REUSE_FROM)
      set(pch_target ${target})
      if(pch_from)
        set(pch_target ${pch_from})
      endif()
      get_target_property(pch ${pch_target} PRECOMPILE_HEADERS)
      set(pch_file "")
      if(pch)
        tk_pch_includes(prefix ${pch})
      endif()
      tk_clang_check_shared(shared ${lib})
      if(pch OR shared)
        tk_clang_check_pch(pch_file pch_fixture "${prefix}" "${shared}")
        set(fixture_of_${pch_fixture} ${pch_file})
      endif()
      # The target's own definitions, as its build passes them.
      set(defines "")
      get_target_property(defs ${target} COMPILE_DEFINITIONS)
      if(defs)
        foreach(d ${defs})
          if(d MATCHES "^\\$<")
            continue()
          endif()
          if(d MATCHES "^([^=]+)=(.*)$")
            string(APPEND defines "#define ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
          else()
            string(APPEND defines "#define ${d} 1\n")
          endif()
        endforeach()
      endif()
      get_target_property(unity ${target} UNITY_BUILD)
      get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
      if(NOT batch)
        set(batch 8)
      endif()
      set(group)
      set(alone)
      foreach(src ${sources})
        if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(cc|cpp|cxx)$")
          continue()
        endif()
        if(NOT IS_ABSOLUTE "${src}")
          if(EXISTS "${dir}/${src}")
            set(src "${dir}/${src}")
          else()
            set(src "${bindir}/${src}")
          endif()
        endif()
        get_source_file_property(header_only "${src}" TARGET_DIRECTORY ${target} HEADER_FILE_ONLY)
        if(header_only)
          continue()  # compiled as part of another unit (the kinds' rows)
        endif()
        get_source_file_property(skip "${src}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        if(unity AND NOT skip)
          list(APPEND group "${src}")
        else()
          list(APPEND alone "${src}")
        endif()
      endforeach()
      set(batches)
      set(current)
      set(count 0)
      foreach(src ${group})
        string(APPEND current "#include \"${src}\"\n")
        math(EXPR count "${count} + 1")
        if(count EQUAL batch)
          list(APPEND batches "${current}")
          set(current)
          set(count 0)
        endif()
      endforeach()
      if(current)
        list(APPEND batches "${current}")
      endif()
      foreach(src ${alone})
        list(APPEND batches "#include \"${src}\"\n")
      endforeach()
      foreach(body IN LISTS batches)
        set(unit ${PROJECT_BINARY_DIR}/gen/${test}/${target}_${n}.cc)
        math(EXPR n "${n} + 1")
        file(GENERATE OUTPUT ${unit} CONTENT "// A translation unit of ${target}, as its build compiles it.\n${defines}${prefix}${body}")
        # Units are grouped by the precompiled header they load ("-" for none): one clang
        # command takes one.
        if(pch_file)
          set(group_key ${pch_fixture})
        else()
          set(group_key "-")
        endif()
        if(NOT group_key IN_LIST groups)
          list(APPEND groups ${group_key})
        endif()
        string(MD5 group_var "${group_key}")
        list(APPEND units_${group_var} ${unit})
        list(APPEND units ${unit})
      endforeach()
    endforeach()
  endforeach()
  # Split over several tests, so that CTest runs them side by side; each test takes units of
  # one group.
  list(LENGTH units total)
  set(parts ${TKCTL_CLANG_CHECK_PARTS})
  math(EXPR per "(${total} + ${parts} - 1) / ${parts}")
  set(part 0)
  foreach(group_key ${groups})
    string(MD5 group_var "${group_key}")
    set(pch_flags)
    if(NOT group_key STREQUAL "-")
      set(pch_flags -include-pch ${fixture_of_${group_key}})
    endif()
    list(LENGTH units_${group_var} count)
    set(first 0)
    while(first LESS count)
      list(SUBLIST units_${group_var} ${first} ${per} chunk)
      add_test(NAME ${test}_sources_${part}
        COMMAND ${TKCTL_CLANG_CHECK_CXX} ${tk_clang_check_flags} ${pch_flags}
                -I${PROJECT_SOURCE_DIR} -I${PROJECT_BINARY_DIR}/gen ${chunk})
      if(NOT group_key STREQUAL "-")
        set_tests_properties(${test}_sources_${part} PROPERTIES FIXTURES_REQUIRED ${group_key})
      endif()
      math(EXPR part "${part} + 1")
      math(EXPR first "${first} + ${per}")
    endwhile()
  endforeach()
endfunction()

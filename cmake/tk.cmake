# Test programs are compiled for build speed, not run speed: a cold build plus all tests has a
# budget (README, "Build budget"). Every test program made by tk_module and tk_proto_library
# gets these options and the shared GoogleTest precompiled header; those whose module says
# UNITY are compiled as a few unity files. Debug and sanitizer builds keep their own settings
# (sanitizer runs want their stack traces).
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR TKCTL_SANITIZE OR TKCTL_FUZZ)
  set(tk_test_opts_default "")
else()
  set(tk_test_opts_default "-O0;-g0")
endif()
set(TKCTL_TEST_COMPILE_OPTIONS "${tk_test_opts_default}" CACHE STRING
    "Compile options of test programs (after the build type's; empty: the build type's alone)")
option(TKCTL_TEST_UNITY "Compile the test programs of modules that say UNITY as unity files" ON)
set(TKCTL_TEST_UNITY_BATCH 8 CACHE STRING "Test sources per unity file")

# The one precompiled GoogleTest/gmock header every test program reuses. GCC takes a
# precompiled header only with the options it was made with, so this target gets exactly the
# options of a test program.
set(tk_pch_src ${PROJECT_BINARY_DIR}/gen/tk_gtest_pch.cc)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/gen)
if(NOT EXISTS ${tk_pch_src})
  file(WRITE ${tk_pch_src} "// Anchors the shared GoogleTest precompiled header.\n")
endif()
add_library(tk_gtest_pch OBJECT ${tk_pch_src})
# -pthread everywhere: test programs whose libraries compile with it (_REENTRANT defined) could
# not take a header made without it, and GoogleTest needs the threads library anyway.
set(tk_test_opts ${TKCTL_TEST_COMPILE_OPTIONS} -pthread)
target_link_libraries(tk_gtest_pch PRIVATE GTest::gmock GTest::gtest)
target_compile_options(tk_gtest_pch PRIVATE ${tk_test_opts})
target_precompile_headers(tk_gtest_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)

# tk_test_program(<target> <sources...> LIBS <libraries...> [UNITY])
#
# A GoogleTest program registered with CTest under the name <target> without its "_test".
# UNITY: the sources share one translation unit per batch, so no two files of the program may
# define the same name at namespace scope (anonymous namespaces included); a file that cannot
# share sets the source property SKIP_UNITY_BUILD_INCLUSION.
function(tk_test_program target)
  cmake_parse_arguments(T "UNITY" "" "LIBS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_options(${target} PRIVATE ${tk_test_opts})
  target_link_options(${target} PRIVATE -pthread)
  target_precompile_headers(${target} REUSE_FROM tk_gtest_pch)
  if(TKCTL_TEST_UNITY AND T_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TKCTL_TEST_UNITY_BATCH})
  endif()
  string(REGEX REPLACE "_test$" "" test_name ${target})
  add_test(NAME ${test_name} COMMAND ${target})
  set_tests_properties(${test_name} PROPERTIES TIMEOUT 600)
endfunction()

# tk_module(<target> [DEPS <targets...>] [TEST_DEPS <targets...>] [UNITY])
#
# One directory, one module: every *.cc of the directory except *_test.cc builds the
# static library <target> (an INTERFACE library when there is none); every *_test.cc
# builds <target>_test, a GoogleTest program registered with CTest under <target> (UNITY: as
# unity files, see tk_test_program). Headers are included from the project root:
# #include "pkg/cli/command.h".
function(tk_module name)
  cmake_parse_arguments(M "UNITY" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cc$")
  list(FILTER srcs EXCLUDE REGEX "_fuzz\\.cc$")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  if(tests)
    set(unity)
    if(M_UNITY)
      set(unity UNITY)
    endif()
    tk_test_program(${name}_test ${tests} LIBS ${name} ${M_TEST_DEPS} ${unity})
  endif()
endfunction()

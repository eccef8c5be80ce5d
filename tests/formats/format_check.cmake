# The build-time check of Go-style formats (gofmt.h, CheckedFormat): a fixture whose formats
# match their operands compiles, and each case of a fixture with a mismatch fails to
# compile, naming the check that refused it. Run by CTest:
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<repository> -DBAD=<fixture> -DCASES=<n> -DCHECK=<name>
#         [-DHEADER=<file>] -P format_check.cmake
# HEADER: the includes the fixtures share, precompiled beforehand by
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<repository> -DHEADER=<file> -DMAKE_HEADER=ON
#         -P format_check.cmake
# (parsing them is most of the time of each of the twenty compiles). A fixture still includes
# them itself; without the precompiled header the compiles take the same course, slower.
set(dir ${SOURCE_DIR}/tests/formats/testdata)
set(flags -std=c++23 -I${SOURCE_DIR})

if(MAKE_HEADER)
  file(WRITE ${HEADER} "// The includes of the format check's fixtures.\n#include <cstddef>\n#include <string>\n"
       "#include <string_view>\n#include \"pkg/runtime/log/log.h\"\n#include \"utils/error.h\"\n"
       "#include \"utils/gofmt/gofmt.h\"\n")
  execute_process(COMMAND ${CXX} ${flags} -x c++-header ${HEADER} -o ${HEADER}.gch RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fixtures' header did not compile:\n${err}")
  endif()
  return()
endif()

list(APPEND flags -fsyntax-only)
if(HEADER)
  list(APPEND flags -include ${HEADER})
endif()

execute_process(COMMAND ${CXX} ${flags} ${dir}/good.cc RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "good.cc did not compile:\n${err}")
endif()

foreach(n RANGE 1 ${CASES})
  execute_process(COMMAND ${CXX} ${flags} -DBAD_CASE=${n} ${dir}/${BAD} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${BAD} case ${n} compiled: its mismatched format went unnoticed")
  endif()
  if(NOT err MATCHES "${CHECK}")
    message(FATAL_ERROR "${BAD} case ${n} failed for another reason than ${CHECK}:\n${err}")
  endif()
endforeach()
message(STATUS "format check: good.cc compiles, ${CASES} cases of ${BAD} refused by ${CHECK}")

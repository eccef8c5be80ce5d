# The build-time check of Go-style formats (gofmt.h, CheckedFormat): a fixture whose formats
# match their operands compiles, and each case of a fixture with a mismatch fails to
# compile, naming the check that refused it. Run by CTest:
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<repository> -DBAD=<fixture> -DCASES=<n> -DCHECK=<name>
#         -P format_check.cmake
set(dir ${SOURCE_DIR}/utils/gofmt/testdata/format_check)
set(flags -std=c++23 -fsyntax-only -I${SOURCE_DIR})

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

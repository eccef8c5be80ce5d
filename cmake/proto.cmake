# tk_proto_library(<target> PROTOS <files...> [DEPS <proto targets or libraries...>]
#                  [SOURCES <hand-written .cc...>] [TEST_DEPS <targets...>])
#
# Generates C++ records from schema files at build time with our plugin protoc-gen-tkrec and
# builds them into the static library <target>. PROTOS are paths relative to the calling
# directory, which must lie below proto/ (protoc's import root is proto/, so a schema imports
# another as "types/common/common.proto" and our options as "tkctl/options.proto").
# Generated code goes to ${PROJECT_BINARY_DIR}/gen/proto/<path>.rec.{h,cc} and is included as
# "proto/<path>.rec.h". DEPS are the proto libraries of imported schema files (and any other
# libraries the SOURCES need). SOURCES are hand-written helpers compiled into the same library
# (e.g. the functions of records with their own JSON form). *_test.cc files of the calling
# directory build <target>_test, registered with CTest under <target>.
function(tk_proto_library name)
  cmake_parse_arguments(P "" "" "PROTOS;DEPS;SOURCES;TEST_DEPS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/proto)
  set(out ${PROJECT_BINARY_DIR}/gen/proto)
  set(generated)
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
    add_custom_command(
      OUTPUT ${h} ${cc}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
      COMMAND protobuf::protoc --plugin=protoc-gen-tkrec=$<TARGET_FILE:protoc-gen-tkrec>
              --tkrec_out=${out} -I${root} -I${Protobuf_INCLUDE_DIR} ${abs}
      DEPENDS ${abs_protos} ${dep_protos} ${root}/tkctl/options.proto protoc-gen-tkrec
      COMMENT "Generating records of ${rel}"
      VERBATIM)
    list(APPEND generated ${cc})
  endforeach()
  add_library(${name} STATIC ${generated} ${P_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/gen)
  target_link_libraries(${name} PUBLIC tk_record ${P_DEPS})
  set_target_properties(${name} PROPERTIES TK_PROTOS "${abs_protos}")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  if(tests)
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${name} ${P_TEST_DEPS} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name}_test)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# tk_hub_kinds(<target> ROWS scheme|clients GROUP <group> PROTOS <paths below proto/...>)
#
# Prints the hub-level rows of the current kinds that the schema files declare with
# (tkctl.kind) and compiles them into <target>, a library of the hub layer (record libraries
# stay free of the hub). ROWS scheme: ${PROJECT_BINARY_DIR}/gen/proto/<dir>/<group>.kinds.{h,cc}
# (adapters, defaulters, AddToScheme); ROWS clients: <group>.clients.{h,cc} (kind clients and
# the group client). <dir> is the directory of the first schema file; all kinds share <group>.
function(tk_hub_kinds target)
  cmake_parse_arguments(K "" "ROWS;GROUP" "PROTOS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/proto)
  set(out ${PROJECT_BINARY_DIR}/gen/proto)
  list(GET K_PROTOS 0 first)
  get_filename_component(dir ${first} DIRECTORY)
  if(K_ROWS STREQUAL "scheme")
    set(stem ${out}/${dir}/${K_GROUP}.kinds)
  else()
    set(stem ${out}/${dir}/${K_GROUP}.clients)
  endif()
  set(abs)
  foreach(p ${K_PROTOS})
    list(APPEND abs ${root}/${p})
  endforeach()
  add_custom_command(
    OUTPUT ${stem}.h ${stem}.cc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND protobuf::protoc --plugin=protoc-gen-tkrec=$<TARGET_FILE:protoc-gen-tkrec>
            --tkrec_out=kinds=${K_ROWS}:${out} -I${root} -I${Protobuf_INCLUDE_DIR} ${abs}
    DEPENDS ${abs} ${root}/tkctl/options.proto protoc-gen-tkrec
    COMMENT "Generating ${K_ROWS} rows of the ${K_GROUP} kinds"
    VERBATIM)
  target_sources(${target} PRIVATE ${stem}.cc)
endfunction()

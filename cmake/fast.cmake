# The hot paths: every library that compiles at a higher level than the rest, in one list.
#
# Hand-written libraries compile at GCC's -Og (TKCTL_LIB_COMPILE_OPTIONS) and generated record
# sources at -Og too (TKCTL_RECORDS_COMPILE_OPTIONS), since most of the program's time goes to
# the platform, the disk and the tools it runs. What runs for every record, item, row or
# request of a long listing keeps more:
#   CODE     the library's hand-written sources keep the build type's level (-O2 in Release);
#   RECORDS  the record library's generated sources keep -O1 (TKCTL_RECORDS_FAST_COMPILE_OPTIONS).
# Debug and sanitizer builds compile everything at their own level, so the list changes nothing
# there. A library is named here, not in its own CMakeLists.txt; a name that no library of the
# tree takes stops the configuration.
#
# tk_fast(<library> CODE|RECORDS <why>)
function(tk_fast name kind why)
  if(NOT kind MATCHES "^(CODE|RECORDS)$")
    message(FATAL_ERROR "tk_fast(${name}): ${kind} is neither CODE nor RECORDS")
  endif()
  set_property(GLOBAL APPEND PROPERTY TK_FAST_${kind} ${name})
endfunction()

tk_fast(tk_record          CODE    "the record engine: every record read, written, copied or destroyed goes through it")
tk_fast(tk_record_encode   CODE    "the record engine's binary writer and size pass, which the tests, fuzz replays and benchmarks run")
tk_fast(tk_json            CODE    "every reply, resource file and configuration file is read and written as JSON documents")
tk_fast(tk_yaml            CODE    "resource files are read as YAML, and -o yaml writes every record of a listing")
tk_fast(tk_jsonpath        CODE    "-o jsonpath and custom columns evaluate their paths over every item of a listing")
tk_fast(tk_gofmt           CODE    "Go-style formatting of every value the printers and messages show")
tk_fast(tk_unicode         CODE    "runs once per rune of every text the configuration checks compare (one small unit)")
tk_fast(tk_curl            CODE    "every request's transfer goes through it (and it is a small unit)")
tk_fast(tk_log             CODE    "a listing shown with -o json or yaml checks every record's text for secrets here")
tk_fast(tk_printer         CODE    "the table and YAML printers write every row of a listing")
tk_fast(tk_authprofile     CODE    "every request is signed and its headers checked here; the --v3 cluster table sends two per cluster")
tk_fast(tk_templates       CODE    "templates are executed node by node over every value they render")
tk_fast(tk_documents       CODE    "every document of a resource file is split, read and checked here")
tk_fast(tk_hub_codec       CODE    "the typed client decodes every item of a list reply here")
tk_fast(tk_hubpb           CODE    "its hand-written JSON forms: a pipeline listing writes every stage's variables and members through them")
tk_fast(tk_hubpb           RECORDS "every hub record holds their metadata and status records")
tk_fast(tk_proto_common    RECORDS "the metadata every platform record holds")
tk_fast(tk_infrapb         RECORDS "the cluster commands read and list thousands of these records")
tk_fast(tk_eaaspb          RECORDS "environment templates and their resources are read a list at a time")
tk_fast(tk_config_records  RECORDS "a workload record holds some fifty records and lists of records, built, grown and destroyed for every one read")

# Once the tree is configured: every name above is a library that took its level from the list
# (tk_library_pch marks the CODE ones, tk_proto_library the RECORDS ones).
function(tk_fast_check)
  foreach(kind CODE RECORDS)
    get_property(names GLOBAL PROPERTY TK_FAST_${kind})
    get_property(applied GLOBAL PROPERTY TK_FAST_${kind}_APPLIED)
    foreach(name ${names})
      if(NOT name IN_LIST applied)
        message(FATAL_ERROR "cmake/fast.cmake names ${name} (${kind}), which no library of the tree is")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tk_fast_check)

# Writes OUT, a C++ header with the date of the source being built, so that
# two builds of the same source give the same programs: SOURCE_DATE_EPOCH
# when it is set, else the time of the last commit in SOURCE, else none.
# The file is rewritten only when the date changes, so nothing is compiled
# again for a build of the same commit.
#   cmake -DSOURCE=<source folder> -DOUT=<header> -P source_date.cmake

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${SOURCE}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP date "%Y-%m-%d" UTC)  # honours SOURCE_DATE_EPOCH
else()
  set(date "unknown")
endif()

set(text "#pragma once\n// Made by the build: the date of the source built.\n"
         "namespace kv {\ninline constexpr char kSourceDate[] = \"${date}\";\n}\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()

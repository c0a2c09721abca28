# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows version resource of a program, from packaging/windows/stovrin.rc.in.

# Writes to `output` the resource script with the icon `icon` and the version `version` ("1.1" or up to four
# numbers): the texts carry the version as it is, the numeric version, which Windows compares, all four parts
# with the missing ones 0.
function(stovrin_version_resource output version icon)
  string(REPLACE "." ";" numbers "${version}")
  list(LENGTH numbers count)
  if(count GREATER 4)
    message(FATAL_ERROR "A Windows version has at most four numbers: ${version}")
  endif()
  while(count LESS 4)
    list(APPEND numbers 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN numbers "," STOVRIN_VERSION_NUMBERS)
  set(STOVRIN_VERSION "${version}")
  set(STOVRIN_ICO "${icon}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/windows/stovrin.rc.in "${output}" @ONLY)
endfunction()

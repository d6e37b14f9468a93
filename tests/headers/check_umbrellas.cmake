# Fails when an umbrella header misses a public header of its library.
# Headers under vexo/<name>/ belong to the umbrella vexo/<name>.h, the back-ends' and the controls'
# to vexo/view.h;
# the platform layers' headers, which have no umbrella of their own, belong to vexo/core.h.
# usage: cmake -DINCLUDE_DIR=... -P check_umbrellas.cmake

cmake_minimum_required(VERSION 3.25)

file(GLOB umbrellas RELATIVE ${INCLUDE_DIR} ${INCLUDE_DIR}/vexo/*.h)
file(GLOB_RECURSE headers RELATIVE ${INCLUDE_DIR} ${INCLUDE_DIR}/vexo/*/*.h)

set(missing)
foreach(header IN LISTS headers)
  string(REGEX REPLACE "^vexo/([^/]+)/.*" "vexo/\\1.h" umbrella ${header})
  if(header MATCHES "^vexo/(backends|controls)/")
    set(umbrella vexo/view.h)
  endif()
  if(NOT umbrella IN_LIST umbrellas)
    set(umbrella vexo/core.h)
  endif()
  file(STRINGS ${INCLUDE_DIR}/${umbrella} listed REGEX "^#include \"${header}\"$")
  if(NOT listed)
    list(APPEND missing "${umbrella} does not include ${header}")
  endif()
endforeach()

if(missing)
  list(JOIN missing "\n" message)
  message(FATAL_ERROR "${message}")
endif()

# Helpers shared by the library, test, benchmark and example folders.

set(VEXO_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# A shared library built from every .cpp below the given folders.
function(vexo_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK;PRIVATE_LINK" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${VEXO_INCLUDE_DIR} PRIVATE ${VEXO_SOURCE_DIR}/source)
  target_compile_options(${name} PRIVATE ${VEXO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  # Only what the headers mark with the library's export macro is visible to programs.
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(NOT VEXO_SANITIZE AND NOT VEXO_BUILD_FUZZ)
    # A symbol nobody defines fails the library's own link, not a program's later.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# A static archive of the library's own objects, for white-box tests, benchmarks and fuzz targets
# that call routines the shared library hides. A program links either this or the shared library.
function(vexo_add_internals name)
  add_library(${name}_internals STATIC $<TARGET_OBJECTS:${name}>)
  get_target_property(link ${name} LINK_LIBRARIES)
  target_link_libraries(${name}_internals PUBLIC ${link})
  target_include_directories(${name}_internals PUBLIC ${VEXO_INCLUDE_DIR} ${VEXO_SOURCE_DIR}/source)
endfunction()

# Helpers shared by the library, test, benchmark and example folders.

include(GNUInstallDirs)

set(VEXO_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# A shared library built from every .cpp below the given folders. It joins the installed vexo
# package with its public headers (HEADERS: paths below include/, folders or files) and a
# pkg-config file; PKG_REQUIRES names the pkg-config modules its public headers need.
function(vexo_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK;PRIVATE_LINK;HEADERS;PKG_REQUIRES" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} SHARED ${sources})
  add_library(vexo::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${VEXO_INCLUDE_DIR}>
                                            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
                                     PRIVATE ${VEXO_SOURCE_DIR}/source)
  # Calls inside the library bind to its own definitions, so they are direct and may be inlined:
  # no program replaces one of a library's exported routines.
  target_compile_options(${name} PRIVATE ${VEXO_WARNINGS} -fno-semantic-interposition)
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  # Only what the headers mark with the library's export macro is visible to programs. Installed
  # libraries find each other beside themselves.
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                                           VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                           INSTALL_RPATH "$ORIGIN")
  if(NOT VEXO_SANITIZE AND NOT VEXO_TSAN AND NOT VEXO_BUILD_FUZZ)
    # A symbol nobody defines fails the library's own link, not a program's later.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()

  install(TARGETS ${name} EXPORT vexoTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  foreach(header IN LISTS ARG_HEADERS)
    get_filename_component(destination ${CMAKE_INSTALL_INCLUDEDIR}/${header} DIRECTORY)
    if(IS_DIRECTORY ${VEXO_INCLUDE_DIR}/${header})
      install(DIRECTORY ${VEXO_INCLUDE_DIR}/${header} DESTINATION ${destination})
    else()
      install(FILES ${VEXO_INCLUDE_DIR}/${header} DESTINATION ${destination})
    endif()
  endforeach()
  vexo_write_pkg_config(${name} "${ARG_LINK}" "${ARG_PKG_REQUIRES}")
endfunction()

# lib<name>.pc: the vexo libraries among `link` and the modules in `modules` are its Requires.
function(vexo_write_pkg_config name link modules)
  set(requires ${modules})
  foreach(library IN LISTS link)
    if(library MATCHES "^vexo")
      list(APPEND requires ${library})
    endif()
  endforeach()
  list(JOIN requires " " requires)
  set(pc ${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc)
  file(CONFIGURE OUTPUT ${pc} @ONLY CONTENT [[prefix=${pcfiledir}/../..
includedir=${prefix}/@CMAKE_INSTALL_INCLUDEDIR@
libdir=${prefix}/@CMAKE_INSTALL_LIBDIR@

Name: @name@
Description: @PROJECT_NAME@ library @name@
Version: @PROJECT_VERSION@
Requires: @requires@
Cflags: -I${includedir}
Libs: -L${libdir} -l@name@
]])
  install(FILES ${pc} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# The CMake package of every library added above: find_package(vexo CONFIG) gives vexo::<name>.
function(vexo_install_package)
  include(CMakePackageConfigHelpers)
  set(destination ${CMAKE_INSTALL_LIBDIR}/cmake/vexo)
  install(EXPORT vexoTargets NAMESPACE vexo:: DESTINATION ${destination})
  configure_package_config_file(${VEXO_SOURCE_DIR}/cmake/vexoConfig.cmake.in
                                ${CMAKE_BINARY_DIR}/vexoConfig.cmake INSTALL_DESTINATION ${destination})
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/vexoConfigVersion.cmake COMPATIBILITY SameMinorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/vexoConfig.cmake ${CMAKE_BINARY_DIR}/vexoConfigVersion.cmake
          DESTINATION ${destination})
endfunction()

# The library's own objects, linked whole into white-box tests, benchmarks and fuzz targets that
# call routines the shared library hides (whole, so that start-up tables nothing names still
# register). A program links either this or the shared library.
function(vexo_add_internals name)
  add_library(${name}_archive STATIC $<TARGET_OBJECTS:${name}>)
  get_target_property(link ${name} LINK_LIBRARIES)
  target_link_libraries(${name}_archive PUBLIC ${link})
  add_library(${name}_internals INTERFACE)
  target_link_libraries(${name}_internals INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
  target_include_directories(${name}_internals INTERFACE ${VEXO_INCLUDE_DIR} ${VEXO_SOURCE_DIR}/source)
endfunction()

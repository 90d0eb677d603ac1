# What other projects use, built and installed:
#   velmont::velmont   every library; the ones whose classes register themselves are
#                      linked whole, so a form file may name any class of the library
#                      without the program naming it in code
#   velmont::pixels, ::backend, ::winapi, ::vcl, ::timer, ::components, ::designtime
#                      one target per layer (docs/layers.md)
# Installed: the libraries, the headers under include/velmont, the programs, the font
# configuration and the HTML help set under share/velmont, a CMake package
# (find_package(velmont)) and a pkg-config file (velmont.pc).
get_property(_vn_installed GLOBAL PROPERTY VN_INSTALLED_LIBRARIES)
get_property(_vn_class_libs GLOBAL PROPERTY VN_CLASS_LIBRARIES)
set(VN_LAYERS pixels backend winapi vcl timer components designtime)

foreach(_layer ${VN_LAYERS})
  get_property(_libs GLOBAL PROPERTY VN_LAYER_${_layer})
  add_library(velmont_${_layer} INTERFACE)
  target_link_libraries(velmont_${_layer} INTERFACE ${_libs})
  set_target_properties(velmont_${_layer} PROPERTIES EXPORT_NAME ${_layer})
  add_library(velmont::${_layer} ALIAS velmont_${_layer})
endforeach()

# The class libraries' archives between --whole-archive and --no-whole-archive, then
# every library as usual (which also orders the build).
set(_vn_whole -Wl,--whole-archive)
foreach(_l ${_vn_class_libs})
  list(APPEND _vn_whole $<TARGET_FILE:${_l}>)
endforeach()
list(APPEND _vn_whole -Wl,--no-whole-archive)
add_library(velmont_umbrella INTERFACE)
target_link_libraries(velmont_umbrella INTERFACE ${_vn_whole})
foreach(_layer ${VN_LAYERS})
  target_link_libraries(velmont_umbrella INTERFACE velmont_${_layer})
endforeach()
add_library(velmont::velmont ALIAS velmont_umbrella)

set(_vn_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/velmont)
install(TARGETS ${_vn_installed} EXPORT velmontTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
set(_vn_layer_targets)
foreach(_layer ${VN_LAYERS})
  list(APPEND _vn_layer_targets velmont_${_layer})
endforeach()
install(TARGETS ${_vn_layer_targets} EXPORT velmontTargets)
install(EXPORT velmontTargets NAMESPACE velmont:: DESTINATION ${_vn_cmake_dir})

foreach(_dir foundation indicators panels switches buttons backgrounds labels services utilities designtime)
  if(IS_DIRECTORY ${VN_ROOT}/${_dir})
    install(DIRECTORY ${VN_ROOT}/${_dir} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velmont
      FILES_MATCHING PATTERN "*.h")
  endif()
endforeach()
install(FILES ${VN_ROOT}/foundation/winapi/text/fonts/fonts.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/velmont)
if(TARGET velmont_help)
  # The HTML help set the designer opens (designtime/help.h finds it here).
  install(DIRECTORY ${VN_BUILD}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmont/help)
endif()
foreach(_prog gallery formview vcalc gdiplay designer)
  if(TARGET ${_prog})
    install(TARGETS ${_prog} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

include(CMakePackageConfigHelpers)
set(VN_PACKAGE_CLASS_LIBRARIES ${_vn_class_libs})
configure_package_config_file(${VN_ROOT}/cmake/velmontConfig.cmake.in
  ${VN_BUILD}/velmontConfig.cmake INSTALL_DESTINATION ${_vn_cmake_dir})
write_basic_package_version_file(${VN_BUILD}/velmontConfigVersion.cmake
  VERSION 0.1.0 COMPATIBILITY SameMinorVersion)
install(FILES ${VN_BUILD}/velmontConfig.cmake ${VN_BUILD}/velmontConfigVersion.cmake
  DESTINATION ${_vn_cmake_dir})

# pkg-config: every library whole (their order then does not matter), then the
# system libraries.
set(_vn_pc_libs)
foreach(_l ${_vn_installed})
  string(APPEND _vn_pc_libs " -l${_l}")
endforeach()
set(_vn_pc_requires "freetype2 fontconfig libpng")
if(VN_X11)
  string(APPEND _vn_pc_requires " x11 xext sm ice")
endif()
file(CONFIGURE OUTPUT ${VN_BUILD}/velmont.pc CONTENT
"prefix=\${pcfiledir}/../..
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/velmont

Name: velmont
Description: Instrument-panel components with their component framework and drawing API
Version: 0.1.0
Requires: ${_vn_pc_requires}
Cflags: -I\${includedir}
Libs: -L\${libdir} -Wl,--whole-archive${_vn_pc_libs} -Wl,--no-whole-archive -pthread
" @ONLY)
install(FILES ${VN_BUILD}/velmont.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Another project's view: the installed (and moved) package through find_package, and
# this source tree through add_subdirectory. Not in sanitizer builds, whose libraries a
# plain program cannot link.
if(VN_BUILD_TESTS AND NOT VN_SANITIZE AND NOT VN_FUZZ)
  add_test(NAME package_test COMMAND ${VN_ROOT}/tests/package/package_test.sh ${VN_ROOT} ${VN_BUILD})
  add_test(NAME package_subdirectory_test
    COMMAND ${VN_ROOT}/tests/package/package_test.sh ${VN_ROOT} ${VN_BUILD} add_subdirectory)
  set_tests_properties(package_test package_subdirectory_test PROPERTIES LABELS package
    ENVIRONMENT "VN_BACKEND=headless")
endif()

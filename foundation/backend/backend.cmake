# vn_backend: the headless backend, and the X11 backend when VN_X11 is on.
set(_vn_backend_dir ${CMAKE_CURRENT_LIST_DIR})
set(_vn_backend_sources
  ${_vn_backend_dir}/select.cpp
  ${_vn_backend_dir}/headless/headless.cpp)
if(VN_X11)
  pkg_check_modules(XSM REQUIRED IMPORTED_TARGET sm ice)
  list(APPEND _vn_backend_sources ${_vn_backend_dir}/x11/x11.cpp ${_vn_backend_dir}/x11/x11_session.cpp)
  vn_library(vn_backend SOURCES ${_vn_backend_sources} LIBS vn_pixels PkgConfig::X11 PkgConfig::XSM)
else()
  list(APPEND _vn_backend_sources ${_vn_backend_dir}/x11/x11_none.cpp)
  vn_library(vn_backend SOURCES ${_vn_backend_sources} LIBS vn_pixels)
endif()

vn_test(backend_test
  SOURCES ${VN_ROOT}/tests/foundation/backend/backend_test.cpp
  LIBS vn_backend)

# The framework's graphics classes (canvases, pens, brushes, fonts, bitmaps, icons,
# pictures) and the shared steel pattern, with their tests.
set(_vn_gfx ${CMAKE_CURRENT_LIST_DIR})
set(_vn_gfx_tests ${VN_ROOT}/tests/foundation/vcl)

vn_library(vn_vcl_graphics
  SOURCES ${_vn_gfx}/graphics_objects.cpp ${_vn_gfx}/graphics_canvas.cpp
    ${_vn_gfx}/graphics_bitmap.cpp ${_vn_gfx}/graphics_picture.cpp ${_vn_gfx}/steel.cpp
  LIBS vn_vcl vn_gdi vn_text vn_image vn_icon)

# Named graphics_test_*.cpp so that the framework core's *_test.cpp glob leaves them out.
file(GLOB _vn_gfx_test_sources CONFIGURE_DEPENDS ${_vn_gfx_tests}/graphics_test_*.cpp)
if(_vn_gfx_test_sources)
  vn_test(vcl_graphics_test SOURCES ${_vn_gfx_test_sources} LIBS vn_vcl_graphics)
endif()
if(TARGET vcl_graphics_test)
  # Counts registry objects (tests/foundation/vcl/graphics/graphics_test_support.cpp).
  target_link_options(vcl_graphics_test PRIVATE
    -Wl,--wrap=_ZN3gdi14RegisterObjectESt10unique_ptrINS_9GdiObjectESt14default_deleteIS1_EE
    -Wl,--wrap=_ZN3gdi13DestroyObjectEPv)
endif()

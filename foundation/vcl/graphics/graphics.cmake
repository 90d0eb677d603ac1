# The framework's graphics classes (canvases, pens, brushes, fonts, bitmaps, icons,
# pictures) and the shared steel pattern, with their tests.
set(_vn_gfx ${CMAKE_CURRENT_LIST_DIR})
set(_vn_gfx_tests ${VN_ROOT}/tests/foundation/vcl/graphics)

vn_library(vn_vcl_graphics
  SOURCES ${_vn_gfx}/graphics_objects.cpp ${_vn_gfx}/graphics_canvas.cpp
    ${_vn_gfx}/graphics_bitmap.cpp ${_vn_gfx}/graphics_picture.cpp ${_vn_gfx}/steel.cpp
  LIBS vn_vcl vn_gdi vn_text vn_image vn_icon)
vn_register_classes(vn_vcl_graphics TFont TPen TBrush TBitmap TIcon TPicture)

vn_test(vcl_graphics_test
  SOURCES ${_vn_gfx_tests}/graphics_test_support.cpp ${_vn_gfx_tests}/graphics_test_bitmap.cpp
    ${_vn_gfx_tests}/graphics_test_canvas.cpp ${_vn_gfx_tests}/graphics_test_forms.cpp
  LIBS vn_vcl_graphics)
# Its pixel legend shares a name with the bitmap tests' one.
set_source_files_properties(${_vn_gfx_tests}/graphics_test_canvas.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Counts registry objects (tests/foundation/vcl/graphics/graphics_test_support.cpp).
if(TARGET vcl_graphics_test)
  target_link_options(vcl_graphics_test PRIVATE
    -Wl,--wrap=_ZN3gdi14RegisterObjectESt10unique_ptrINS_9GdiObjectESt14default_deleteIS1_EE
    -Wl,--wrap=_ZN3gdi13DestroyObjectEPv)
endif()

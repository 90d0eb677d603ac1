# The drawing half of the Windows-style API (vn_gdi) and its tests.
set(_vn_gdi ${CMAKE_CURRENT_LIST_DIR})
set(_vn_gdi_tests ${VN_ROOT}/tests/foundation/winapi/gdi)

vn_library(vn_gdi
  SOURCES
    ${_vn_gdi}/colors.cpp
    ${_vn_gdi}/region.cpp
    ${_vn_gdi}/dc.cpp
    ${_vn_gdi}/raster_bitmap.cpp
    ${_vn_gdi}/raster_paint.cpp
    ${_vn_gdi}/raster_scan.cpp
    ${_vn_gdi}/rgn.cpp
    ${_vn_gdi}/brush.cpp
    ${_vn_gdi}/shape.cpp
    ${_vn_gdi}/shape_rect.cpp
    ${_vn_gdi}/blit.cpp
  LIBS vn_winapi_core)

vn_test(region_test SOURCES ${_vn_gdi_tests}/region_test.cpp LIBS vn_gdi)
vn_test(raster_contract_test SOURCES ${_vn_gdi_tests}/raster_contract_test.cpp LIBS vn_gdiplay_script)
vn_test(raster_region_fill_test SOURCES ${_vn_gdi_tests}/raster_region_fill_test.cpp LIBS vn_gdi)
vn_test(raster_blit_test SOURCES ${_vn_gdi_tests}/raster_blit_test.cpp LIBS vn_gdi)
vn_test(raster_api_test SOURCES ${_vn_gdi_tests}/raster_api_test.cpp LIBS vn_gdi)
vn_test(raster_golden_test SOURCES ${_vn_gdi_tests}/raster_golden_test.cpp LIBS vn_gdiplay_script vn_image_testing)
if(TARGET raster_golden_test)
  target_compile_definitions(raster_golden_test PRIVATE VN_ROOT_DIR="${VN_ROOT}")
endif()
vn_test(raster_scan_test SOURCES ${_vn_gdi_tests}/raster_scan_test.cpp LIBS vn_gdi)
vn_test(shape_reference_test SOURCES ${_vn_gdi_tests}/shape_reference_test.cpp LIBS vn_gdi)

# The bitmap effects, the library's bitmap resources (TvResBitmap) and the screen
# canvas (TvDesktop).
file(GLOB _vn_bitmap_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bitmaps/*.bmp)
set(_vn_bitmap_table ${CMAKE_CURRENT_BINARY_DIR}/bitmapfx_resources.cpp)
add_custom_command(OUTPUT ${_vn_bitmap_table}
  COMMAND ${CMAKE_COMMAND} -DOUT=${_vn_bitmap_table} "-DFILES=${_vn_bitmap_files}"
    -P ${CMAKE_CURRENT_LIST_DIR}/bitmaps/embed_bitmaps.cmake
  DEPENDS ${_vn_bitmap_files} ${CMAKE_CURRENT_LIST_DIR}/bitmaps/embed_bitmaps.cmake
  COMMENT "Embedding the library's bitmap resources" VERBATIM)
vn_component(NAME bitmapfx CLASSES TvResBitmap TvDesktop
  SOURCES bitmapfx.cpp bitmapfx_resource.cpp bitmapfx_desktop.cpp LIBS vn_vcl_controls
  TESTS bitmapfx_test.cpp)
target_sources(vn_bitmapfx PRIVATE ${_vn_bitmap_table})
if(VN_X11)
  vn_test(bitmapfx_x11_test SOURCES ${VN_ROOT}/tests/buttons/bitmapfx_x11_test.cpp
    LIBS vn_bitmapfx vn_backend PkgConfig::X11 LABELS x11)
endif()

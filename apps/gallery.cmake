# The gallery: every component on four pages, in a window or rendered to PNG.
if(TARGET vn_vcl_controls AND TARGET vn_led AND TARGET vn_vcalc AND TARGET vn_segment AND TARGET vn_dots)
  add_executable(gallery
    ${CMAKE_CURRENT_LIST_DIR}/gallery/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/gallery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery/pages.cpp)
  target_link_libraries(gallery PRIVATE vn_led vn_vcalc vn_segment vn_dots vn_vcl_controls)
  target_include_directories(gallery PRIVATE ${VN_ROOT})
  set_target_properties(gallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/apps/gallery)
endif()
if(TARGET gallery AND VN_X11)
  vn_test(gallery_x11_test SOURCES ${VN_ROOT}/tests/apps/gallery_x11_test.cpp
    ${VN_ROOT}/apps/gallery/gallery.cpp ${VN_ROOT}/apps/gallery/pages.cpp
    LIBS vn_led vn_vcalc vn_segment vn_dots vn_vcl_controls vn_backend PkgConfig::X11 LABELS x11)
endif()

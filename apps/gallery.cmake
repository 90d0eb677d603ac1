# The gallery: every component on four pages, in a window or rendered to PNG. It links
# every registered component; apps/gallery/pages.cpp arranges them.
set(VN_GALLERY_SOURCES ${CMAKE_CURRENT_LIST_DIR}/gallery/gallery.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_gauge.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_slidebar.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_bandbars.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_creditscroll.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_dinmeter.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_analogclock.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_bitmapctl.cpp CACHE INTERNAL "gallery sources shared with its test and benchmark")
add_executable(gallery ${CMAKE_CURRENT_LIST_DIR}/gallery/main.cpp ${VN_GALLERY_SOURCES})
target_include_directories(gallery PRIVATE ${VN_ROOT})
vn_link_classes(gallery)
set_target_properties(gallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/apps/gallery)

if(VN_X11)
  vn_test(gallery_x11_test SOURCES ${VN_ROOT}/tests/apps/gallery_x11_test.cpp ${VN_GALLERY_SOURCES}
    LIBS vn_backend PkgConfig::X11 LABELS x11)
  vn_link_classes(gallery_x11_test)
endif()

# The gallery: every component on four pages, in a window or rendered to PNG. It links
# every registered component; apps/gallery/pages.cpp arranges them.
# The pages' sections live in gallery/pages_<component>.cpp, found by name.
file(GLOB _vn_gallery_pages CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gallery/pages_*.cpp)
list(SORT _vn_gallery_pages)
set(VN_GALLERY_SOURCES ${CMAKE_CURRENT_LIST_DIR}/gallery/gallery.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery/pages.cpp
  ${_vn_gallery_pages} CACHE INTERNAL "gallery sources shared with its test and benchmark")
add_executable(gallery ${CMAKE_CURRENT_LIST_DIR}/gallery/main.cpp ${VN_GALLERY_SOURCES})
target_include_directories(gallery PRIVATE ${VN_ROOT})
vn_link_classes(gallery)
set_target_properties(gallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VN_BUILD}/apps/gallery)

if(VN_X11)
  vn_test(gallery_x11_test SOURCES ${VN_ROOT}/tests/apps/gallery_x11_test.cpp ${VN_GALLERY_SOURCES}
    LIBS vn_backend PkgConfig::X11 LABELS x11)
  vn_link_classes(gallery_x11_test)
endif()

# Headless: the animated components move, Tab and Ctrl+Tab walk the gallery.
vn_test(gallery_test SOURCES ${VN_ROOT}/tests/apps/gallery_test.cpp ${VN_GALLERY_SOURCES} LIBS vn_testing)
vn_link_classes(gallery_test)

# The slide bar.
vn_component(NAME slidebar CLASSES TvSlideBar SOURCES slidebar.cpp slidebar_geometry.cpp slidebar_thumbs.cpp LIBS vn_vcl_controls TESTS slidebar_test.cpp)
if(VN_X11)
  vn_test(slidebar_x11_test SOURCES ${VN_ROOT}/tests/panels/slidebar_x11_test.cpp
    LIBS vn_slidebar vn_backend PkgConfig::X11 LABELS x11)
endif()

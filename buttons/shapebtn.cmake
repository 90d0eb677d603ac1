# The shape button: a push button in one of twelve outlines or an application's region.
vn_component(NAME shapebtn CLASSES TvShapeBtn SOURCES shapebtn.cpp shapebtn_draw.cpp LIBS vn_vcl_controls TESTS shapebtn_test.cpp)
vn_sample_form(shapebtn)
if(VN_X11)
  vn_test(shapebtn_x11_test SOURCES ${VN_ROOT}/tests/buttons/shapebtn_x11_test.cpp
    LIBS vn_shapebtn vn_backend PkgConfig::X11 LABELS x11)
endif()

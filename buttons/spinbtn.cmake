# The spin buttons: up and down (and centre) parts with an auto-repeat.
vn_component(NAME spinbtn CLASSES TvnSpinBtn TvnCenterSpinBtn SOURCES spinbtn.cpp LIBS vn_vcl_controls TESTS spinbtn_test.cpp)
vn_sample_form(spinbtn)
if(VN_X11)
  vn_test(spinbtn_x11_test SOURCES ${VN_ROOT}/tests/buttons/spinbtn_x11_test.cpp
    LIBS vn_spinbtn vn_backend PkgConfig::X11 LABELS x11)
endif()

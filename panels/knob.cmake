# The knob: a rotary control turned by mouse and keys.
vn_component(NAME knob CLASSES TvKnob SOURCES knob.cpp LIBS vn_vcl_controls TESTS knob_test.cpp)
vn_sample_form(knob)
if(VN_X11)
  vn_test(knob_x11_test SOURCES ${VN_ROOT}/tests/panels/knob_x11_test.cpp
    LIBS vn_knob vn_backend PkgConfig::X11 LABELS x11)
endif()

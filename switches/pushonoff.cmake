# The push switch: a plate with an on and an off push button and a lamp, in three sizes.
vn_component(NAME pushonoff CLASSES TvnPushOnOff SOURCES pushonoff.cpp LIBS vn_onoff TESTS pushonoff_test.cpp)
vn_sample_form(pushonoff)
if(VN_X11)
  vn_test(pushonoff_x11_test SOURCES ${VN_ROOT}/tests/switches/pushonoff_x11_test.cpp
    LIBS vn_pushonoff vn_lightonoff vn_backend PkgConfig::X11 LABELS x11)
endif()

# The slide switch: a knob at either end of a coloured slot.
vn_component(NAME slideonoff CLASSES TvnSlideOnOff SOURCES slideonoff.cpp LIBS vn_knobonoff
  TESTS slideonoff_test.cpp)
vn_sample_form(slideonoff)
if(VN_X11)
  vn_test(slideonoff_x11_test SOURCES ${VN_ROOT}/tests/switches/slideonoff_x11_test.cpp
    LIBS vn_slideonoff vn_backend PkgConfig::X11 LABELS x11)
endif()

# The knob switches: double and single, with extruded knobs on a raised plate.
vn_component(NAME knobonoff CLASSES TvnDblOnOff TvnSingleOnOff SOURCES knobonoff.cpp
  LIBS vn_onoff vn_knob TESTS knobonoff_test.cpp)
vn_sample_form(knobonoff)

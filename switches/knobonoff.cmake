# The knob switches: double and single, with extruded knobs on a raised plate.
vn_component(NAME knobonoff SOURCES knobonoff.cpp LIBS vn_knob TESTS knobonoff_test.cpp)

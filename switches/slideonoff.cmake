# The slide switch: a knob at either end of a coloured slot.
vn_component(NAME slideonoff CLASSES TvnSlideOnOff SOURCES slideonoff.cpp LIBS vn_knobonoff
  TESTS slideonoff_test.cpp)
vn_sample_form(slideonoff)

# The double and triple knobs: concentric knobs on a TvKnob.
vn_component(NAME dblknob CLASSES TvDblKnob TvTripKnob SOURCES dblknob.cpp LIBS vn_knob TESTS dblknob_test.cpp)
vn_sample_form(dblknob)

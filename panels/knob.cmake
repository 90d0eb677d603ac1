# The knob: a rotary control turned by mouse and keys.
vn_component(NAME knob CLASSES TvKnob SOURCES knob.cpp LIBS vn_vcl_controls TESTS knob_test.cpp)
vn_sample_form(knob)

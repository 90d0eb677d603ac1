# The on/off switch base: state, input state machine, hit regions, paint frame, caption.
# Not creatable by name; the switches derive from it.
vn_component(NAME onoff SOURCES onoff.cpp LIBS vn_colorbtn vn_vcl_controls TESTS onoff_test.cpp)

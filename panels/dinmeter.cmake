# The DIN meter: a quadrant panel meter with a steel or plain hub.
vn_component(NAME dinmeter CLASSES TvnDinMeter SOURCES dinmeter.cpp LIBS vn_vcl_controls TESTS dinmeter_test.cpp)
vn_sample_form(dinmeter)

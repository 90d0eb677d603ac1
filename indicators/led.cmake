# The LED lamp.
vn_component(NAME led CLASSES TvLed SOURCES led.cpp LIBS vn_vcl_controls TESTS led_test.cpp)

# The analog clock: a round dial with marks, numerals, bevel rings and three hands.
vn_component(NAME analogclock CLASSES TvnAnalogClock SOURCES analogclock.cpp analogclock_paint.cpp LIBS vn_vcl_controls vn_timer TESTS analogclock_test.cpp)
vn_sample_form(analogclock)

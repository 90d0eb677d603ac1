# The analog clock: a round dial with marks, numerals, bevel rings and three hands.
vn_component(NAME analogclock CLASSES TvnAnalogClock SOURCES analogclock.cpp analogclock_paint.cpp LIBS vn_vcl_controls vn_timer TESTS analogclock_test.cpp)
# Its sample form renders in the form viewer and normalizes to itself.
add_test(NAME analogclock_form_test COMMAND ${VN_ROOT}/tests/panels/analogclock_form_test.sh
  $<TARGET_FILE:formview> ${VN_TEST_DATA}/forms/analogclock.vfm)
set_tests_properties(analogclock_form_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

# The DIN meter: a quadrant panel meter with a steel or plain hub.
vn_component(NAME dinmeter CLASSES TvnDinMeter SOURCES dinmeter.cpp LIBS vn_vcl_controls TESTS dinmeter_test.cpp)
# Its sample form renders in the form viewer and normalizes to itself.
add_test(NAME dinmeter_form_test COMMAND ${VN_ROOT}/tests/panels/dinmeter_form_test.sh
  $<TARGET_FILE:formview> ${VN_TEST_DATA}/forms/dinmeter.vfm)
set_tests_properties(dinmeter_form_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

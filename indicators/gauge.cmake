# The gauge: a progress bar in panel bevels, continuous or in LED blocks.
vn_component(NAME gauge CLASSES TvGauge SOURCES gauge.cpp gauge_paint.cpp LIBS vn_vcl_controls TESTS gauge_test.cpp)
# Its sample form renders in the form viewer and normalizes to itself.
add_test(NAME gauge_form_test COMMAND ${VN_ROOT}/tests/indicators/gauge_form_test.sh
  $<TARGET_FILE:formview> ${VN_TEST_DATA}/forms/gauge.vfm)
set_tests_properties(gauge_form_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

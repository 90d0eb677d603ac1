# The spectrum: up to 100 channel bars with caps, gaps and an LED look.
vn_component(NAME spectrum CLASSES TvnSpectrum SOURCES spectrum.cpp LIBS vn_vcl_controls TESTS spectrum_test.cpp)
# Its sample form renders in the form viewer and normalizes to itself.
add_test(NAME spectrum_form_test COMMAND ${VN_ROOT}/tests/panels/spectrum_form_test.sh
  $<TARGET_FILE:formview> ${VN_TEST_DATA}/forms/spectrum.vfm)
set_tests_properties(spectrum_form_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

# The credit scroll: text lines rising through a panel on a thread timer.
vn_component(NAME creditscroll CLASSES TvnCreditScroll SOURCES creditscroll.cpp
  LIBS vn_vcl_controls vn_timer TESTS creditscroll_test.cpp)
# Its sample form renders in the form viewer and normalizes to itself.
add_test(NAME creditscroll_form_test COMMAND ${VN_ROOT}/tests/panels/creditscroll_form_test.sh
  $<TARGET_FILE:formview> ${VN_TEST_DATA}/forms/creditscroll.vfm)
set_tests_properties(creditscroll_form_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

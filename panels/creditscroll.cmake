# The credit scroll: text lines rising through a panel on a thread timer.
vn_component(NAME creditscroll CLASSES TvnCreditScroll SOURCES creditscroll.cpp
  LIBS vn_vcl_controls vn_timer TESTS creditscroll_test.cpp)
vn_sample_form(creditscroll)

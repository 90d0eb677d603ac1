# Common controls: the tab control and the page control; with its tests.
vn_library(vn_vcl_comctrls SOURCES ${CMAKE_CURRENT_LIST_DIR}/comctrls.cpp LIBS vn_vcl_controls)
vn_register_classes(vn_vcl_comctrls TTabControl TPageControl TTabSheet)
vn_test(vcl_comctrls_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/comctrls_test.cpp
    ${VN_ROOT}/tests/foundation/vcl/controls/controls_test_util.cpp
  LIBS vn_vcl_comctrls vn_testing)

# The scroll box: a container that scrolls over its children; with its tests.
vn_library(vn_vcl_scrollbox SOURCES ${CMAKE_CURRENT_LIST_DIR}/scrollbox.cpp LIBS vn_vcl_controls)
vn_register_classes(vn_vcl_scrollbox TScrollBox)
vn_test(vcl_scrollbox_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/scrollbox_test.cpp
    ${VN_ROOT}/tests/foundation/vcl/controls/controls_test_util.cpp
  LIBS vn_vcl_scrollbox vn_vcl_stdctl vn_testing)

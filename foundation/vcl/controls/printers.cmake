# The printer object's font list; with its test.
vn_library(vn_vcl_printers SOURCES ${CMAKE_CURRENT_LIST_DIR}/printers.cpp LIBS vn_vcl_controls)
vn_test(vcl_printers_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/printers_test.cpp
  LIBS vn_vcl_printers vn_testing)

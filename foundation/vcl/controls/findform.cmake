# FindForm, for every component that needs the form it sits on.
vn_library(vn_findform SOURCES ${CMAKE_CURRENT_LIST_DIR}/findform.cpp LIBS vn_vcl_controls)
vn_test(findform_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/findform_test.cpp LIBS vn_findform)

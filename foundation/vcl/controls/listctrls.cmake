# List controls: the list box and the combo box; with their tests.
vn_library(vn_vcl_listctrls SOURCES ${CMAKE_CURRENT_LIST_DIR}/listctrls.cpp LIBS vn_vcl_controls)
vn_register_classes(vn_vcl_listctrls TListBox TComboBox)
vn_test(vcl_listctrls_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/listctrls_test.cpp
    ${VN_ROOT}/tests/foundation/vcl/controls/controls_test_util.cpp
  LIBS vn_vcl_listctrls vn_testing)

# The file-system controls: directory, file, mount point and filter lists; with tests.
vn_library(vn_vcl_filectrl SOURCES ${CMAKE_CURRENT_LIST_DIR}/filectrl.cpp LIBS vn_vcl_listctrls)
vn_register_classes(vn_vcl_filectrl TDirectoryListBox TFileListBox TDriveComboBox TFilterComboBox)
vn_test(vcl_filectrl_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/filectrl_test.cpp
    ${VN_ROOT}/tests/foundation/vcl/controls/controls_test_util.cpp
  LIBS vn_vcl_filectrl vn_testing)
vn_sample_form(filectrl)

# The standard controls: buttons, check boxes, radio buttons, edits, memos and images; with tests.
vn_library(vn_vcl_stdctl SOURCES ${CMAKE_CURRENT_LIST_DIR}/stdbuttons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edits.cpp ${CMAKE_CURRENT_LIST_DIR}/images.cpp LIBS vn_vcl_controls)
vn_register_classes(vn_vcl_stdctl TButton TCheckBox TRadioButton TEdit TMemo TImage)
vn_test(vcl_stdbuttons_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/stdbuttons_test.cpp
    ${VN_ROOT}/tests/foundation/vcl/controls/controls_test_util.cpp
  LIBS vn_vcl_stdctl vn_testing)
vn_test(vcl_edits_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/edits_test.cpp
    ${VN_ROOT}/tests/foundation/vcl/controls/controls_test_util.cpp
  LIBS vn_vcl_stdctl vn_testing)
vn_sample_form(stdctl)
vn_test(vcl_images_test SOURCES ${VN_ROOT}/tests/foundation/vcl/controls/images_test.cpp
    ${VN_ROOT}/tests/foundation/vcl/controls/controls_test_util.cpp
  LIBS vn_vcl_stdctl vn_testing)

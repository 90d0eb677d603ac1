# The colour and font combo boxes: named colours with swatches, installed fonts with filters.
vn_component(NAME combos CLASSES TvnColorComboBox TvnFontComboBox SOURCES combos.cpp LIBS vn_vcl_listctrls TESTS combos_test.cpp)
vn_sample_form(combos)
if(VN_X11)
  vn_test(combos_x11_test SOURCES ${VN_ROOT}/tests/buttons/combos_x11_test.cpp
    LIBS vn_combos vn_backend PkgConfig::X11 LABELS x11)
endif()

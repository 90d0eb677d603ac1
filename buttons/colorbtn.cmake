# The colour button: any face colour, bevel, flat mode, default and cancel buttons.
vn_component(NAME colorbtn CLASSES TvColorBtn SOURCES colorbtn.cpp LIBS vn_vcl_controls TESTS colorbtn_test.cpp)
vn_sample_form(colorbtn)
if(VN_X11)
  vn_test(colorbtn_x11_test SOURCES ${VN_ROOT}/tests/buttons/colorbtn_x11_test.cpp
    LIBS vn_colorbtn vn_backend PkgConfig::X11 LABELS x11)
endif()

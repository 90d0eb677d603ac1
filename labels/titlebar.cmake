# The title-bar switch: the owning form's caption off and on, moving by the client area.
vn_component(NAME titlebar CLASSES TvTitleBar SOURCES titlebar.cpp LIBS vn_vcl_controls vn_findform TESTS titlebar_test.cpp)
vn_sample_form(titlebar)
if(VN_X11)
  vn_test(titlebar_x11_test SOURCES ${VN_ROOT}/tests/labels/titlebar_x11_test.cpp
    LIBS vn_titlebar vn_backend PkgConfig::X11 LABELS x11)
endif()

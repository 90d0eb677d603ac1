# The window size limits: the owning form's drag limits and maximised geometry.
vn_component(NAME minmax CLASSES TvMinMax SOURCES minmax.cpp LIBS vn_vcl_controls vn_findform TESTS minmax_test.cpp)
vn_sample_form(minmax)
if(VN_X11 AND TARGET minmax_test)
  vn_test(minmax_x11_test SOURCES ${VN_ROOT}/tests/utilities/minmax_x11_test.cpp
    LIBS vn_minmax PkgConfig::X11 LABELS x11)
endif()

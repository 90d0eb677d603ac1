# The splash form: a shaped splash window at start-up, removed after the form's first paint.
vn_component(NAME splash CLASSES TvSplashForm SOURCES splash.cpp LIBS vn_vcl_controls vn_findform vn_bitmapfx TESTS splash_test.cpp)
vn_sample_form(splash)
if(VN_X11 AND TARGET splash_test)
  vn_test(splash_x11_test SOURCES ${VN_ROOT}/tests/utilities/splash_x11_test.cpp
    LIBS vn_splash PkgConfig::X11 LABELS x11)
endif()

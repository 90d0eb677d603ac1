# The splash form: a shaped splash window at start-up, removed after the form's first paint.
vn_component(NAME splash CLASSES TvSplashForm SOURCES splash.cpp LIBS vn_vcl_controls vn_findform vn_bitmapfx TESTS splash_test.cpp)
vn_sample_form(splash)

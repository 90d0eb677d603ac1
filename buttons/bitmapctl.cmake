# The bitmap control and the frame animation.
vn_component(NAME bitmapctl CLASSES TvBitmap TvAnimated SOURCES bitmapctl.cpp
  LIBS vn_bitmapfx TESTS bitmapctl_test.cpp)
vn_sample_form(bitmapctl)

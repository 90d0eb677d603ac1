# The light-weight colour and glyph buttons: no window, transparent with a glass tint.
vn_component(NAME nwbtn CLASSES TvNWColorBtn TvNWBitColBtn TvNWIconColBtn SOURCES nwbtn.cpp
  LIBS vn_colorbtn vn_glyphbtn vn_bitmapfx TESTS nwbtn_test.cpp)
vn_sample_form(nwbtn)

# The glyph colour buttons: a bitmap strip or three icons beside the caption.
vn_component(NAME glyphbtn CLASSES TvBitColBtn TvIconColBtn SOURCES glyphbtn.cpp LIBS vn_colorbtn TESTS glyphbtn_test.cpp)
vn_sample_form(glyphbtn)

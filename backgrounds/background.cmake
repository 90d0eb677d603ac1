# The form background: the owning form (or its MDI client) painted with a tiled bitmap,
# a gradient, a colour or steel, through a message filter on its window.
vn_component(NAME background CLASSES TvBackground SOURCES background.cpp
  LIBS vn_blend vn_findform vn_vcl_controls TESTS background_test.cpp TEST_LIBS vn_titlebar)
vn_sample_form(background)

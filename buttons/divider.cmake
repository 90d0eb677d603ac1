# The divider (an engraved or embossed line) and the frame (a bevel without a window).
vn_component(NAME divider CLASSES TvDivider TvFrame SOURCES divider.cpp LIBS vn_vcl_controls TESTS divider_test.cpp)
vn_sample_form(divider)

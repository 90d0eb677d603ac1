# The move panel: dragged with an outline, held inside its parent, sticking to a side.
vn_component(NAME movepanel CLASSES TvMovePanel SOURCES movepanel.cpp LIBS vn_vcl_controls TESTS movepanel_test.cpp)
vn_sample_form(movepanel)

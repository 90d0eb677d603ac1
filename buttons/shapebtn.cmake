# The shape button: a push button in one of twelve outlines or an application's region.
vn_component(NAME shapebtn CLASSES TvShapeBtn SOURCES shapebtn.cpp shapebtn_draw.cpp LIBS vn_vcl_controls TESTS shapebtn_test.cpp)

# Element polygons of the starburst segment cell.
vn_library(vn_segment_geometry SOURCES ${CMAKE_CURRENT_LIST_DIR}/segment_geometry.cpp)
vn_test(segment_geometry_test SOURCES ${VN_ROOT}/tests/indicators/segment_geometry_test.cpp
  LIBS vn_segment_geometry)

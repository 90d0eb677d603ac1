# The starburst segment cell, the segment label and the segment clock.
if(TARGET vn_vcl_controls AND TARGET vn_timer)
  vn_library(vn_segment
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/segment.cpp ${CMAKE_CURRENT_LIST_DIR}/segmentlabel.cpp
    LIBS vn_vcl_controls vn_timer vn_char_tables vn_segment_geometry)
  vn_test(segment_test SOURCES ${VN_ROOT}/tests/indicators/segment_test.cpp
    LIBS vn_segment vn_image_testing)
  vn_test(segmentlabel_test SOURCES ${VN_ROOT}/tests/indicators/segmentlabel_test.cpp
    LIBS vn_segment vn_image_testing)
endif()

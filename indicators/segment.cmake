# The starburst segment cell, the segment label and the segment clock.
vn_component(NAME segment CLASSES TvSegment TvSegmentLabel TvSegmentClock
  SOURCES segment.cpp segmentlabel.cpp cell_masks.cpp
  LIBS vn_vcl_controls vn_timer vn_char_tables vn_segment_geometry
  TESTS segment_test.cpp segmentlabel_test.cpp)

# The dot-matrix family: character cell, dot label and clock, running text, peak meter.
vn_component(NAME dots CLASSES TvnDotSegment TvnDotLabel TvnDotClock TvnRunningDot TvnPeakOmeter
  SOURCES dotsegment.cpp dotlabel.cpp runningdot.cpp peakometer.cpp
  LIBS vn_vcl_controls vn_char_tables vn_timer vn_segment
  TESTS dotsegment_test.cpp dotlabel_test.cpp runningdot_test.cpp peakometer_test.cpp)

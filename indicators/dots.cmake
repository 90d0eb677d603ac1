# The dot-matrix family: character cell, dot label and clock, running text, peak meter.
if(TARGET vn_vcl_controls AND TARGET vn_timer)
  vn_library(vn_dots SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/dotsegment.cpp
      ${CMAKE_CURRENT_LIST_DIR}/dotlabel.cpp
      ${CMAKE_CURRENT_LIST_DIR}/runningdot.cpp
      ${CMAKE_CURRENT_LIST_DIR}/peakometer.cpp
    LIBS vn_vcl_controls vn_char_tables vn_timer vn_segment)

  foreach(_t dotsegment dotlabel runningdot peakometer)
    vn_test(${_t}_test SOURCES ${VN_ROOT}/tests/indicators/${_t}_test.cpp
      LIBS vn_dots vn_image_testing)
  endforeach()
endif()

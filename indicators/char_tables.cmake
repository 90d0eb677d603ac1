# The global character tables of the segment and dot-matrix cells.
vn_library(vn_char_tables SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/segment_chars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dot_font.cpp)
vn_test(char_tables_test SOURCES ${VN_ROOT}/tests/indicators/char_tables_test.cpp LIBS vn_char_tables)

vn_library(vn_designer_inspector SOURCES ${CMAKE_CURRENT_LIST_DIR}/designer/inspector.cpp
  LIBS vn_designtime vn_vcl_controls)

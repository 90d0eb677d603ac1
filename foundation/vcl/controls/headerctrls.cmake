# Column headers: THeaderControl with its sections, and THeader.
vn_library(vn_vcl_headerctrls SOURCES ${CMAKE_CURRENT_LIST_DIR}/headerctrls.cpp LIBS vn_vcl_controls)
vn_register_classes(vn_vcl_headerctrls THeaderControl THeader)

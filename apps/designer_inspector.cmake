# The designer's object inspector: a control listing the selection's published
# properties and events, edited through the registered property editors.
vn_library(vn_designer_inspector SOURCES ${CMAKE_CURRENT_LIST_DIR}/designer/inspector.cpp
  LIBS vn_designtime vn_vcl_comctrls vn_vcl_listctrls vn_vcl_stdctl)
vn_test(inspector_test SOURCES ${VN_ROOT}/tests/apps/designer/inspector_test.cpp
  LIBS vn_designer_inspector vn_testing)
vn_link_classes(inspector_test)

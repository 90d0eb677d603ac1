# The designer's object inspector: a control listing the selection's published
# properties and events, edited through the registered property editors.
vn_library(vn_designer_propgrid SOURCES ${CMAKE_CURRENT_LIST_DIR}/designer/propgrid.cpp
  LIBS vn_designtime vn_vcl_comctrls vn_vcl_listctrls vn_vcl_stdctl)
vn_test(propgrid_test SOURCES ${VN_ROOT}/tests/apps/designer/propgrid_test.cpp
  LIBS vn_designer_propgrid vn_testing)
vn_link_classes(propgrid_test)

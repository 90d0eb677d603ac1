# designer: designs form files with the package's palette, inspector and editors.
# The windows and the design surface are a library shared with its tests.
set(_vn_designer ${CMAKE_CURRENT_LIST_DIR}/designer)
vn_library(vn_designer_app SOURCES ${_vn_designer}/designer.cpp ${_vn_designer}/surface.cpp
    ${_vn_designer}/surface_input.cpp ${_vn_designer}/handles.cpp ${_vn_designer}/palette.cpp
    ${_vn_designer}/dialogs.cpp
  LIBS vn_designer_propgrid vn_designtime vn_vcl_controls vn_vcl_stdctl vn_vcl_listctrls vn_vcl_comctrls)
add_executable(designer ${_vn_designer}/main.cpp)
target_link_libraries(designer PRIVATE vn_designer_app)
vn_link_classes(designer)
set_target_properties(designer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VN_BUILD}/apps/designer)

# Headless: the surface (drop, select, move, size, band, delete, undo, text) and the
# menu commands.
vn_test(designer_test SOURCES ${VN_ROOT}/tests/apps/designer_test.cpp LIBS vn_designer_app vn_testing)
vn_link_classes(designer_test)
if(VN_X11)
  # End to end under Xvfb with xdotool: palette, drop, inspector, save, reload.
  vn_test(designer_x11_test SOURCES ${VN_ROOT}/tests/apps/designer_x11_test.cpp
    LIBS vn_designer_app vn_backend PkgConfig::X11 LABELS x11)
  vn_link_classes(designer_x11_test)
endif()

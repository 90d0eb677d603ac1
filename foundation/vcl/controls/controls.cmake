# The controls layer of the framework: messages, controls, windowed controls, panels,
# labels, forms, the application and screen objects, menus, hint windows and timers;
# with its headless tests (tests/foundation/vcl/controls).
set(_vn_ctl ${CMAKE_CURRENT_LIST_DIR})
set(_vn_ctl_tests ${VN_ROOT}/tests/foundation/vcl/controls)

vn_library(vn_vcl_controls
  SOURCES ${_vn_ctl}/controls_messages.cpp ${_vn_ctl}/controls_control.cpp
    ${_vn_ctl}/controls_paint.cpp ${_vn_ctl}/controls_wincontrol.cpp
    ${_vn_ctl}/controls_focus.cpp ${_vn_ctl}/stdctrls.cpp ${_vn_ctl}/menus.cpp
    ${_vn_ctl}/extctrls.cpp ${_vn_ctl}/forms_form.cpp ${_vn_ctl}/forms_application.cpp
    ${_vn_ctl}/forms_screen.cpp ${_vn_ctl}/forms_hint.cpp ${_vn_ctl}/forms_render.cpp ${_vn_ctl}/forms_mdi.cpp
    ${_vn_ctl}/dragdrop.cpp
  LIBS vn_vcl vn_vcl_graphics vn_user vn_image)
vn_register_classes(vn_vcl_controls TForm TPanel TLabel TTimer TPopupMenu TMainMenu TMenuItem)

vn_test(vcl_controls_test
  SOURCES ${_vn_ctl_tests}/controls_test_util.cpp ${_vn_ctl_tests}/controls_test_app.cpp
    ${_vn_ctl_tests}/controls_test_focus.cpp ${_vn_ctl_tests}/controls_test_forms.cpp
    ${_vn_ctl_tests}/controls_test_layout.cpp ${_vn_ctl_tests}/controls_test_mouse.cpp
    ${_vn_ctl_tests}/controls_test_paint.cpp ${_vn_ctl_tests}/controls_test_props.cpp
  LIBS vn_vcl_controls vn_testing)

vn_test(vcl_mainmenu_test
  SOURCES ${_vn_ctl_tests}/mainmenu_test.cpp ${_vn_ctl_tests}/controls_test_util.cpp
  LIBS vn_vcl_controls vn_testing)

vn_test(vcl_mdi_test
  SOURCES ${_vn_ctl_tests}/mdi_test.cpp ${_vn_ctl_tests}/controls_test_util.cpp
  LIBS vn_vcl_controls vn_testing)

vn_test(vcl_dragdrop_test
  SOURCES ${_vn_ctl_tests}/dragdrop_test.cpp ${_vn_ctl_tests}/controls_test_util.cpp
  LIBS vn_vcl_controls vn_testing)

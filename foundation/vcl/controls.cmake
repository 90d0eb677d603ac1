# The controls layer of the framework: messages, controls, windowed controls, panels,
# labels, forms, the application and screen objects, menus, hint windows and timers;
# with its headless tests (tests/foundation/vcl/controls_test_*.cpp).
set(_vn_ctl ${CMAKE_CURRENT_LIST_DIR})
set(_vn_ctl_tests ${VN_ROOT}/tests/foundation/vcl)

vn_library(vn_vcl_controls
  SOURCES ${_vn_ctl}/controls_messages.cpp ${_vn_ctl}/controls_control.cpp
    ${_vn_ctl}/controls_paint.cpp ${_vn_ctl}/controls_wincontrol.cpp
    ${_vn_ctl}/controls_focus.cpp ${_vn_ctl}/stdctrls.cpp ${_vn_ctl}/menus.cpp
    ${_vn_ctl}/extctrls.cpp ${_vn_ctl}/forms_form.cpp ${_vn_ctl}/forms_application.cpp
    ${_vn_ctl}/forms_screen.cpp ${_vn_ctl}/forms_hint.cpp ${_vn_ctl}/forms_render.cpp
  LIBS vn_vcl vn_vcl_graphics vn_user vn_image)

# Named controls_test_*.cpp so that the framework core's *_test.cpp glob leaves them out.
file(GLOB _vn_ctl_test_sources CONFIGURE_DEPENDS ${_vn_ctl_tests}/controls_test_*.cpp)
if(_vn_ctl_test_sources)
  vn_test(vcl_controls_test SOURCES ${_vn_ctl_test_sources} LIBS vn_vcl_controls)
endif()

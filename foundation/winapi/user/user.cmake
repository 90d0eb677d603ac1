# vn_user: windows, messages, input, timers and system metrics; its tests (headless, and
# X11 under Xvfb labelled "x11").
set(_vn_usr ${CMAKE_CURRENT_LIST_DIR})
set(_vn_usr_tests ${VN_ROOT}/tests/foundation/winapi/user)

vn_library(vn_user
  SOURCES ${_vn_usr}/user_window.cpp ${_vn_usr}/user_tree.cpp ${_vn_usr}/user_pos.cpp ${_vn_usr}/user_paint.cpp
    ${_vn_usr}/user_queue.cpp ${_vn_usr}/user_input.cpp ${_vn_usr}/user_defproc.cpp
    ${_vn_usr}/user_system.cpp ${_vn_usr}/user_driving.cpp ${_vn_usr}/user_icon.cpp
    ${_vn_usr}/user_outline.cpp ${_vn_usr}/user_shell.cpp
  LIBS vn_gdi vn_icon vn_text vn_image vn_backend Threads::Threads)

vn_test(user_test
  SOURCES ${_vn_usr_tests}/user_window_test.cpp ${_vn_usr_tests}/user_paint_test.cpp
    ${_vn_usr_tests}/user_queue_test.cpp ${_vn_usr_tests}/user_input_test.cpp
    ${_vn_usr_tests}/user_shell_test.cpp
  LIBS vn_user vn_testing)

if(VN_X11)
  vn_test(user_x11_test
    SOURCES ${_vn_usr_tests}/user_x11_test.cpp
    LIBS vn_user PkgConfig::X11
    LABELS x11)
endif()

# The drag outline on the screen, against DrawFocusRect on the composed screen.
vn_test(user_outline_test
  SOURCES ${_vn_usr_tests}/user_outline_test.cpp
  LIBS vn_user vn_testing)

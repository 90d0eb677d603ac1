# Scroll bars of windows: drawn in the non-client area and tracked with the mouse.
target_sources(vn_user PRIVATE ${CMAKE_CURRENT_LIST_DIR}/user_scroll.cpp)
vn_sources_present(vn_user ${CMAKE_CURRENT_LIST_DIR}/user_scroll.cpp)
vn_test(user_scroll_test
  SOURCES ${VN_ROOT}/tests/foundation/winapi/user/user_scroll_test.cpp
  LIBS vn_user vn_testing)

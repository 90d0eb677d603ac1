# vn_testing: what tests (and tools) use and nothing else links: the headless input
# driver, the golden-image comparison and the drawing-script player.
vn_library(vn_testing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/user_driver.cpp ${CMAKE_CURRENT_LIST_DIR}/image_testing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_script.cpp
  LIBS vn_user vn_backend vn_image vn_text vn_gdi)
target_compile_definitions(vn_testing PRIVATE VN_GDIPLAY_TEXT=1)
# The names the parts used before the helpers had one library.
add_library(vn_image_testing ALIAS vn_testing)
add_library(vn_gdiplay_script ALIAS vn_testing)

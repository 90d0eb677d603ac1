# gdiplay: the drawing-script player (a library shared with the raster tests, and the tool).
set(_vn_gp ${CMAKE_CURRENT_LIST_DIR}/gdiplay)
vn_library(vn_gdiplay_script SOURCES ${_vn_gp}/script.cpp LIBS vn_gdi)
if(TARGET vn_text)
  target_link_libraries(vn_gdiplay_script PUBLIC vn_text)
  target_compile_definitions(vn_gdiplay_script PRIVATE VN_GDIPLAY_TEXT=1)
endif()
if(TARGET vn_image)
  add_executable(gdiplay ${_vn_gp}/main.cpp)
  target_link_libraries(gdiplay PRIVATE vn_gdiplay_script vn_image)
  set_target_properties(gdiplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools/gdiplay)
  add_test(NAME gdiplay_test COMMAND ${VN_ROOT}/tests/tools/gdiplay/gdiplay_test.sh
           $<TARGET_FILE:gdiplay> ${VN_ROOT})
endif()

# gdiplay: replays a drawing script (the player is testing/gdi_script.*) into a PNG.
add_executable(gdiplay ${CMAKE_CURRENT_LIST_DIR}/gdiplay/main.cpp)
target_link_libraries(gdiplay PRIVATE vn_gdiplay_script vn_image)
set_target_properties(gdiplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VN_BUILD}/tools/gdiplay)
add_test(NAME gdiplay_test COMMAND ${VN_ROOT}/tests/tools/gdiplay/gdiplay_test.sh
         $<TARGET_FILE:gdiplay> ${VN_ROOT})

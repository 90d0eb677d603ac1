# Test support, linked only by tests and tools: the golden-image comparison and the
# drawing-script player.
vn_library(vn_image_testing SOURCES ${CMAKE_CURRENT_LIST_DIR}/image_testing.cpp LIBS vn_image)

vn_library(vn_gdiplay_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/gdi_script.cpp LIBS vn_gdi vn_text)
target_compile_definitions(vn_gdiplay_script PRIVATE VN_GDIPLAY_TEXT=1)

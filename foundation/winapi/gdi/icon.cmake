# Icons (HICON): creation from mask and image bitmaps, copying, drawing; and tests.
vn_library(vn_icon SOURCES ${CMAKE_CURRENT_LIST_DIR}/icon.cpp LIBS vn_gdi)

vn_test(icon_test SOURCES ${VN_ROOT}/tests/foundation/winapi/gdi/icon_test.cpp LIBS vn_icon)

# The object registry behind handles, shared by every winapi part; surfaces are vn_pixels.
vn_library(vn_winapi_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/objects.cpp LIBS vn_pixels Threads::Threads)

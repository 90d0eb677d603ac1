# Object registry and surfaces shared by every winapi part.
vn_library(vn_winapi_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/objects.cpp LIBS vn_pixels Threads::Threads)

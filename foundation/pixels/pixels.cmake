# vn_pixels: the pixel surface under both the backend and the API; standard library only.
vn_library(vn_pixels SOURCES ${CMAKE_CURRENT_LIST_DIR}/surface.cpp)

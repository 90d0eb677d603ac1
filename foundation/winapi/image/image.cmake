# Image codecs (BMP, ICO, PNG), PNG saving of surfaces, their tests and the decoder fuzz targets.
set(_vn_img ${CMAKE_CURRENT_LIST_DIR})
set(_vn_img_tests ${VN_ROOT}/tests/foundation/winapi/image)

vn_library(vn_image
  SOURCES ${_vn_img}/image_core.cpp ${_vn_img}/image_png.cpp ${_vn_img}/image_bmp.cpp
    ${_vn_img}/image_bmp_write.cpp ${_vn_img}/image_ico.cpp ${_vn_img}/image_any.cpp
  LIBS vn_winapi_core PkgConfig::LIBPNG)

vn_test(image_png_test
  SOURCES ${_vn_img_tests}/image_png_test.cpp
  LIBS vn_image_testing)

vn_test(image_core_test
  SOURCES ${_vn_img_tests}/image_core_test.cpp
  LIBS vn_image)

vn_test(image_bmp_test
  SOURCES ${_vn_img_tests}/image_bmp_test.cpp
  LIBS vn_image)

vn_test(image_ico_test
  SOURCES ${_vn_img_tests}/image_ico_test.cpp
  LIBS vn_image)

# Decoder fuzz targets, seeded with the image fixtures.
foreach(_f bmp ico png)
  vn_fuzz(image_${_f}_fuzz SOURCES ${VN_ROOT}/tests/fuzz/image_${_f}_fuzz.cpp
    LIBS vn_image CORPUS ${VN_TEST_DATA}/images)
endforeach()

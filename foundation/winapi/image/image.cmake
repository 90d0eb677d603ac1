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

# Decoder fuzz targets (clang, -DVN_FUZZ=ON). Each also runs once over the fixture
# files as a test, so inputs that once failed stay fixed.
if(VN_FUZZ)
  file(GLOB _vn_img_seeds ${VN_TEST_DATA}/images/*)
  foreach(_f bmp ico png)
    add_executable(image_${_f}_fuzz ${VN_ROOT}/tests/fuzz/image_${_f}_fuzz.cpp)
    target_include_directories(image_${_f}_fuzz PRIVATE ${VN_ROOT})
    target_link_libraries(image_${_f}_fuzz PRIVATE vn_image)
    target_link_options(image_${_f}_fuzz PRIVATE -fsanitize=fuzzer)
    add_test(NAME image_${_f}_fuzz_seeds COMMAND image_${_f}_fuzz ${_vn_img_seeds})
  endforeach()
endif()

# The LED lamp.
if(TARGET vn_vcl_controls)
  vn_library(vn_led SOURCES ${CMAKE_CURRENT_LIST_DIR}/led.cpp LIBS vn_vcl_controls)
  vn_test(led_test SOURCES ${VN_ROOT}/tests/indicators/led_test.cpp LIBS vn_led vn_image_testing)
endif()

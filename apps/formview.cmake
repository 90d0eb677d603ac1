# formview: shows, renders, checks or normalizes a form file.
if(TARGET vn_vcl_controls AND TARGET vn_led AND TARGET vn_vcalc AND TARGET vn_segment AND TARGET vn_dots)
  add_executable(formview
    ${CMAKE_CURRENT_LIST_DIR}/formview/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formview/classes.cpp)
  target_link_libraries(formview PRIVATE vn_led vn_vcalc vn_segment vn_dots vn_timer vn_vcl_controls)
  target_include_directories(formview PRIVATE ${VN_ROOT})
  set_target_properties(formview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/apps/formview)
endif()
if(TARGET formview)
  vn_test(formview_classes_test SOURCES ${VN_ROOT}/tests/apps/formview/classes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/formview/classes.cpp
    LIBS vn_led vn_vcalc vn_segment vn_dots vn_timer vn_vcl_controls)
  add_test(NAME formview_test COMMAND ${VN_ROOT}/tests/apps/formview/formview_test.sh $<TARGET_FILE:formview>)
  set_tests_properties(formview_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")
endif()

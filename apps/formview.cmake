# formview: shows, renders, checks or normalizes a form file naming any registered class.
add_executable(formview ${CMAKE_CURRENT_LIST_DIR}/formview/main.cpp)
target_include_directories(formview PRIVATE ${VN_ROOT})
vn_link_classes(formview)
set_target_properties(formview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/apps/formview)
add_test(NAME formview_test COMMAND ${VN_ROOT}/tests/apps/formview/formview_test.sh $<TARGET_FILE:formview>)
set_tests_properties(formview_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

# formview: shows, renders, checks or normalizes a form file naming any registered class.
add_executable(formview ${CMAKE_CURRENT_LIST_DIR}/formview/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formview/reading.cpp)
target_include_directories(formview PRIVATE ${VN_ROOT})
vn_link_classes(formview)
set_target_properties(formview PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VN_BUILD}/apps/formview)
add_test(NAME formview_test COMMAND ${VN_ROOT}/tests/apps/formview/formview_test.sh $<TARGET_FILE:formview>)
set_tests_properties(formview_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

# Every class the viewer can create, written as the root and as a child and read back;
# stored form files read through the viewer.
vn_test(formview_classes_test SOURCES ${VN_ROOT}/tests/apps/formview/classes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formview/reading.cpp LIBS vn_testing)
vn_link_classes(formview_classes_test)

# vcalc: the command-line calculator, and its tests that run the built program.
add_executable(vcalc ${CMAKE_CURRENT_LIST_DIR}/vcalc/main.cpp)
target_link_libraries(vcalc PRIVATE vn_vcalc)

vn_test(vcalc_tool_test SOURCES ${VN_ROOT}/tests/apps/vcalc_test.cpp)
if(TARGET vcalc_tool_test)
  target_compile_definitions(vcalc_tool_test PRIVATE VCALC_PATH="$<TARGET_FILE:vcalc>")
  add_dependencies(vcalc_tool_test vcalc)
endif()

# Every program: --help on standard output with status 0, bad options refused.
add_test(NAME programs_help_test COMMAND ${VN_ROOT}/tests/apps/help_test.sh $<TARGET_FILE:gallery>
  $<TARGET_FILE:formview> $<TARGET_FILE:vcalc> $<TARGET_FILE:gdiplay> $<TARGET_FILE:designer>)
set_tests_properties(programs_help_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")

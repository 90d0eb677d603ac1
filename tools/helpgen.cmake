# helpgen writes the HTML help set into the build tree (help/) from docs/help and the
# class registry's property tables; it is installed under share/velmont/help.
set(_vn_help_src ${VN_ROOT}/docs/help)
set(VN_HELP_OUT ${VN_BUILD}/help)
add_executable(helpgen ${CMAKE_CURRENT_LIST_DIR}/helpgen/main.cpp)
target_link_libraries(helpgen PRIVATE vn_designtime)
vn_link_classes(helpgen)
set_target_properties(helpgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VN_BUILD}/tools/helpgen)
add_custom_command(OUTPUT ${VN_HELP_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E env VN_BACKEND=headless $<TARGET_FILE:helpgen> --out ${VN_HELP_OUT}
    --components ${_vn_help_src}/components.txt --faq ${_vn_help_src}/faq.txt --css ${_vn_help_src}/help.css
  DEPENDS helpgen ${_vn_help_src}/components.txt ${_vn_help_src}/faq.txt ${_vn_help_src}/help.css
  COMMENT "Writing the help set"
  VERBATIM)
add_custom_target(velmont_help ALL DEPENDS ${VN_HELP_OUT}/index.html)

# Every component's context number reaches its page and anchor, and every link of the
# set resolves.
vn_test(help_pages_test SOURCES ${VN_ROOT}/tests/tools/helpgen/help_pages_test.cpp LIBS vn_designtime)
if(TARGET help_pages_test)
  add_dependencies(help_pages_test velmont_help)
  target_compile_definitions(help_pages_test PRIVATE VN_HELP_OUT="${VN_HELP_OUT}")
endif()

# Helpers shared by the part files.

# This project's own folders, also when another project adds it with add_subdirectory.
set(VN_ROOT ${PROJECT_SOURCE_DIR})
set(VN_BUILD ${PROJECT_BINARY_DIR})
set(VN_TEST_DATA ${PROJECT_SOURCE_DIR}/tests/data)
set(VN_GOLDEN ${PROJECT_SOURCE_DIR}/tests/golden)

# vn_library(name SOURCES ... LIBS ...): a static library with the repository root on
# the include path, so headers are included as "foundation/winapi/gdi/gdi.h".
# A source that does not exist is a configure error: no part is ever left out quietly.
function(vn_sources_present name)
  foreach(src ${ARGN})
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "${name}: ${src} does not exist")
    endif()
  endforeach()
endfunction()

# vn_missing(message): something optional (a benchmark library, a tool) is not there.
# A warning, and a configure error under VN_REQUIRE_ALL (CI), so that CI builds all.
function(vn_missing text)
  if(VN_REQUIRE_ALL)
    message(FATAL_ERROR "${text} (VN_REQUIRE_ALL is on)")
  else()
    message(WARNING "${text}")
  endif()
endfunction()

# Libraries outside testing/ are installed and exported (cmake/package.cmake), each in
# the layer of the folder that declares it.
function(vn_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  vn_sources_present(${name} ${A_SOURCES})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${VN_ROOT}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/velmont>)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  file(RELATIVE_PATH _rel ${VN_ROOT} ${CMAKE_CURRENT_LIST_DIR})
  if(NOT _rel MATCHES "^(testing|tests|bench|tools|apps)(/|$)")
    string(REGEX MATCH "^foundation/[a-z]+|^[a-z]+" _layer "${_rel}")
    if(_layer STREQUAL "designtime")
      # its own layer, above the components
    elseif(NOT _layer MATCHES "^foundation/")
      set(_layer components)
    endif()
    string(REPLACE "foundation/" "" _layer "${_layer}")
    set_property(GLOBAL APPEND PROPERTY VN_INSTALLED_LIBRARIES ${name})
    set_property(GLOBAL APPEND PROPERTY VN_LAYER_${_layer} ${name})
  endif()
endfunction()

# Test sources spend most of their compile time on the test framework's templates and
# their debug information, not on anything a test measures: without optimisation and
# with line tables only they compile in less than half the time, and a failure still
# shows file and line.
set(VN_TEST_COMPILE_OPTIONS -O0 -g1 CACHE STRING "Extra compile options of test sources")

# vn_test(name SOURCES ... LIBS ... [LABELS ...]): a GoogleTest executable run by ctest.
# Tests find reference images and data through VN_GOLDEN_DIR / VN_TEST_DATA_DIR and
# write actual and difference images under VN_TEST_OUT_DIR on a mismatch.
function(vn_test name)
  if(NOT VN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  vn_sources_present(${name} ${A_SOURCES})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${VN_ROOT})
  target_compile_definitions(${name} PRIVATE
    VN_GOLDEN_DIR="${VN_GOLDEN}" VN_TEST_DATA_DIR="${VN_TEST_DATA}"
    VN_TEST_OUT_DIR="${VN_BUILD}/test-out")
  # Tests write there in any order, so it exists before the first one runs.
  file(MAKE_DIRECTORY ${VN_BUILD}/test-out)
  # Test code is compiled lean (VN_TEST_COMPILE_OPTIONS); the code under test keeps the
  # build's own flags.
  target_compile_options(${name} PRIVATE ${VN_TEST_COMPILE_OPTIONS})
  # The test files of one program compile as one unit, so the test framework's headers
  # are read once per program.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  add_test(NAME ${name} COMMAND ${name})
  set(_env VN_BACKEND=headless)
  if(VN_REQUIRE_ALL)
    list(APPEND _env VN_REQUIRE_ALL=1)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}")
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()

# Includes every *.cmake file of the calling folder, in name order.
macro(vn_include_parts)
  file(GLOB _vn_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _vn_parts)
  foreach(_p ${_vn_parts})
    include(${_p})
  endforeach()
endmacro()

# vn_component(NAME name [CLASSES TvA ...] SOURCES file... [LIBS lib...]
#              [TESTS file...] [TEST_LIBS lib...])
# The one call that adds a component: the library vn_<name> from sources of the calling
# folder, one test program per TESTS file (tests/<same folder>/file, linked with the
# library and vn_testing), and its registration with the gallery, the form viewer and
# the class walk test. Those link every registered component whole, so that its classes
# register themselves; CLASSES names the classes the walk test expects to find.
function(vn_component)
  cmake_parse_arguments(A "" "NAME" "CLASSES;SOURCES;LIBS;TESTS;TEST_LIBS" ${ARGN})
  if(NOT A_NAME OR NOT A_SOURCES)
    message(FATAL_ERROR "vn_component: NAME and SOURCES are required")
  endif()
  file(RELATIVE_PATH _rel ${VN_ROOT} ${CMAKE_CURRENT_LIST_DIR})
  list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  vn_library(vn_${A_NAME} SOURCES ${A_SOURCES} LIBS ${A_LIBS})
  vn_register_classes(vn_${A_NAME} ${A_CLASSES})
  foreach(_t ${A_TESTS})
    get_filename_component(_tn ${_t} NAME_WE)
    vn_test(${_tn} SOURCES ${VN_ROOT}/tests/${_rel}/${_t} LIBS vn_${A_NAME} vn_testing ${A_TEST_LIBS})
  endforeach()
endfunction()

# vn_register_classes(library [class...]): a library whose classes register themselves
# and that programs creating classes by name link whole (vn_component calls this; the
# framework's libraries call it directly).
function(vn_register_classes lib)
  set_property(GLOBAL APPEND PROPERTY VN_CLASS_LIBRARIES ${lib})
  set_property(GLOBAL APPEND PROPERTY VN_CLASS_NAMES ${ARGN})
endfunction()

# vn_link_classes(target): links every library of vn_register_classes whole: its object
# files go into the target, so no self-registering class is left out by the linker.
function(vn_link_classes target)
  if(NOT TARGET ${target})
    return()   # a test target while the tests are not built
  endif()
  get_property(_libs GLOBAL PROPERTY VN_CLASS_LIBRARIES)
  foreach(_l ${_libs})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${_l}>)
    target_link_libraries(${target} PRIVATE ${_l})
  endforeach()
endfunction()

# vn_sample_form(name): the test that tests/data/forms/name.vfm, a form setting every
# published property of a component away from its default, passes the form viewer's
# --check, renders with --png, and normalizes back to itself byte for byte.
function(vn_sample_form name)
  if(NOT VN_BUILD_TESTS)
    return()
  endif()
  add_test(NAME ${name}_form_test COMMAND ${VN_ROOT}/tests/apps/formview/sample_form_test.sh
    $<TARGET_FILE:formview> ${VN_TEST_DATA}/forms/${name}.vfm)
  set_tests_properties(${name}_form_test PROPERTIES ENVIRONMENT "VN_BACKEND=headless")
endfunction()

# vn_fuzz(name SOURCES ... LIBS ... CORPUS dir...): a libFuzzer target (VN_FUZZ=ON, clang)
# and two tests labelled "fuzz": name_seeds runs every seed once, so inputs that once
# failed stay fixed; name_run fuzzes for VN_FUZZ_SECONDS from the seeds, keeping what it
# finds under the build folder. A missing or empty corpus folder is a configure error.
function(vn_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(NOT VN_FUZZ OR NOT VN_BUILD_TESTS)
    return()
  endif()
  set(_seeds)
  foreach(_d ${A_CORPUS})
    file(GLOB _s LIST_DIRECTORIES false ${_d}/*)
    if(NOT _s)
      message(FATAL_ERROR "${name}: seed corpus ${_d} is missing or empty")
    endif()
    list(APPEND _seeds ${_s})
  endforeach()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${VN_ROOT})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${name}_seeds COMMAND ${name} ${_seeds})
  set(_found ${VN_BUILD}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${_found})
  add_test(NAME ${name}_run
    COMMAND ${name} -max_total_time=${VN_FUZZ_SECONDS} -print_final_stats=1 ${_found} ${A_CORPUS})
  set_tests_properties(${name}_seeds ${name}_run PROPERTIES LABELS fuzz ENVIRONMENT "VN_BACKEND=headless")
endfunction()

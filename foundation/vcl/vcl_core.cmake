# The component framework core: object model, published properties, form files,
# string lists, SysUtils and threads.
set(_vcl ${CMAKE_CURRENT_LIST_DIR})
set(_vcl_sources
  ${_vcl}/object.cpp ${_vcl}/properties.cpp ${_vcl}/classes.cpp ${_vcl}/textutil.cpp
  ${_vcl}/names.cpp ${_vcl}/formtree.cpp ${_vcl}/formprint.cpp ${_vcl}/filer.cpp ${_vcl}/collections.cpp
  ${_vcl}/formreader.cpp ${_vcl}/formwriter.cpp ${_vcl}/strings.cpp
  ${_vcl}/datetime.cpp ${_vcl}/sysutils.cpp ${_vcl}/threads.cpp)
# vn_user gives TThread.Synchronize its main-thread calls.
set(_vcl_libs vn_winapi_core vn_user Threads::Threads)
# Format and FloatToStrF come from the checked formatter's own library.
if(TARGET vn_format)
  list(APPEND _vcl_libs vn_format)
endif()
vn_library(vn_vcl SOURCES ${_vcl_sources} LIBS ${_vcl_libs})

set(_vcl_tests ${VN_ROOT}/tests/foundation/vcl)
file(GLOB _vcl_test_sources CONFIGURE_DEPENDS ${_vcl_tests}/*_test.cpp)
# The formatter's tests belong to its own part.
list(FILTER _vcl_test_sources EXCLUDE REGEX "/format_test\\.cpp$")
vn_test(vcl_core_test SOURCES ${_vcl_tests}/sample_classes.cpp ${_vcl_test_sources} LIBS vn_vcl)

# libFuzzer target for the form-file reader (clang, -DVN_FUZZ=ON).
if(VN_FUZZ)
  add_executable(form_reader_fuzz ${VN_ROOT}/tests/fuzz/form_reader_fuzz.cpp
    ${_vcl_tests}/sample_classes.cpp)
  target_include_directories(form_reader_fuzz PRIVATE ${VN_ROOT})
  target_link_libraries(form_reader_fuzz PRIVATE vn_vcl)
  target_link_options(form_reader_fuzz PRIVATE -fsanitize=fuzzer)
  # Runs once over the sample forms and the huge-size seeds, as a test.
  file(GLOB _vn_form_seeds ${VN_TEST_DATA}/forms/*.vfm ${VN_TEST_DATA}/forms/huge/*.vfm)
  add_test(NAME form_reader_fuzz_seeds COMMAND form_reader_fuzz ${_vn_form_seeds})
endif()

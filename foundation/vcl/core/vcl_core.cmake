# The component framework core: object model, published properties, form files and
# threads; with the utilities it ships in the same library (string lists, dates,
# SysUtils; foundation/vcl/util).
set(_vcl ${CMAKE_CURRENT_LIST_DIR})
set(_vcl_util ${VN_ROOT}/foundation/vcl/util)
set(_vcl_sources
  ${_vcl}/object.cpp ${_vcl}/properties.cpp ${_vcl}/classes.cpp ${_vcl}/textutil.cpp
  ${_vcl}/names.cpp ${_vcl}/formtree.cpp ${_vcl}/formprint.cpp ${_vcl}/filer.cpp ${_vcl}/collections.cpp
  ${_vcl}/formreader.cpp ${_vcl}/formwriter.cpp ${_vcl}/threads.cpp
  ${_vcl_util}/strings.cpp ${_vcl_util}/datetime.cpp ${_vcl_util}/sysutils.cpp)
# vn_user gives TThread.Synchronize its main-thread calls; Format and FloatToStrF come
# from the checked formatter's own library.
vn_library(vn_vcl SOURCES ${_vcl_sources} LIBS vn_winapi_core vn_user vn_format Threads::Threads)
vn_register_classes(vn_vcl TStringList TCollection)

set(_vcl_tests ${VN_ROOT}/tests/foundation/vcl/core)
set(_vcl_util_tests ${VN_ROOT}/tests/foundation/vcl/util)
vn_test(vcl_core_test
  SOURCES ${_vcl_tests}/sample_classes.cpp ${_vcl_tests}/classes_test.cpp
    ${_vcl_tests}/formfile_test.cpp ${_vcl_tests}/properties_test.cpp
    ${_vcl_tests}/thread_test.cpp
    ${_vcl_util_tests}/strings_test.cpp ${_vcl_util_tests}/sysutils_test.cpp
  LIBS vn_vcl)

# The form-file reader's fuzz target, seeded with the sample form files.
vn_fuzz(form_reader_fuzz
  SOURCES ${VN_ROOT}/tests/fuzz/form_reader_fuzz.cpp ${_vcl_tests}/sample_classes.cpp
  LIBS vn_vcl CORPUS ${VN_TEST_DATA}/forms ${VN_TEST_DATA}/forms/huge)

# Math and dialog-unit functions.
set(_vn_vm ${CMAKE_CURRENT_LIST_DIR})
set(_vn_vm_tests ${VN_ROOT}/tests/foundation/vcl/util)

vn_library(vn_vmath SOURCES ${_vn_vm}/vmath.cpp LIBS vn_format)
vn_test(vmath_test SOURCES ${_vn_vm_tests}/vmath_test.cpp LIBS vn_vmath)

# The dialog-unit conversions with the system's base units.
vn_library(vn_dlgunits SOURCES ${_vn_vm}/dlgunits.cpp LIBS vn_vmath vn_user)
vn_test(dlgunits_test SOURCES ${_vn_vm_tests}/dlgunits_test.cpp LIBS vn_dlgunits)

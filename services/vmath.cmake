# Math, dialog-unit and form-lookup functions.
set(_vn_svc ${CMAKE_CURRENT_LIST_DIR})
set(_vn_svc_tests ${VN_ROOT}/tests/services)

vn_library(vn_vmath SOURCES ${_vn_svc}/vmath.cpp LIBS vn_format)
vn_test(vmath_test SOURCES ${_vn_svc_tests}/vmath_test.cpp LIBS vn_vmath)

# The dialog-unit conversions with the system's base units.
vn_library(vn_dlgunits SOURCES ${_vn_svc}/dlgunits.cpp LIBS vn_vmath vn_user)
vn_test(dlgunits_test SOURCES ${_vn_svc_tests}/dlgunits_test.cpp LIBS vn_dlgunits)

# FindForm, for every component that needs the form it sits on.
vn_library(vn_findform SOURCES ${_vn_svc}/findform.cpp LIBS vn_vcl_controls)
vn_test(findform_test SOURCES ${_vn_svc_tests}/findform_test.cpp LIBS vn_findform)

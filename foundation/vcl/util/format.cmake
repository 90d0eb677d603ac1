# The checked formatter (Format, FloatToStrF); standard library only, linked into vn_vcl.
vn_library(vn_format SOURCES ${CMAKE_CURRENT_LIST_DIR}/format.cpp)

vn_test(format_test
  SOURCES ${VN_ROOT}/tests/foundation/vcl/util/format_test.cpp
  LIBS vn_format)

# The expression calculator component, its tests and its fuzz target.
vn_library(vn_vcalc SOURCES ${CMAKE_CURRENT_LIST_DIR}/vcalc.cpp LIBS vn_vmath vn_vcl)

vn_test(vcalc_test SOURCES ${VN_ROOT}/tests/services/vcalc_test.cpp LIBS vn_vcalc)

if(VN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(vcalc_fuzz ${VN_ROOT}/tests/fuzz/vcalc_fuzz.cpp)
  target_link_libraries(vcalc_fuzz PRIVATE vn_vcalc)
  target_link_options(vcalc_fuzz PRIVATE -fsanitize=fuzzer)
endif()

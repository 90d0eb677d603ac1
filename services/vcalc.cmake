# The expression calculator component, its tests and its fuzz target.
vn_component(NAME vcalc CLASSES TvCalc SOURCES vcalc.cpp LIBS vn_vmath vn_vcl TESTS vcalc_test.cpp)

if(VN_FUZZ)
  add_executable(vcalc_fuzz ${VN_ROOT}/tests/fuzz/vcalc_fuzz.cpp)
  target_link_libraries(vcalc_fuzz PRIVATE vn_vcalc)
  target_link_options(vcalc_fuzz PRIVATE -fsanitize=fuzzer)
endif()

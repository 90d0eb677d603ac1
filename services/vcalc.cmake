# The expression calculator component, its tests and its fuzz target.
vn_component(NAME vcalc CLASSES TvCalc SOURCES vcalc.cpp LIBS vn_vmath vn_vcl TESTS vcalc_test.cpp)

vn_fuzz(vcalc_fuzz SOURCES ${VN_ROOT}/tests/fuzz/vcalc_fuzz.cpp LIBS vn_vcalc
  CORPUS ${VN_ROOT}/tests/fuzz/corpus/vcalc)

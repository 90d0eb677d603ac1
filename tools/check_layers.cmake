# The layering: no source includes a header of a higher layer (tools/check_layers.sh).
add_test(NAME check_layers COMMAND ${VN_ROOT}/tools/check_layers.sh ${VN_ROOT})
add_test(NAME check_layers_test
  COMMAND ${VN_ROOT}/tests/tools/check_layers_test.sh ${VN_ROOT}/tools/check_layers.sh)

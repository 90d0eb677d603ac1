# The documents name only what the code has (tools/check_docs.sh).
add_test(NAME check_docs COMMAND ${VN_ROOT}/tools/check_docs.sh ${VN_ROOT})
add_test(NAME check_docs_test COMMAND ${VN_ROOT}/tests/tools/check_docs_test.sh ${VN_ROOT}/tools/check_docs.sh)

# The program runner: starts programs without a shell, waits for them inside the message loop.
vn_component(NAME runprog CLASSES TvnRunProg SOURCES runprog.cpp LIBS vn_vcl_controls TESTS runprog_test.cpp)
vn_sample_form(runprog)

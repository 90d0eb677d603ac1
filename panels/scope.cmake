# The scope: a two-channel strip chart of the last 1001 samples over a grid.
vn_component(NAME scope CLASSES TvScope SOURCES scope.cpp LIBS vn_vcl_controls TESTS scope_test.cpp)
vn_sample_form(scope)

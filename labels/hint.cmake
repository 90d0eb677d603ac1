# The hint component and its application-wide hint window class.
vn_component(NAME hint CLASSES TvHint TvHintWindow SOURCES hint.cpp LIBS vn_vcl_controls TESTS hint_test.cpp)
vn_sample_form(hint)

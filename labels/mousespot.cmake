# The mouse spot: an invisible hot spot that reports the mouse over its area.
vn_component(NAME mousespot CLASSES TvMouseSpot SOURCES mousespot.cpp LIBS vn_vcl_controls TESTS mousespot_test.cpp)
vn_sample_form(mousespot)

# The gauge: a progress bar in panel bevels, continuous or in LED blocks.
vn_component(NAME gauge CLASSES TvGauge SOURCES gauge.cpp gauge_paint.cpp LIBS vn_vcl_controls TESTS gauge_test.cpp)
vn_sample_form(gauge)

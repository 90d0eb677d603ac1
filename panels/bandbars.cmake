# The band bars (TvnSpectrum): up to 100 channel bars with caps, gaps and an LED look.
vn_component(NAME bandbars CLASSES TvnSpectrum SOURCES bandbars.cpp LIBS vn_vcl_controls TESTS bandbars_test.cpp)
vn_sample_form(bandbars)

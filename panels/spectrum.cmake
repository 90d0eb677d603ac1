# The spectrum: up to 100 channel bars with caps, gaps and an LED look.
vn_component(NAME spectrum CLASSES TvnSpectrum SOURCES spectrum.cpp LIBS vn_vcl_controls TESTS spectrum_test.cpp)
vn_sample_form(spectrum)
